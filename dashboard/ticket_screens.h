#pragma once

#include <QWidget>
#include <functional>
#include <optional>

#include "core/data/customers/customer.h"
#include "core/data/models/task.h"
#include "core/data/models/ticket.h"
#include "dashboard/presentation/openers/ticket_opener.h"
#include "dashboard/presentation/screens/ticket/forms/ticket_creating.h"
#include "dashboard/presentation/screens/ticket/forms/ticket_updating.h"
#include "dashboard/presentation/screens/ticket/ticket_list.h"

namespace dashboard {

// The ticket screens opened from elsewhere, their holders read from the scope above
// `context` (the dashboard module's providers) and the signed-in agent's rights.

// The list's dependencies as the scope above `context` provides them; a card's taps open
// the detail, the customer and the colleague.
TicketList::Deps ticketListDeps(QWidget* context);

// The ticket list as a full page (slide from the right), on the preset `presetId` if given.
void openTicketList(QWidget* context, std::optional<qint64> presetId = std::nullopt);

// The detail of `ticket`, pushed with a slide to the left.
void openTicketDetail(QWidget* context, core::Ticket ticket,
                      std::function<void(const core::Task&)> onTaskUpdateSuccess = {},
                      std::function<void(const core::Ticket&)> onUpdateSuccess = {});

// The ticket picker: the list whose every card hands its ticket to `onPicked` and opens
// nothing (the caller closes what holds it).
TicketList* makeTicketPicker(QWidget* context, std::function<void(const core::Ticket&)> onPicked,
                             QWidget* parent);

// A ticket by its id (a notification): the loader while it is fetched, then its detail in
// the loader's place; a failure only closes the loader. A task updated from that detail
// is announced on the bus as the ticket refreshed.
void openTicketDetailById(QWidget* context, qint64 id);

// The creation form's dependencies as the scope above `context` provides them: the
// customer sheets, and the new ticket's detail in the form's place.
TicketCreating::Deps ticketCreatingDeps(QWidget* context);
// The creation form as a page (slide to the left), for `customer` when given.
void openTicketCreating(QWidget* context, std::optional<core::Customer> customer = {});
// The update form's dependencies as the scope above `context` provides them.
TicketUpdating::Deps ticketUpdatingDeps(QWidget* context);

// The ticket screens other dashboard screens open, through the functions above.
class TicketScreens : public TicketScreenOpener {
  public:
    void openTicketCreating(QWidget* context, std::optional<core::Customer> customer) override;
    TicketList* makeTicketList(QWidget* context, QWidget* parent) override;
};

}  // namespace dashboard
