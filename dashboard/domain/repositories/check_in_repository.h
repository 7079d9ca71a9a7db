#pragma once

#include <QCoroTask>
#include <optional>

#include "core/data/models/meta_list_response.h"
#include "dashboard/data/models/check_in/check_in.h"

namespace dashboard {

// The staff check-in log, page by page (from 1), optionally filtered by a keyword.
class CheckInRepository {
  public:
    virtual ~CheckInRepository() = default;
    virtual QCoro::Task<core::MetaListResponse<CheckIn>> getCheckInList(
        qint64 page, std::optional<QString> keyword) = 0;
};

}  // namespace dashboard
