#pragma once

#include <QDate>
#include <QTime>
#include <functional>
#include <optional>

#include "foundation/nav/modal_route.h"
#include "user_interface/presentation/localization/language.h"
#include "user_interface/presentation/widgets/dialog/dialog_frame.h"

class QCalendarWidget;
class QTimeEdit;

namespace user_interface {

// The dialog of the date picker: a month calendar bounded to [first, last] over a
// Cancel / confirm row.
class DatePickerDialog : public DialogFrame {
    Q_OBJECT

  public:
    DatePickerDialog(QDate initial, QDate first, QDate last, const QString& confirmText,
                     Language language, QWidget* parent = nullptr);

    QCalendarWidget* calendar() const { return _calendar; }
    QWidget* confirmButton() const { return _confirm; }
    QWidget* cancelButton() const { return _cancel; }

  Q_SIGNALS:
    void picked(QDate date);

  private:
    QCalendarWidget* _calendar;
    QWidget* _confirm;
    QWidget* _cancel;
};

// The dialog of the time picker: hours and minutes typed or stepped, over a Cancel /
// confirm row.
class TimePickerDialog : public DialogFrame {
    Q_OBJECT

  public:
    TimePickerDialog(QTime initial, const QString& confirmText, Language language,
                     QWidget* parent = nullptr);

    QTimeEdit* timeEdit() const { return _edit; }
    QWidget* confirmButton() const { return _confirm; }
    QWidget* cancelButton() const { return _cancel; }

  Q_SIGNALS:
    void picked(QTime time);

  private:
    QTimeEdit* _edit;
    QWidget* _confirm;
    QWidget* _cancel;
};

// The date and time pickers the forms open. Each shows its dialog on the window's
// navigator and calls `done` once: with the value on confirm, with nothing when the dialog
// is dismissed (Cancel, Esc, a tap outside). A caller that may go away first guards what
// `done` touches (a QPointer). An empty `confirmText` reads "Chọn" / "Choose". Without a
// navigator `done` runs at once with nothing and nullptr is returned.
struct DateTimePickers {
    using DateDone = std::function<void(std::optional<QDate>)>;
    using TimeDone = std::function<void(std::optional<QTime>)>;

    // `first` / `last` left invalid leave that side open; `initial` is moved inside them.
    static foundation::ModalRoute* pickDate(QWidget* context, QDate initial, QDate first,
                                            QDate last, const QString& confirmText, DateDone done);
    static foundation::ModalRoute* pickTime(QWidget* context, QTime initial,
                                            const QString& confirmText, TimeDone done);
};

}  // namespace user_interface
