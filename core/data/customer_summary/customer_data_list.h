#pragma once

// One contact of an outbound campaign, as the customer summary reads it: the campaign
// contact list's own record.
#include "core/data/zns/customer_new_modal.h"
