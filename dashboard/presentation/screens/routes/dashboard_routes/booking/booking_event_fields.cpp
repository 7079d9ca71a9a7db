/*
 * Builds the event rows one after another in a single column, each row tied to one member of the
 * caller's BookingEventValues. Data flows one way: a field's change callback writes through a
 * stored pointer into the struct, and no value is read back into a field. The pointers stay in use
 * for as long as the rows live, so the struct must outlast this widget.
 */
#include "dashboard/presentation/screens/routes/dashboard_routes/booking/booking_event_fields.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "user_interface/presentation/widgets/text_fields/normal_text_field.h"

namespace dashboard {

namespace {
using user_interface::NormalTextField;
using user_interface::NormalTextFieldType;
}  // namespace

BookingEventFields::BookingEventFields(BookingEventValues* v,
                                       const user_interface::DashboardStrings& t, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("BookingEventFields"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 8, 16, 8);
    column->setSpacing(12);
    // Makes one text row. The lambda itself runs only inside the constructor, so capturing by
    // reference is fine here, but the field's callback runs later and therefore copies the slot
    // pointer.
    const auto text = [&](std::optional<QString>* slot, const QString& label, const QString& hint,
                          NormalTextFieldType type, bool multi, bool numeric) {
        NormalTextField::Params p;
        p.type = type;
        p.label = label;
        p.hint = hint;
        p.multi = multi;
        // In Qt this is a hint for the input method; the slot still receives whatever string the
        // field reports.
        if (numeric) p.keyboardType = Qt::ImhDigitsOnly;
        // A text typed and then erased leaves an empty string in the slot, not nullopt, so
        // "edited" and "never touched" stay distinct.
        p.onChanged = [slot](const QString& s) { *slot = s; };
        auto* field = new NormalTextField(std::move(p), this);
        field->setObjectName(label);
        column->addWidget(field);
    };
    const auto speak = NormalTextFieldType::speakToText;
    const auto plain = NormalTextFieldType::textWIcon;
    text(&v->personInCharge, t.trader, t.inputTraderName, speak, false, false);
    text(&v->referralCode, t.referralCode, t.inputReferralCode, plain, false, false);
    text(&v->paymentMethods, t.paymentMethod, t.inputPaymentMethod, speak, false, false);
    text(&v->estimatedAmount, t.estimatedPrice, t.inputEstimatedPrice, plain, false, true);
    text(&v->drinks, t.drinks, t.inputDrinks, speak, true, false);
    text(&v->description, t.specific, t.specificInput, speak, true, false);
    text(&v->it, QStringLiteral("IT"), QStringLiteral("IT..."), speak, false, false);
    text(&v->arrangement, t.arrange, t.arrange + QStringLiteral("..."), speak, true, false);
    text(&v->cashier, t.cashier + QLatin1Char('/') + t.accountant, t.inputCashierAccountantName,
         speak, false, false);
    text(&v->location, t.position, t.inputPosition, speak, true, false);
    text(&v->setup, t.setup, t.setup + QStringLiteral("..."), speak, true, false);
    text(&v->customerGuarantee, t.guaranteedNumberOfGuest, t.inputGuaranteedNumberOfGuest, plain,
         false, true);
    text(&v->backupCustomer, t.backupNumberOfGuest, t.inputBackupNumberOfGuest, plain, false, true);
    {
        auto* row = new QHBoxLayout;
        row->setSpacing(12);
        // Both pickers share one row, each with stretch 1, so they get equal shares of its width.
        for (const auto& [slot, label] :
             {std::pair{&v->dateFrom, t.start}, std::pair{&v->dateTo, t.finish}}) {
            NormalTextField::Params p;
            p.type = NormalTextFieldType::datePicker;
            p.label = label;
            p.hint = label + QStringLiteral("...");
            // The picker gives a day only, stored as that day at 00:00 local time: 5 March becomes
            // 5 March 00:00, for the finish as well as the start. A cleared date resets the slot
            // to nullopt.
            p.onDateChanged = [slot](std::optional<QDate> d) {
                *slot = d ? std::optional<QDateTime>(QDateTime(*d, QTime(0, 0))) : std::nullopt;
            };
            row->addWidget(new NormalTextField(std::move(p), this), 1);
        }
        column->addLayout(row);
    }
    text(&v->billingInfo, t.invoicingInformation, t.inputInvoicingInformation, speak, true, false);
    text(&v->menu, t.menu, t.inputMenuInformation, speak, true, false);
}

}  // namespace dashboard

#include "moc_booking_event_fields.cpp"
