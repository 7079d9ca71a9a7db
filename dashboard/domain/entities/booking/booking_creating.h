#pragma once

#include <QDateTime>
#include <optional>
#include <vector>

#include "core/data/customers/customer.h"
#include "foundation/net/multipart_body.h"

namespace dashboard {

// What the reservation form sends to create a reservation. Texts are as typed (none
// when never edited); the event fields go whatever `isEvent` says.
struct BookingCreatingEntity {
    core::Customer customer;  // has at least one phone number
    QString restaurantId;
    qint64 hallId = -1;
    std::vector<qint64> tableIds;  // in the order chosen
    QDateTime bookingDate;
    qint64 idBookingStatus = -1;
    QString guestNumber;
    QString waitingTime;
    std::optional<QString> refCode;
    std::optional<QString> promotions;
    std::optional<QString> note;
    bool isEvent = false;
    std::optional<QString> evPersonInCharge;
    std::optional<QString> evReferralCode;
    std::optional<QString> evPaymentMethods;
    std::optional<QString> evEstimatedAmount;
    std::optional<QString> evDrinks;
    std::optional<QString> evDescription;
    std::optional<QString> evIt;
    std::optional<QString> evArrangement;
    std::optional<QString> evCashier;
    std::optional<QString> evLocation;
    std::optional<QString> evSetup;
    std::optional<QString> evCustomerGuarantee;
    std::optional<QString> evBackupCustomer;
    std::optional<QDateTime> evDateFrom;
    std::optional<QDateTime> evDateTo;
    std::optional<QString> evBillingInfo;
    std::optional<QString> evMenu;
    bool sendSms = false;

    // The create call's form: every field as text in the server's order (an absent
    // value as an empty field), the chosen tables last as "table_id[]".
    foundation::net::MultipartBody toFormData() const;
};

// A moment as the reservation form sends it: seconds since the epoch as the shortest
// decimal that reads back, always with a fractional part ("1767097800.0").
QString bookingSeconds(const QDateTime& at);

}  // namespace dashboard
