#pragma once

#include <QVariantMap>

#include "foundation/net/query_params.h"

namespace dashboard {

// The task filter's map as the task list's query: each key once, a list as the key
// repeated for each element.
foundation::net::QueryParams taskFilterQuery(const QVariantMap& filter);

}  // namespace dashboard
