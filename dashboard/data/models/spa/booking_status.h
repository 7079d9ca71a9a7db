/*
 * Defines a booking status record through the shared id-and-name macro.
 */
#pragma once

#include "dashboard/data/models/spa/spa_shapes.h"

namespace dashboard {

PELM_SPA_ID_NAME(BookingStatusData)

}  // namespace dashboard
