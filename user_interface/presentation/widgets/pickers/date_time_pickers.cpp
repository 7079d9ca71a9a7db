/*
 * Shows a date or a time dialog and turns its outcome into one call of the caller's callback. The
 * dialogs only emit picked() and know nothing of the caller; showPicker puts them on a route and
 * listens both to that signal and to the route's end. Both paths share one OneAnswer, so whichever
 * comes first is reported and the later one is dropped. Cancel merely closes the dialog, and the
 * end of the route then reports that nothing was chosen.
 */
#include "user_interface/presentation/widgets/pickers/date_time_pickers.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLocale>
#include <QPointer>
#include <QTimeEdit>
#include <QVBoxLayout>
#include <memory>

#include "user_interface/foundation/extensions/context_extensions.h"
#include "user_interface/presentation/localization/language.h"
#include "user_interface/presentation/localization/user_interface_strings.h"
#include "user_interface/presentation/widgets/buttons/box_button.h"
#include "user_interface/style/style.h"
#include "user_interface/utils/fonts.h"

namespace user_interface {

namespace {

// Cancel on the left (outlined), confirm on the right (filled), as the kit's dialogs do.
QHBoxLayout* buttonRow(DialogFrame* dialog, const QString& cancelText, const QString& confirmText,
                       QWidget** cancel, QWidget** confirm, std::function<void()> onConfirm) {
    // Both buttons are children of the dialog, so the raw pointer in the cancel handler does not
    // outlive it. The two out parameters must not be null; they are written before the row is
    // returned.
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    BoxButton::Params c;
    c.label = cancelText;
    c.borderColor = QColor::fromRgba(colors::line);
    c.onTap = [dialog] { dialog->close(); };
    auto* cancelButton = new BoxButton(c, dialog);
    BoxButton::Params k;
    k.label = confirmText;
    k.onTap = std::move(onConfirm);
    auto* confirmButton = new BoxButton(k, dialog);
    cancelButton->setObjectName(QStringLiteral("pickerCancel"));
    confirmButton->setObjectName(QStringLiteral("pickerConfirm"));
    // Equal stretch gives the two buttons the same share of the row, however long their labels
    // are.
    row->addWidget(cancelButton, 1);
    row->addWidget(confirmButton, 1);
    *cancel = cancelButton;
    *confirm = confirmButton;
    return row;
}

// The language comes from the context widget, not from the dialog, which does not exist yet at
// this point.
QString confirmOr(const QString& text, const QWidget* context) {
    return text.isEmpty() ? UserInterfaceStrings::forLanguage(languageOf(context)).choose : text;
}

// Runs the caller's `done` once: the dialog's pick wins, the route's end reports nothing.
template <class Value>
struct OneAnswer {
    std::function<void(std::optional<Value>)> done;
    bool answered = false;
    void operator()(std::optional<Value> value) {
        if (answered) return;
        // Set before the callback runs, so a callback that itself ends the route comes back here
        // and is ignored instead of being called twice.
        answered = true;
        if (done) done(std::move(value));
    }
};

// Shared by both pickers: Value is the type reported, and pickedSignal is the dialog's own signal
// carrying it. The answer lives in a shared_ptr because two connections use it after this function
// has returned.
template <class Value, class Dialog>
foundation::ModalRoute* showPicker(QWidget* context, Dialog* dialog,
                                   std::function<void(std::optional<Value>)> done,
                                   auto pickedSignal) {
    auto answer = std::make_shared<OneAnswer<Value>>();
    answer->done = std::move(done);
    foundation::ModalRoute* route = ContextExtensions::showAppDialog(context, dialog);
    // No route means no later signal to wait for, so the callback runs here, before the caller
    // gets its nullptr.
    if (!route) {
        (*answer)(std::nullopt);
        return nullptr;
    }
    // The value is reported before the dialog closes. In the other order the route's end could
    // answer first with nothing and the pick would be lost. The route is the context object, so
    // the connection ends with it.
    QObject::connect(dialog, pickedSignal, route, [answer, dialog](Value v) {
        (*answer)(v);
        dialog->close();
    });
    // Runs after a pick as well; by then the answer is marked as given and this call has no
    // effect.
    QObject::connect(route, &foundation::Route::completed, route,
                     [answer](const QVariant&) { (*answer)(std::nullopt); });
    return route;
}

}  // namespace

DatePickerDialog::DatePickerDialog(QDate initial, QDate first, QDate last,
                                   const QString& confirmText, Language language, QWidget* parent)
    : DialogFrame(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);
    _calendar = new QCalendarWidget(this);
    _calendar->setGridVisible(false);
    _calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    _calendar->setFirstDayOfWeek(Qt::Monday);
    // Month and weekday names in the interface's language.
    _calendar->setLocale(QLocale(UserInterfaceStrings::forLanguage(language).id));
    _calendar->setFont(interFont(14, 400));
    // An invalid bound is not passed on, which leaves the calendar's own limit on that side.
    if (first.isValid()) _calendar->setMinimumDate(first);
    if (last.isValid()) _calendar->setMaximumDate(last);
    // An invalid initial date becomes today, then the result is moved inside the bounds. With 10
    // to 20 May, an initial 3 May starts on the 10th, and no initial date on 25 May starts on the
    // 20th.
    QDate start = initial.isValid() ? initial : QDate::currentDate();
    if (first.isValid() && start < first) start = first;
    if (last.isValid() && start > last) start = last;
    _calendar->setSelectedDate(start);
    column->addWidget(_calendar);
    const UserInterfaceStrings& s = UserInterfaceStrings::forLanguage(language);
    pinLanguage(this, language);
    // The selection is read when the button is pressed, so confirming without touching the
    // calendar reports the start date.
    column->addLayout(buttonRow(this, s.cancel, confirmText, &_cancel, &_confirm,
                                [this] { Q_EMIT picked(_calendar->selectedDate()); }));
    // A double click on a day confirms it, as a wheel's tap on the chosen row does.
    connect(_calendar, &QCalendarWidget::activated, this, [this](QDate d) { Q_EMIT picked(d); });
}

