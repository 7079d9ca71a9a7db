#pragma once

#include <optional>

#include "core/data/customers/customer.h"

class QWidget;

namespace dashboard {

class TicketList;

// The ticket screens that other dashboard screens open or hold, as the module's wiring
// makes them with their holders from the scope above `context`.
class TicketScreenOpener {
  public:
    virtual ~TicketScreenOpener() = default;
    // The creation form as a page (slide to the left), for `customer` when given.
    virtual void openTicketCreating(QWidget* context, std::optional<core::Customer> customer) = 0;
    // The ticket list in its embedded form under `parent` (the older home's section).
    virtual TicketList* makeTicketList(QWidget* context, QWidget* parent) = 0;
};

}  // namespace dashboard
