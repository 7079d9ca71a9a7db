#pragma once

#include <QDateTime>
#include <functional>

class QWidget;

namespace dashboard {

class DashboardListScreen;
class BookingCreating;
template <class Spec>
class DashboardListBloc;
struct BookingListSpec;

// The reservation list over `bloc`: a card's phone number calls the customer through
// the call placer, its creator opens the profile; with `canCreate` a button opens the
// creation form in a sheet.
DashboardListScreen* makeBookingList(DashboardListBloc<BookingListSpec>* bloc, bool canCreate,
                                     QWidget* parent);
// The list as a full page over the holders of the scope above `context`.
void openBookingList(QWidget* context);
// The creation form over the holders above `context`, closed by `close`.
BookingCreating* makeBookingCreating(QWidget* context, std::function<void()> close,
                                     QWidget* parent);
// The creation form in the dashboard's large draggable sheet.
void openBookingCreatingSheet(QWidget* context);

}  // namespace dashboard
