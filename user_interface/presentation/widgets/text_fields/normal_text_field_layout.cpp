#include <QAbstractItemView>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "user_interface/presentation/widgets/text_fields/drop_down_multi_select.h"
#include "user_interface/presentation/widgets/text_fields/field_box.h"
#include "user_interface/presentation/widgets/text_fields/field_icons.h"
#include "user_interface/presentation/widgets/text_fields/normal_text_field.h"
#include "user_interface/presentation/widgets/text_fields/press_button.h"
#include "user_interface/style/style.h"

// The field's layout: its label, its box and the input or drop-down in it, and its
// buttons.

namespace user_interface {
namespace {

// The single drop-down: its text and a filled arrow, on no frame of its own.
class DropDownBox : public QComboBox {
  public:
    DropDownBox(QColor arrow, QWidget* parent) : QComboBox(parent), _arrow(std::move(arrow)) {}

  protected:
    // The wheel scrolls the form around the field; it never changes the choice under it.
    void wheelEvent(QWheelEvent* event) override { event->ignore(); }

    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const bool hint = currentIndex() < 0;
        p.setFont(font());
        p.setPen(hint ? input_colors::black(40) : QColor(Qt::black));
        const int arrowSide = 24;
        const QRect textRect(0, 0, width() - arrowSide - 4, height());
        const QString shown = hint ? placeholderText() : currentText();
        p.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter,
                   fontMetrics().elidedText(shown, Qt::ElideRight, textRect.width()));
        p.drawPixmap(QRect(width() - arrowSide, (height() - arrowSide) / 2, arrowSide, arrowSide),
                     fieldPixmap(FieldIcon::arrowDown, _arrow, arrowSide, devicePixelRatioF()));
    }

  private:
    QColor _arrow;
};

QString colorCss(const QColor& c) {
    return QStringLiteral("rgba(%1,%2,%3,%4)")
        .arg(c.red())
        .arg(c.green())
        .arg(c.blue())
        .arg(c.alpha());
}

}  // namespace

