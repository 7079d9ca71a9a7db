/*
 * Drives a form field whose kind, set in the params, may be text, speech, a date or a combo box,
 * with or without search. Construction builds the widgets at once and applies the initial values
 * later from the event loop. User actions end in reaction methods that store the value, write the
 * input through _setInputText and then call the caller's callbacks. Dates and searches open sheets
 * or dialogs, tracked in _dateSheet and _selectorSheet, whose callbacks check a guarded pointer to
 * the field first. The csView variant picks a day and then a time, where the default variant picks
 * just a day.
 */
#include "user_interface/presentation/widgets/text_fields/normal_text_field.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "user_interface/presentation/widgets/bottom_sheet/rounded_panel.h"
#include "user_interface/presentation/widgets/bottom_sheet/speech_to_text/speech_recognizer.h"
#include "user_interface/presentation/widgets/pickers/date_time_pickers.h"
#include "user_interface/presentation/widgets/text_fields/date_wheel.h"
#include "user_interface/presentation/widgets/text_fields/drop_down_multi_select.h"
#include "user_interface/presentation/widgets/text_fields/field_box.h"
#include "user_interface/presentation/widgets/text_fields/field_icons.h"
#include "user_interface/presentation/widgets/text_fields/press_button.h"
#include "user_interface/style/style.h"
#include "user_interface/utils/bottom_sheet/input_sheets.h"

