#include "user_interface/presentation/widgets/text_fields/normal_text_field_new.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include "user_interface/presentation/widgets/bottom_sheet/speech_to_text/speech_recognizer.h"
#include "user_interface/presentation/widgets/text_fields/field_box.h"
#include "user_interface/presentation/widgets/text_fields/press_button.h"
#include "user_interface/utils/bottom_sheet/input_sheets.h"

namespace user_interface {

NormalTextFieldNew::NormalTextFieldNew(Params params, QWidget* parent)
    : QWidget(parent), _p(std::move(params)) {
    _p.scale = orCurrent(std::move(_p.scale));
    _initSpeech();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(_p.margin);
    column->setSpacing(0);
    if (!_p.label.isEmpty()) {
        _label = fieldLabel(this, _p.label, Qt::white, true, _p.scale.sy(16));
        column->addWidget(_label);
        column->addSpacing(px(_p.scale.sy, 8));
    }
    _box = new FieldBox(this);
    _box->setFixedHeight(px(_p.scale.sy, 44));
    _box->setLook(input_colors::grey(),
                  _p.requiredError ? QColor(Qt::red) : input_colors::white(40),
                  _p.scale.sy(_p.requiredError ? 2 : 1), _p.scale.sy(6));
    connect(_box, &FieldBox::tapped, this, &NormalTextFieldNew::_enableTextField);
    column->addWidget(_box);

    auto* row = new QHBoxLayout(_box);
    row->setContentsMargins(px(_p.scale.sx, 8), 0, px(_p.scale.sx, 8), 0);
    row->setSpacing(0);
    _input = new QLineEdit(_box);
    _input->setObjectName(QStringLiteral("input"));
    _input->setFont(interFont(_p.scale.sy(16)));
    _input->setFrame(false);
    _input->setPlaceholderText(_p.hint);
    _input->setStyleSheet(QStringLiteral(
        "QLineEdit { color: black; background: transparent; border: none; padding: 0; }"));
    QPalette pal = _input->palette();
    pal.setColor(QPalette::PlaceholderText, input_colors::white(40));
    _input->setPalette(pal);
    row->addWidget(_input, 1, Qt::AlignVCenter);
    connect(_input, &QLineEdit::textEdited, this, &NormalTextFieldNew::_onChanged);

    const int icon = px(_p.scale.sy, 20);
    _clear = new PressButton(FieldIcon::clear, input_colors::black(60), icon, _box);
    _clear->setObjectName(QStringLiteral("clear"));
    _clear->setBoxSize(QSize(icon + px(_p.scale.sx, 4), icon));
    _clear->setIconAlignment(Qt::AlignRight | Qt::AlignVCenter);
    _mic = new PressButton(FieldIcon::microphone, input_colors::black(60), icon, _box);
    _mic->setObjectName(QStringLiteral("microphone"));
    _mic->setBoxSize(QSize(icon + px(_p.scale.sx, 4), icon));
    _mic->setIconAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(_clear, 0, Qt::AlignVCenter);
    row->addWidget(_mic, 0, Qt::AlignVCenter);
    connect(_clear, &PressButton::tapped, this, &NormalTextFieldNew::_clearText);
    connect(_mic, &PressButton::tapped, this, &NormalTextFieldNew::_startStt);
    setFocusProxy(_input);
    _refreshButtons();

    QTimer::singleShot(0, this, [this] {
        _input->setText(_p.value);
        _refreshButtons();
        if (!_p.value.isEmpty() && _p.onChanged) _p.onChanged(_p.value);
    });
}

void NormalTextFieldNew::_initSpeech() {
    _speechAvailable = SpeechRecognizer::shared().initialize();
}

QString NormalTextFieldNew::text() const { return _input->text(); }

PressButton* NormalTextFieldNew::button(const QString& name) const {
    for (auto* b : {_clear, _mic})
        if (b->objectName() == name && !b->isHidden()) return b;
    return nullptr;
}

void NormalTextFieldNew::_refreshButtons() {
    _clear->setVisible(!_input->text().isEmpty());
    _mic->setVisible(_speechAvailable);
}

void NormalTextFieldNew::_enableTextField() { _input->setFocus(Qt::MouseFocusReason); }

void NormalTextFieldNew::_onChanged(const QString& text) {
    _refreshButtons();
    if (_p.onChanged) _p.onChanged(text);
}

void NormalTextFieldNew::_clearText() {
    _input->clear();
    _onChanged(QString());
}

void NormalTextFieldNew::_startStt() {
    QPointer<NormalTextFieldNew> self(this);
    InputSheets::showSpeechToText(
        this, text(),
        [self](const QString& result) {
            if (!self) return;
            const QString next = self->text().trimmed() + result;
            self->_input->setText(next);
            self->_onChanged(next);
        },
        _p.scale);
}

}  // namespace user_interface

#include "moc_normal_text_field_new.cpp"
