/*
 * Defines the logging category of the stores, with debug messages off by default.
 */
#include "foundation/store/store_log.h"

namespace foundation {

Q_LOGGING_CATEGORY(lcStore, "pelm.foundation.store", QtInfoMsg)

}  // namespace foundation