TimePickerDialog::TimePickerDialog(QTime initial, const QString& confirmText, Language language,
                                   QWidget* parent)
    : DialogFrame(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);
    // Seconds are dropped, as the field shows hours and minutes only: 14:37:52 starts as 14:37. An
    // invalid time falls back to the current one.
    _edit = new QTimeEdit(initial.isValid()
                              ? QTime(initial.hour(), initial.minute())
                              : QTime(QTime::currentTime().hour(), QTime::currentTime().minute()),
                          this);
    _edit->setDisplayFormat(QStringLiteral("HH:mm"));
    _edit->setFont(interFont(28, 600));
    _edit->setAlignment(Qt::AlignCenter);
    _edit->setMinimumHeight(56);
    column->addWidget(_edit);
    const UserInterfaceStrings& s = UserInterfaceStrings::forLanguage(language);
    pinLanguage(this, language);
    column->addLayout(buttonRow(this, s.cancel, confirmText, &_cancel, &_confirm, [this] {
        const QTime t = _edit->time();
        // Built anew from hour and minute, so the reported time has zero seconds and milliseconds.
        Q_EMIT picked(QTime(t.hour(), t.minute()));
    }));
}

foundation::ModalRoute* DateTimePickers::pickDate(QWidget* context, QDate initial, QDate first,
                                                  QDate last, const QString& confirmText,
                                                  DateDone done) {
    auto* dialog = new DatePickerDialog(initial, first, last, confirmOr(confirmText, context),
                                        languageOf(context));
    // Only the width is fixed; the height follows from the layout.
    dialog->setFixedWidth(360);
    return showPicker<QDate>(context, dialog, std::move(done), &DatePickerDialog::picked);
}

foundation::ModalRoute* DateTimePickers::pickTime(QWidget* context, QTime initial,
                                                  const QString& confirmText, TimeDone done) {
    auto* dialog =
        new TimePickerDialog(initial, confirmOr(confirmText, context), languageOf(context));
    dialog->setFixedWidth(300);
    return showPicker<QTime>(context, dialog, std::move(done), &TimePickerDialog::picked);
}

}  // namespace user_interface

#include "moc_date_time_pickers.cpp"