void NormalTextField::_build() {
    const QString current = text();
    // Tear down the previous build; the state (text, choices, dates) is kept.
    if (_valueView) _valueView->setParent(nullptr);
    _watchedInput = nullptr;
    qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
    delete layout();
    _label = nullptr;
    _line = nullptr;
    _plain = nullptr;
    _combo = nullptr;
    _multiSelect = nullptr;
    _buttons.clear();

    const Look look = _look();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(_p.margin);
    column->setSpacing(0);

    if (!_p.label.isEmpty()) {
        _label = fieldLabel(this, _p.label, Qt::black, _p.requiredError.has_value(), _sy(16));
        column->addWidget(_label);
        column->addSpacing(px(_p.scale.sy, 8));
    }

    _box = new FieldBox(this);
    _box->setObjectName(QStringLiteral("box"));
    const bool tall = _isMultiLineText();
    _box->setFixedHeight(px(_p.scale.sy, tall ? 128 : 44));
    _applyBoxLook();
    connect(_box, &FieldBox::tapped, this, &NormalTextField::_enableTextField);
    column->addWidget(_box);

    _row = new QHBoxLayout(_box);
    _row->setContentsMargins(px(_p.scale.sx, 8), tall ? px(_p.scale.sy, 8) : 0, px(_p.scale.sx, 8),
                             tall ? px(_p.scale.sy, 8) : 0);
    _row->setSpacing(0);

    const QFont font = interFont(_sy(16));
    const QColor hintColor = input_colors::black(40);

    if (_p.type == NormalTextFieldType::combobox && !_p.multi) {
        _combo = new DropDownBox(input_colors::black(_p.items.isEmpty() ? 20 : 60), _box);
        _combo->setObjectName(QStringLiteral("dropDown"));
        _combo->setFont(font);
        _combo->setFrame(false);
        _combo->setEnabled(true);
        if (!_p.hint.isEmpty()) _combo->setPlaceholderText(_p.hint);
        for (const auto& item : _p.items) _combo->addItem(_entryLabel(item), item.id);
        _combo->setSizePolicy(_p.isExpanded ? QSizePolicy::Expanding : QSizePolicy::Preferred,
                              QSizePolicy::Preferred);
        const int rowHeight = qMax(1, QFontMetrics(font).height() + 12);
        _combo->setMaxVisibleItems(qMax(1, px(_p.scale.sy, 320) / rowHeight));
        _combo->view()->setTextElideMode(Qt::ElideRight);
        _combo->setStyleSheet(
            QStringLiteral(
                "QComboBox { color: black; background: transparent; border: none; padding: 0; }"
                "QComboBox:!editable[placeholder=\"true\"] { color: %1; }"
                "QComboBox::drop-down { border: none; width: 24px; }"
                "QComboBox QAbstractItemView { %2 color: black;"
                " selection-background-color: rgba(0,0,0,20); selection-color: black; }")
                .arg(colorCss(hintColor), dropDownMenuCss(px(_p.scale.sy, look.menuRadius))));
        const int at = _combo->findData(_selected);
        _combo->setCurrentIndex(_selected.isValid() ? at : -1);
        connect(_combo, &QComboBox::activated, this, [this](int index) {
            if (index >= 0 && index < _p.items.size()) _onChanged(_combo->itemData(index));
        });
        setFocusProxy(_combo);
        _row->addWidget(_combo, 1, Qt::AlignVCenter);
        return;
    }

    if (_p.type == NormalTextFieldType::combobox && _p.multi) {
        DropDownMultiSelect::Params mp;
        mp.options = _p.items;
        mp.chosen = _selectedItems.get();
        mp.onChanged = [this](PickerItems& items) { onMultiChanged(items); };
        mp.hint = _p.hint;
        mp.hintStyle = {font, hintColor};
        mp.chosenStyle = {font, Qt::black};
        mp.menuMaxHeight = px(_p.scale.sy, 320);
        mp.borderRadius = px(_p.scale.sy, look.menuRadius);
        mp.checkSideWidth = qMax(1, px(_p.scale.sy, 1));
        mp.checkRadius = px(_p.scale.sy, 4);
        _multiSelect = new DropDownMultiSelect(std::move(mp), _box);
        _multiSelect->setObjectName(QStringLiteral("multiSelect"));
        setFocusProxy(_multiSelect);
        _row->addWidget(_multiSelect, 1);
        return;
    }

    // Text kinds and the search combo box: an input and the buttons.
    const bool readOnly = !(_p.enabled && _p.type != NormalTextFieldType::datePicker &&
                            _p.type != NormalTextFieldType::comboboxWithSearch);
    const QString inputCss =
        QStringLiteral("color: black; background: transparent; border: none; padding: 0;");
    if (_valueView) {
        _valueView->setParent(_box);
        _valueView->show();
        _row->addWidget(_valueView, 1, Qt::AlignVCenter);
    } else if (tall) {
        _plain = new QPlainTextEdit(_box);
        _plain->setObjectName(QStringLiteral("input"));
        _plain->setFont(font);
        _plain->setFrameShape(QFrame::NoFrame);
        _plain->setPlaceholderText(_p.hint);
        _plain->setReadOnly(readOnly);
        _plain->setStyleSheet(QStringLiteral("QPlainTextEdit { %1 }").arg(inputCss));
        _plain->document()->setDocumentMargin(0);
        _plain->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        if (_variant == Variant::normal && _p.keyboardType)
            _plain->setInputMethodHints(*_p.keyboardType);
        _plain->setPlainText(current);
        connect(_plain, &QPlainTextEdit::textChanged, this, [this] {
            if (_settingText) return;
            _storedText = _plain->toPlainText();
            _refreshButtons();
            _onChanged(_storedText);
        });
        _plain->viewport()->installEventFilter(this);
        _watchedInput = _plain->viewport();
        setFocusProxy(_plain);
        _row->addWidget(_plain, 1);
    } else {
        _line = new QLineEdit(_box);
        _line->setObjectName(QStringLiteral("input"));
        _line->setFont(font);
        _line->setFrame(false);
        _line->setPlaceholderText(_p.hint);
        _line->setReadOnly(readOnly);
        _line->setStyleSheet(QStringLiteral("QLineEdit { %1 }").arg(inputCss));
        QPalette pal = _line->palette();
        pal.setColor(QPalette::PlaceholderText, hintColor);
        _line->setPalette(pal);
        if (_variant == Variant::normal && _p.keyboardType)
            _line->setInputMethodHints(*_p.keyboardType);
        _line->setText(current);
        connect(_line, &QLineEdit::textEdited, this, [this](const QString& t) {
            _storedText = t;
            _refreshButtons();
            _onChanged(t);
        });
        _line->installEventFilter(this);
        _watchedInput = _line;
        setFocusProxy(_line);
        _row->addWidget(_line, 1, Qt::AlignVCenter);
    }

    const Qt::Alignment buttonAlign = tall ? (Qt::AlignBottom | Qt::AlignRight) : Qt::AlignVCenter;
    auto addButton = [&](const char* name, FieldIcon icon, const QColor& color, int size,
                         auto slot) {
        auto* b = new PressButton(icon, color, size, _box);
        b->setObjectName(QString::fromLatin1(name));
        connect(b, &PressButton::tapped, this, slot);
        _row->addSpacing(0);
        _row->addWidget(b, 0, buttonAlign);
        b->setContentsMargins(px(_p.scale.sx, 4), 0, 0, 0);
        b->setBoxSize(QSize(size + px(_p.scale.sx, 4), size));
        b->setIconAlignment(Qt::AlignRight | Qt::AlignVCenter);
        _buttons << b;
        return b;
    };
    const int iconSize = px(_p.scale.sy, 20);
    if (_p.type != NormalTextFieldType::comboboxWithSearch)
        addButton("clear", FieldIcon::clear, look.iconColor, iconSize,
                  &NormalTextField::_clearText);
    if (_p.type == NormalTextFieldType::comboboxWithSearch)
        addButton("arrow", FieldIcon::arrowDown, input_colors::black(60), 24,
                  &NormalTextField::_enableTextField);
    if (_p.type == NormalTextFieldType::textWIcon)
        addButton("pencil", FieldIcon::pencil, look.iconColor, iconSize,
                  &NormalTextField::_enableTextField);
    if (_p.type == NormalTextFieldType::speakToText)
        addButton("microphone", FieldIcon::microphone, look.iconColor, iconSize,
                  &NormalTextField::_startStt);
    if (_p.type == NormalTextFieldType::datePicker)
        addButton("calendar", FieldIcon::calendar, look.calendarColor, iconSize,
                  &NormalTextField::_pickDate);
    _refreshButtons();
}

void NormalTextField::_refreshButtons() {
    for (auto* b : _buttons) {
        if (b->objectName() == QLatin1String("clear"))
            b->setVisible(!_valueView && !text().isEmpty() && _p.enabled);
        else if (b->objectName() == QLatin1String("microphone"))
            b->setVisible(_speechAvailable);
    }
}

}  // namespace user_interface
