#pragma once

#include <QDateTime>
#include <QWidget>
#include <optional>

#include "user_interface/presentation/localization/dashboard_strings.h"

namespace dashboard {

// What the event rows of the reservation form hold: each text as typed (none until
// edited), and the two dates.
struct BookingEventValues {
    std::optional<QString> personInCharge, referralCode, paymentMethods, estimatedAmount, drinks,
        description, it, arrangement, cashier, location, setup, customerGuarantee, backupCustomer,
        billingInfo, menu;
    std::optional<QDateTime> dateFrom, dateTo;
};

// The sixteen rows of the event section, none required. Every change goes into
// `values`, which outlives the rows (the switch turned off keeps what was typed; the
// rows come back empty).
class BookingEventFields : public QWidget {
    Q_OBJECT
  public:
    BookingEventFields(BookingEventValues* values, const user_interface::DashboardStrings& t,
                       QWidget* parent = nullptr);
};

}  // namespace dashboard