namespace user_interface {
namespace {

// Capital MM is the month, as mm would be minutes; 5 March 2024 becomes "05/03/2024".
QString formatDate(QDate d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

QString joinTextForms(const PickerItems& items) {
    QStringList parts;
    for (const auto& i : items) parts << i.textForm();
    return parts.join(QStringLiteral(", "));
}

}  // namespace

NormalTextField::NormalTextField(Params params, QWidget* parent)
    : QWidget(parent), _p(std::move(params)) {
    _init(nullptr);
}

NormalTextField::NormalTextField(Params params, Variant variant, QWidget* valueView,
                                 QWidget* parent)
    : QWidget(parent), _p(std::move(params)), _variant(variant) {
    _init(valueView);
}

NormalTextField::~NormalTextField() {
    // A sheet of this field must not call back into it once it is gone.
    InputSheets::close(_selectorSheet);
    InputSheets::close(_dateSheet);
}

void NormalTextField::_init(QWidget* valueView) {
    // A scale pair with either function missing is replaced by the current layout scale, so the
    // code after this can rely on both.
    _p.scale = orCurrent(std::move(_p.scale));
    _valueView = valueView;
    if (_p.type == NormalTextFieldType::speakToText) _initSpeech();
    _build();
    // The initial values are taken once, after the first frame.
    QTimer::singleShot(0, this, &NormalTextField::_initialValues);
}

void NormalTextField::_initSpeech() { _speechAvailable = SpeechRecognizer::shared().initialize(); }

void NormalTextField::setParams(Params params) {
    // Read from the live input before the params change and the widgets are built again;
    // _storedText then carries it over. The initial values are not applied a second time, so what
    // the user typed stays.
    const QString keep = text();
    _p = std::move(params);
    _p.scale = orCurrent(std::move(_p.scale));
    // Speech is set up again only if it was not available so far.
    if (_p.type == NormalTextFieldType::speakToText && !_speechAvailable) _initSpeech();
    _storedText = keep;
    _build();
}

void NormalTextField::setRequiredError(bool failing) {
    // A field whose requiredError is unset does not take part in the required check, and the call
    // leaves it alone.
    if (!_p.requiredError || *_p.requiredError == failing) return;
    _p.requiredError = failing;
    _applyBoxLook();
}

void NormalTextField::_applyBoxLook() {
    if (!_box) return;
    const Look look = _look();
    const bool failing = _p.requiredError.value_or(false);
    // A failing check wins over the enabled and disabled borders: red, and 2 wide before scaling
    // in place of 1.
    _box->setLook(_p.enabled ? QColor(Qt::transparent) : input_colors::disabledFill(),
                  failing ? QColor(Qt::red)
                          : (_p.enabled ? look.enabledBorder : input_colors::disabledBorder()),
                  _sy(failing ? 2 : 1), _sy(look.boxRadius));
}

bool NormalTextField::_isTextKind() const {
    return _p.type == NormalTextFieldType::text || _p.type == NormalTextFieldType::textWIcon ||
           _p.type == NormalTextFieldType::datePicker ||
           _p.type == NormalTextFieldType::speakToText;
}

// For the text kinds multi means several lines; for the combo kinds the same flag means several
// choices.
bool NormalTextField::_isMultiLineText() const { return _isTextKind() && _p.multi; }

NormalTextField::Look NormalTextField::_look() const {
    // The default variant uses the defaults of Look; only csView overrides them.
    Look look;
    if (_variant == Variant::csView) {
        look.boxRadius = 10;
        look.enabledBorder = input_colors::brand();
        look.menuRadius = 10;
        QColor accent = input_colors::brand();
        accent.setAlphaF(0.6);
        look.iconColor = accent;
        look.calendarColor = input_colors::brand();
    }
    return look;
}

// The caller may supply its own notion of today; the system date is the fallback.
QDate NormalTextField::_today() const { return _p.today ? _p.today() : QDate::currentDate(); }

QString NormalTextField::_entryLabel(const PickerItem& item) const {
    if (item.hasLanguageNames()) return item.languageName(kitIsVietnamese(this));
    return item.name;
}

QString NormalTextField::text() const {
    if (_line) return _line->text();
    if (_plain) return _plain->toPlainText();
    // Used when there is no input widget, as for kinds without one or while the widgets are being
    // replaced.
    return _storedText;
}

QWidget* NormalTextField::input() const {
    if (_line) return _line;
    return _plain;
}

PressButton* NormalTextField::button(const QString& name) const {
    for (auto* b : _buttons)
        if (b->objectName() == name && !b->isHidden()) return b;
    return nullptr;
}

DateWheel* NormalTextField::dateWheel() const {
    // The date sheet may also hold a picker dialog; null is returned unless an open panel contains
    // a wheel.
    return InputSheets::isOpen(_dateSheet) && _dateSheet->panel()
               ? _dateSheet->panel()->findChild<DateWheel*>()
               : nullptr;
}

// Writes the text without calling the caller's callbacks itself; those who need them called do so
// afterwards. _settingText is true only during the write, which marks the change as made by code
// and not by typing.
void NormalTextField::_setInputText(const QString& t) {
    _settingText = true;
    _storedText = t;
    if (_line) _line->setText(t);
    if (_plain) _plain->setPlainText(t);
    _settingText = false;
    _refreshButtons();
}

bool NormalTextField::eventFilter(QObject* watched, QEvent* e) {
    // Compared, never dereferenced: the input may be in the middle of its destruction.
    if (e->type() == QEvent::MouseButtonRelease && watched && watched == _watchedInput)
        _enableTextField();
    // The release is passed on, so the input still places its cursor as usual.
    return QWidget::eventFilter(watched, e);
}

// ---- reactions ---------------------------------------------------------------

void NormalTextField::_enableTextField() {
    if (_p.type == NormalTextFieldType::comboboxWithSearch) {
        // A second click while the selector is open does not open another.
        if (InputSheets::isOpen(_selectorSheet)) return;
        QPointer<NormalTextField> self(this);
        _selectorSheet = InputSheets::showSearchSelector(
            this, _p.items,
            [self](PickerItems& items) {
                if (self) self->_searchSelected(items);
            },
            _selectedItems, _p.scale, _p.multi);
        return;
    }
    if (_combo) {
        _combo->setFocus(Qt::MouseFocusReason);
        return;
    }
    if (_multiSelect) {
        _multiSelect->setFocus(Qt::MouseFocusReason);
        return;
    }
    if (QWidget* in = input()) in->setFocus(Qt::MouseFocusReason);
}

void NormalTextField::_onChanged(const QVariant& value, std::optional<QDate> date) {
    // A single-choice combo box reports a value through onSelect and stops here; the other kinds
    // go on as text.
    if (_p.type == NormalTextFieldType::combobox && !_p.multi) {
        _selected = value;
        if (_combo) {
            const int at = _combo->findData(value);
            // Sets the index only if it differs, so a change that came from the combo box itself
            // does not set it again. A value that is not listed gives -1, which clears the
            // selection.
            if (at != _combo->currentIndex()) _combo->setCurrentIndex(at);
        }
        if (_p.onSelect) _p.onSelect(value);
        return;
    }
    const QString t = value.isValid() ? value.toString() : QString();
    if (_p.type == NormalTextFieldType::datePicker) _setInputText(t);
    if (_p.onChanged) _p.onChanged(t);
    if (_p.onDateChanged) _p.onDateChanged(date);
}

void NormalTextField::_clearText() {
    // A cleared date field holds no day: its next opening starts afresh.
    if (_p.type == NormalTextFieldType::datePicker) _pickedDate.reset();
    // The input is emptied before the callbacks run, so a caller that reads text() from them sees
    // the empty field.
    _setInputText(QString());
    _onChanged(QString());
    if (_variant == Variant::csView && _p.type == NormalTextFieldType::datePicker) {
        _pickedMoment.reset();
        if (_p.onDateTimeChanged) _p.onDateTimeChanged(std::nullopt);
    }
}

void NormalTextField::_dateChanged(QDate date) {
    // Stored before the callbacks, so the next opening starts from this day.
    _pickedDate = date;
    _onChanged(formatDate(date), date);
}

void NormalTextField::_pickDate() {
    if (_variant == Variant::csView) {
        _pickMoment();
        return;
    }
    if (_p.confirmDay) {
        _pickConfirmedDay();
        return;
    }
    const QDate now = _today();
    QDate start;
    QDate first = _p.firstDate, last = _p.lastDate;
    if (_variant == Variant::csView) {
        // The ticket forms always start from today's date the first time.
        if (!_pickedDate) _dateChanged(now);
        start = _pickedDate.value_or(now);
        first = last = QDate();
    } else {
        // The wheel does not report its starting date, so the field does it here: with nothing
        // picked yet, the initial date, else today, is taken at once, even if the user then closes
        // the panel without turning anything.
        if (!_pickedDate) _dateChanged(_p.date.value_or(now));
        start = _pickedDate ? *_pickedDate : _p.date.value_or(now);
    }
    // Keeps a second press from stacking another panel on the open one.
    if (InputSheets::isOpen(_dateSheet)) return;

    auto* panel = new RoundedPanel(_sy(40), Qt::white);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, px(_p.scale.sy, 16), 0, px(_p.scale.sy, 16));
    auto* wheel = new DateWheel(start, first, last, px(_p.scale.sy, 20), panel);
    layout->addWidget(wheel, 1);
    QPointer<NormalTextField> self(this);
    connect(wheel, &DateWheel::dateChanged, this, [self](QDate d) {
        if (self) self->_dateChanged(d);
    });
    _dateSheet = InputSheets::showBottomPanel(this, panel, 0.4);
}

// The ticket forms' date kind: a day, then its time, each in the kit's picker dialog
// (starting from the moment picked before, else now). Only a confirmed time sets the
// moment; dismissing either dialog leaves the field as it was.
void NormalTextField::_pickMoment() {
    // Set while either dialog is up, so a further press is ignored until its callback clears it.
    if (_dateSheet) return;
    const QDateTime start = _pickedMoment.value_or(QDateTime(_today(), QTime::currentTime()));
    QPointer<NormalTextField> self(this);
    _dateSheet = DateTimePickers::pickDate(
        this, start.date(), QDate(), QDate(), QString(), [self, start](std::optional<QDate> day) {
            if (!self) return;
            // Cleared first, so that a dismissed dialog does not leave the field refusing the next
            // press.
            self->_dateSheet.clear();
            if (!day) return;
            const QDate chosen = *day;
            self->_dateSheet =
                DateTimePickers::pickTime(self, QTime(start.time().hour(), start.time().minute()),
                                          QString(), [self, chosen](std::optional<QTime> time) {
                                              if (!self) return;
                                              self->_dateSheet.clear();
                                              // The day chosen in the first dialog is joined with
                                              // the time here; until then nothing of the field has
                                              // changed.
                                              if (time)
                                                  self->_momentChanged(QDateTime(chosen, *time));
                                          });
        });
}

// The day in the kit's date dialog, bounded as the field is, starting from the day shown
// (else the initial day, else today).
void NormalTextField::_pickConfirmedDay() {
    if (_dateSheet) return;
    // The picked day wins over the initial one, so reopening continues from what the field shows.
    const QDate start = _pickedDate ? *_pickedDate : _p.date.value_or(_today());
    QPointer<NormalTextField> self(this);
    _dateSheet = DateTimePickers::pickDate(this, start, _p.firstDate, _p.lastDate, QString(),
                                           [self](std::optional<QDate> day) {
                                               if (!self) return;
                                               self->_dateSheet.clear();
                                               if (day) self->_dateChanged(*day);
                                           });
}

// Stores the moment and its day, then reports in a fixed order: the text, the day, the moment. 5
// March 2024 at 14:05 is shown as "05/03/2024 14:05".
void NormalTextField::_momentChanged(const QDateTime& moment) {
    _pickedMoment = moment;
    _pickedDate = moment.date();
    const QString shown = moment.toString(QStringLiteral("dd/MM/yyyy HH:mm"));
    _setInputText(shown);
    if (_p.onChanged) _p.onChanged(shown);
    if (_p.onDateChanged) _p.onDateChanged(moment.date());
    if (_p.onDateTimeChanged) _p.onDateTimeChanged(moment);
}

void NormalTextField::_startStt() {
    QPointer<NormalTextField> self(this);
    InputSheets::showSpeechToText(
        this, text(),
        [self](const QString& result) {
            if (!self) return;
            // The text is read now and not when the sheet opened, so a change made in between is
            // kept. Its outer spaces are cut before the result is added.
            const QString next = self->text().trimmed() + result;
            self->_setInputText(next);
            // _setInputText does not report to the caller, so this call does.
            self->_onChanged(next);
        },
        _p.scale);
}

void NormalTextField::_searchSelected(const PickerItems& items) {
    // The argument may be the field's own list, already edited in place; only a different list has
    // to be copied.
    if (&items != _selectedItems.get()) *_selectedItems = items;
    _setInputText(joinTextForms(*_selectedItems));
    if (_p.multi) {
        if (_p.onMultiSelect) {
            // With multiple choice an empty list is reported as well, so the caller learns that
            // the last item was removed. The selector is not closed here.
            QList<int> ids;
            for (const auto& i : *_selectedItems) ids << i.intId();
            _p.onMultiSelect(ids);
        }
        return;
    }
    // With single choice an empty result clears the text, but calls no callback and leaves the
    // selector alone.
    if (_selectedItems->isEmpty()) return;
    const int id = _selectedItems->first().intId();
    // Close the selector this field opened, exactly once: after the sheet's own Done
    // it is already closing, and nothing beneath it is touched.
    InputSheets::close(_selectorSheet);
    if (_p.onSelect) _p.onSelect(id);
}

// Takes the new choice from a multiple-choice view, keeps it in the shared list and reports the
// ids in the order of the list.
void NormalTextField::onMultiChanged(PickerItems& items) {
    if (&items != _selectedItems.get()) *_selectedItems = items;
    update();
    if (_p.onMultiSelect) {
        QList<int> ids;
        for (const auto& i : items) ids << i.intId();
        _p.onMultiSelect(ids);
    }
}

// ---- initial values ----------------------------------------------------------

void NormalTextField::_initialValues() {
    // The flag makes any later call do nothing, so initial values cannot overwrite what the user
    // has entered.
    if (_initialDone) return;
    _initialDone = true;
    const bool cs = _variant == Variant::csView;
    const bool valueIsText = !_valueView;

    // Runs before the cases below, so a date or a selected item replaces this text. Without a
    // value the field is emptied; with a value view the text is left alone.
    if (valueIsText) _setInputText(_p.value.value_or(QString()));

    if (!cs && _p.type == NormalTextFieldType::datePicker && _p.date) {
        // Only the text is set, not _pickedDate; the pickers fall back to the initial date
        // themselves while nothing is picked.
        _setInputText(formatDate(*_p.date));
        if (_p.onDateChanged) _p.onDateChanged(*_p.date);
    }
    // An invalid id, an empty one and "-1" all mean that nothing is selected.
    if (_p.type == NormalTextFieldType::combobox && _p.selectedId.isValid() &&
        _p.selectedId.toString() != QLatin1String("-1") && !_p.selectedId.toString().isEmpty()) {
        _selected = _p.selectedId;
        if (_combo) _combo->setCurrentIndex(_combo->findData(_selected));
        if (_p.onSelect) _p.onSelect(_p.selectedId);
    } else if (_p.type == NormalTextFieldType::comboboxWithSearch && !_p.multi) {
        for (const auto& item : _p.items) {
            // Takes the first item with the id and stops; with no match the field keeps its text
            // and reports nothing.
            if (_p.selectedId.isValid() && item.id == _p.selectedId) {
                *_selectedItems = {item};
                _setInputText(item.name);
                if (_p.onSelect) _p.onSelect(item.intId());
                break;
            }
        }
    } else if (!cs && _p.type == NormalTextFieldType::comboboxWithSearch && _p.multi &&
               _p.selectedIds) {
        PickerItems chosen;
        // Walks the items and not the ids, so the choice follows the order of the items, and ids
        // without an item drop out.
        for (const auto& item : _p.items)
            if (_p.selectedIds->contains(item.id)) chosen << item;
        *_selectedItems = chosen;
        _setInputText(joinTextForms(chosen));
    }
    // Last of all, a given value that is not empty is reported to the caller, exactly as it stands
    // in the params.
    if (valueIsText && _p.value && !_p.value->isEmpty() && _p.onChanged) _p.onChanged(*_p.value);
}

// ---- the ticket-form variant -------------------------------------------------

NormalTextFieldCsView::NormalTextFieldCsView(Params params, QWidget* valueView, QWidget* parent)
    : NormalTextField(
          [&] {
              // This variant has no initial date, no multiple preselection and no keyboard kind.
              params.date.reset();
              params.selectedIds.reset();
              params.keyboardType.reset();
              // The fields are reset before the base constructor gets the params, since that
              // constructor already runs _init and builds the widgets from them.
              return std::move(params);
          }(),
          Variant::csView, valueView, parent) {}

}  // namespace user_interface

#include "moc_normal_text_field.cpp"
