#pragma once

#include <QDate>
#include <QDateTime>
#include <QMargins>
#include <QPointer>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "foundation/nav/modal_route.h"
#include "user_interface/presentation/widgets/text_fields/input_kit.h"
#include "user_interface/presentation/widgets/text_fields/picker_item.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QHBoxLayout;

namespace user_interface {

class DropDownMultiSelect;
class FieldBox;
class PressButton;
class DateWheel;

enum class NormalTextFieldType {
    text,
    textWIcon,
    combobox,
    comboboxWithSearch,
    datePicker,
    speakToText
};
// The kinds of the ticket-form variant: the same six.
using NormalTextFieldType1 = NormalTextFieldType;

// The labelled input box of the data-entry forms, in six kinds. The field keeps its
// own editing state; its owner learns every change through the callbacks only.
class NormalTextField : public QWidget {
    Q_OBJECT
  public:
    struct Params {
        NormalTextFieldType type = NormalTextFieldType::text;
        QString hint;
        Scale scale = Scale::current();
        bool enabled = true;
        bool multi = false;
        bool isExpanded = true;
        QString label;
        std::optional<bool> requiredError;  // absent: not required
        // Initial values, read once after the first frame.
        std::optional<QString> value;
        std::optional<QDate> date;
        QVariant selectedId;  // invalid: absent
        std::optional<QVariantList> selectedIds;
        QDate firstDate, lastDate;  // invalid: unbounded on that side
        PickerItems items;
        std::optional<Qt::InputMethodHints> keyboardType;
        QMargins margin;
        std::function<void(const QString&)> onChanged;
        std::function<void(const QVariant&)> onSelect;
        std::function<void(const QList<int>&)> onMultiSelect;
        std::function<void(std::optional<QDate>)> onDateChanged;
        // The ticket-form variant's date kind picks a day and then a time: the moment
        // picked, nothing once cleared. A dismissed picker reports nothing.
        std::function<void(std::optional<QDateTime>)> onDateTimeChanged;
        // Today's date, for the date wheel (the system clock when not given).
        std::function<QDate()> today;
        // The date kind picks its day in the kit's date dialog instead of the wheel: only
        // a confirmed day is reported, a dismissed dialog leaves the field as it was.
        bool confirmDay = false;
    };

    explicit NormalTextField(Params params, QWidget* parent = nullptr);
    ~NormalTextField() override;

    // A rebuild of the parent with new parameters; the initial values are not read again.
    void setParams(Params params);
    const Params& params() const { return _p; }
    // The red mark of a required field, set or cleared in place: the input keeps its
    // focus and cursor (no rebuild). Nothing for a field that is not required.
    void setRequiredError(bool failing);

    QString text() const;
    QVariant selected() const { return _selected; }
    const PickerItems& selectedItems() const { return *_selectedItems; }
    std::optional<QDate> pickedDate() const { return _pickedDate; }
    std::optional<QDateTime> pickedMoment() const { return _pickedMoment; }
    bool speechAvailable() const { return _speechAvailable; }
    FieldBox* box() const { return _box; }
    QLabel* labelView() const { return _label; }
    QWidget* input() const;
    QComboBox* comboBox() const { return _combo; }
    DropDownMultiSelect* multiSelect() const { return _multiSelect; }
    // The buttons shown at the right of the box ("clear", "pencil", "microphone",
    // "calendar", "arrow"), by object name.
    PressButton* button(const QString& name) const;
    DateWheel* dateWheel() const;

  protected:
    // What the variants change.
    struct Look {
        double boxRadius = 6;
        QColor enabledBorder = input_colors::black(40);
        double menuRadius = 6;
        QColor iconColor = input_colors::black(60);
        QColor calendarColor = input_colors::black(60);
    };
    enum class Variant { normal, csView };
    NormalTextField(Params params, Variant variant, QWidget* valueView, QWidget* parent);

    bool eventFilter(QObject* watched, QEvent* e) override;

    void _enableTextField();
    void _onChanged(const QVariant& value, std::optional<QDate> date = std::nullopt);
    void _clearText();
    void _pickDate();
    void _pickMoment();
    void _pickConfirmedDay();
    void _momentChanged(const QDateTime& moment);
    void _dateChanged(QDate date);
    void _startStt();
    void _searchSelected(const PickerItems& items);
    void onMultiChanged(PickerItems& items);
    double _sx(double v) const { return _p.scale.sx ? _p.scale.sx(v) : v; }
    double _sy(double v) const { return _p.scale.sy ? _p.scale.sy(v) : v; }

  private:
    void _init(QWidget* valueView);
    void _initSpeech();
    void _initialValues();
    void _build();
    void _applyBoxLook();
    void _refreshButtons();
    void _setInputText(const QString& text);
    bool _isTextKind() const;
    bool _isMultiLineText() const;
    Look _look() const;
    QString _entryLabel(const PickerItem& item) const;
    QDate _today() const;

    Params _p;
    Variant _variant = Variant::normal;
    QPointer<QWidget> _valueView;
    bool _speechAvailable = false;
    QVariant _selected;
    std::shared_ptr<PickerItems> _selectedItems = std::make_shared<PickerItems>();
    std::optional<QDate> _pickedDate;
    std::optional<QDateTime> _pickedMoment;
    bool _initialDone = false;
    bool _settingText = false;
    QString _storedText;

    QLabel* _label = nullptr;
    FieldBox* _box = nullptr;
    QHBoxLayout* _row = nullptr;
    QLineEdit* _line = nullptr;
    QPlainTextEdit* _plain = nullptr;
    QComboBox* _combo = nullptr;
    DropDownMultiSelect* _multiSelect = nullptr;
    QList<PressButton*> _buttons;
    QObject* _watchedInput = nullptr;
    QPointer<foundation::ModalRoute> _selectorSheet;
    QPointer<foundation::ModalRoute> _dateSheet;
};

// The field of the ticket forms: the same six kinds with an orange accent, and a
// ready-made view (such as a masked phone number) that can take the input's place.
class NormalTextFieldCsView : public NormalTextField {
    Q_OBJECT
  public:
    // `valueView`, when given, is shown instead of the input (the field takes it over).
    explicit NormalTextFieldCsView(Params params, QWidget* valueView = nullptr,
                                   QWidget* parent = nullptr);
};

}  // namespace user_interface
