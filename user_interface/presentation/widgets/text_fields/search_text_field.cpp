/*
 * Builds a one-line search input with a clear and a search button, and turns its signals into the
 * owner's two callbacks. Typing goes straight to onChanged, while the return key, the search
 * button and a loss of focus pass through _onSubmitted with the current text. Clearing reports to
 * both callbacks itself. An event filter on the input catches the loss of focus, and _searchTapped
 * lifts it for a moment so that one tap makes one request. Either callback may be left empty.
 */
#include "user_interface/presentation/widgets/text_fields/search_text_field.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "user_interface/presentation/widgets/text_fields/field_box.h"
#include "user_interface/presentation/widgets/text_fields/press_button.h"

namespace user_interface {

SearchTextField::SearchTextField(Params params, QWidget* parent)
    : QWidget(parent), _p(std::move(params)) {
    _p.scale = orCurrent(std::move(_p.scale));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    _box = new FieldBox(this);
    _box->setObjectName(QStringLiteral("searchBox"));
    _box->setFixedHeight(px(_p.scale.sy, 44));
    _box->setLook(_p.background.value_or(input_colors::grey()), Qt::transparent, 0,
                  _p.scale.sy(10));
    column->addWidget(_box);

    auto* row = new QHBoxLayout(_box);
    row->setContentsMargins(px(_p.scale.sx, 20), 0, px(_p.scale.sx, 8), 0);
    row->setSpacing(0);

    _input = new QLineEdit(_box);
    _input->setObjectName(QStringLiteral("searchInput"));
    _input->setFont(interFont(_p.scale.sy(16)));
    _input->setFrame(false);
    _input->setPlaceholderText(_p.hint);
    _input->setStyleSheet(QStringLiteral(
        "QLineEdit { color: black; background: transparent; border: none; padding: 0; }"));
    QPalette pal = _input->palette();
    pal.setColor(QPalette::PlaceholderText, input_colors::black(40));
    _input->setPalette(pal);
    row->addWidget(_input, 1, Qt::AlignVCenter);

    _clear = new PressButton(FieldIcon::clear, input_colors::black(40), px(_p.scale.sy, 20), _box);
    _clear->setObjectName(QStringLiteral("clear"));
    // The box is wider than the icon, which keeps to its left, so the spare width separates it
    // from the search button: at a scale of 1, a picture of 20 in a box of 32 leaves 12 on the
    // right.
    _clear->setBoxSize(QSize(px(_p.scale.sy, 28) + px(_p.scale.sx, 4), px(_p.scale.sy, 32)));
    _clear->setIconAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    _clear->hide();
    row->addWidget(_clear, 0, Qt::AlignVCenter);

    _search = new PressButton(FieldIcon::search, input_colors::black(40),
                              px(_p.scale.sy, 28) * 3 / 4, _box);
    _search->setObjectName(QStringLiteral("search"));
    _search->setBoxSize(QSize(px(_p.scale.sy, 28), px(_p.scale.sy, 28)));
    row->addWidget(_search, 0, Qt::AlignVCenter);

    connect(_input, &QLineEdit::textChanged, this,
            [this](const QString& t) { _clear->setVisible(!t.isEmpty()); });
    // textEdited fires for the user's edits but not for setText, so text set from code does not
    // reach onChanged this way; textChanged above sees both.
    connect(_input, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (_p.onChanged) _p.onChanged(t);
    });
    connect(_input, &QLineEdit::returnPressed, this, &SearchTextField::_onSubmitted);
    connect(_clear, &PressButton::tapped, this, &SearchTextField::_clearText);
    connect(_search, &PressButton::tapped, this, &SearchTextField::_searchTapped);
    _input->installEventFilter(this);
    setFocusProxy(_input);
}

QString SearchTextField::text() const { return _input->text(); }

bool SearchTextField::eventFilter(QObject* watched, QEvent* e) {
    // Leaving the input is a search request.
    if (watched == _input && e->type() == QEvent::FocusOut) _onSubmitted();
    return QWidget::eventFilter(watched, e);
}

void SearchTextField::_onSubmitted() {
    if (_p.onSubmitted) _p.onSubmitted(_input->text());
}

// Since setText emits no textEdited, onChanged has to be called by hand. The owner hears the empty
// request before the empty change.
void SearchTextField::_clearText() {
    _input->setText(QString());
    if (_p.onSubmitted) _p.onSubmitted(QString());
    if (_p.onChanged) _p.onChanged(QString());
}

void SearchTextField::_searchTapped() {
    if (_input->text().isEmpty()) {
        _input->setFocus(Qt::OtherFocusReason);
        return;
    }
    _onSubmitted();
    // Take the focus away without a second request for the same text.
    _input->removeEventFilter(this);
    // clearFocus delivers the focus-out event before it returns, so the filter can go back on the
    // next line.
    if (QWidget* f = QApplication::focusWidget()) f->clearFocus();
    _input->installEventFilter(this);
}

}  // namespace user_interface

#include "moc_search_text_field.cpp"
