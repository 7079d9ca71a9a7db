#pragma once

#include <QLoggingCategory>

namespace foundation {

// Logging category of the local stores. Nothing stored is ever logged, only
// file names, keys and errors.
Q_DECLARE_LOGGING_CATEGORY(lcStore)

}  // namespace foundation
