#include "dashboard/domain/entities/booking/booking_creating.h"

#include <charconv>

namespace dashboard {

namespace {
QString textOf(const std::optional<QString>& v) { return v.value_or(QString()); }
QString secondsOf(const std::optional<QDateTime>& v) { return v ? bookingSeconds(*v) : QString(); }
QString flag(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }
}  // namespace

QString bookingSeconds(const QDateTime& at) {
    const double seconds = double(at.toMSecsSinceEpoch()) / 1000.0;
    char buffer[64];
    const auto end =
        std::to_chars(buffer, buffer + sizeof buffer, seconds, std::chars_format::fixed);
    QString text = QString::fromLatin1(buffer, int(end.ptr - buffer));
    if (!text.contains(QLatin1Char('.'))) text += QStringLiteral(".0");
    return text;
}

foundation::net::MultipartBody BookingCreatingEntity::toFormData() const {
    foundation::net::MultipartBody body;
    const QString phone = customer.phone.empty() ? QString() : customer.phone.front();
    body.addField(QStringLiteral("guest_number"), guestNumber)
        .addField(QStringLiteral("id_customer"), QString::number(customer.id))
        .addField(QStringLiteral("ev_person_in_charge"), textOf(evPersonInCharge))
        .addField(QStringLiteral("ev_referral_code"), textOf(evReferralCode))
        .addField(QStringLiteral("ev_payment_methods"), textOf(evPaymentMethods))
        .addField(QStringLiteral("ev_estimated_amount"), textOf(evEstimatedAmount))
        .addField(QStringLiteral("ev_drinks"), textOf(evDrinks))
        .addField(QStringLiteral("ev_it"), textOf(evIt))
        .addField(QStringLiteral("ev_description"), textOf(evDescription))
        .addField(QStringLiteral("ev_arrangement"), textOf(evArrangement))
        .addField(QStringLiteral("ev_cashier"), textOf(evCashier))
        .addField(QStringLiteral("ev_location"), textOf(evLocation))
        .addField(QStringLiteral("ev_setup"), textOf(evSetup))
        .addField(QStringLiteral("ev_date_from"), secondsOf(evDateFrom))
        .addField(QStringLiteral("ev_customer_guarantee"), textOf(evCustomerGuarantee))
        .addField(QStringLiteral("ev_date_to"), secondsOf(evDateTo))
        .addField(QStringLiteral("ev_backup_customer"), textOf(evBackupCustomer))
        .addField(QStringLiteral("ev_billing_info"), textOf(evBillingInfo))
        .addField(QStringLiteral("ev_menu"), textOf(evMenu))
        .addField(QStringLiteral("is_event"), flag(isEvent))
        .addField(QStringLiteral("customer_name"), customer.name)
        .addField(QStringLiteral("customer_phone"), phone)
        .addField(QStringLiteral("guest_number_current"), guestNumber)
        .addField(QStringLiteral("promotions"), textOf(promotions))
        .addField(QStringLiteral("restaurant_id"), restaurantId)
        .addField(QStringLiteral("hall_id"), QString::number(hallId))
        .addField(QStringLiteral("booking_date"), bookingSeconds(bookingDate))
        .addField(QStringLiteral("id_booking_status"), QString::number(idBookingStatus))
        .addField(QStringLiteral("waiting_time"), waitingTime)
        .addField(QStringLiteral("ref_code"), textOf(refCode))
        .addField(QStringLiteral("send_sms"), flag(sendSms))
        .addField(QStringLiteral("note"), textOf(note));
    for (const qint64 id : tableIds)
        body.addField(QStringLiteral("table_id[]"), QString::number(id));
    return body;
}

}  // namespace dashboard
