/*
 * Couples a text field with a list widget that belongs to the window rather than to this widget,
 * so that it can float over the neighbours. Items pass through three stages: the owner's list in
 * _p.items, the matches in _filtered, and the rows that _fill builds from those. A change of text
 * runs _filter, which rebuilds the rows only while the list is open; open rebuilds them in any
 * case. A chosen row is traced back to _p.items by id before the owner hears of it.
 */
#include "user_interface/presentation/widgets/text_fields/searchable_dropdown.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>
#include <algorithm>

namespace user_interface {

namespace {
// A tap on the list takes the focus from the field: the tap lands before the list closes.
constexpr int kFocusOutMs = 150;
constexpr int kRowFallback = 28;
constexpr int kListFrame = 6;
constexpr char16_t kCross = 0x2715;
}  // namespace

SearchableDropdown::SearchableDropdown(Params params, QWidget* parent)
    : QWidget(parent), _p(std::move(params)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    _field = new QLineEdit(this);
    _field->setPlaceholderText(_p.hint);
    _field->setText(_p.text);
    row->addWidget(_field, 1);
    _clear = new QToolButton(this);
    _clear->setObjectName(QStringLiteral("DropdownClear"));
    _clear->setText(QString(QChar(kCross)));
    _clear->setAutoRaise(true);
    row->addWidget(_clear);
    _arrow = new QToolButton(this);
    _arrow->setObjectName(QStringLiteral("DropdownArrow"));
    _arrow->setAutoRaise(true);
    _arrow->setArrowType(Qt::DownArrow);
    row->addWidget(_arrow);
    _filtered = _p.items;
    // The first text is set before the signals are connected, so it neither filters nor shows the
    // clear icon by itself; both starting states are set here.
    _clear->setVisible(!_p.clearOnlyWithText || !_field->text().isEmpty());

    // The list floats over the window, under the field.
    _list = new QListWidget(window());
    _list->setObjectName(QStringLiteral("DropdownList"));
    _list->hide();
    connect(_list, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { chooseRow(_list->row(item)); });

    // Both signals fire on typing, and the flag decides which one filters. With
    // filterOnEveryChange an open list is refreshed but a closed one stays closed.
    connect(_field, &QLineEdit::textChanged, this, [this] {
        if (_p.clearOnlyWithText) _clear->setVisible(!_field->text().isEmpty());
        if (_p.filterOnEveryChange) _filter();
    });
    connect(_field, &QLineEdit::textEdited, this, [this] {
        if (_p.filterOnEveryChange) return;
        _filter();
        if (!isOpen()) open();
    });
    connect(_clear, &QToolButton::clicked, this, &SearchableDropdown::clearText);
    connect(_arrow, &QToolButton::clicked, this, [this] {
        if (_p.arrowDelayMs > 0)
            QTimer::singleShot(_p.arrowDelayMs, this, &SearchableDropdown::toggle);
        else
            toggle();
    });
    _field->installEventFilter(this);
}

// The window owns the list and may have destroyed it already; the QPointer is then null and the
// delete does nothing.
SearchableDropdown::~SearchableDropdown() { delete _list.data(); }

void SearchableDropdown::setItems(std::vector<Item> items) {
    // Later lists leave _filtered as it is until the next _filter, so the matches on show do not
    // change under the user.
    const bool first = _p.items.empty() && _filtered.empty();
    _p.items = std::move(items);
    if (first) _filtered = _p.items;
}

bool SearchableDropdown::isOpen() const { return _list && _list->isVisible(); }

// An empty text is contained in every name, so it brings back the whole list. Typing "an" keeps
// both "Lan" and "ANH".
void SearchableDropdown::_filter() {
    const QString text = _field->text().toLower();
    _filtered.clear();
    for (const Item& i : _p.items)
        if (i.name.toLower().contains(text)) _filtered.push_back(i);
    if (isOpen()) _fill();
}

void SearchableDropdown::_fill() {
    if (!_list) return;
    _list->clear();
    if (_filtered.empty()) {
        auto* none = new QListWidgetItem(_p.notFound, _list);
        none->setForeground(Qt::gray);
        none->setTextAlignment(Qt::AlignCenter);
        // The row stays enabled but cannot be selected. It carries no UserRole data, which is how
        // chooseRow tells it from an item.
        none->setFlags(Qt::ItemIsEnabled);
    }
    for (const Item& i : _filtered) {
        auto* row = new QListWidgetItem(i.name.isEmpty() ? _p.unnamed : i.name, _list);
        row->setData(Qt::UserRole, i.id);
    }
    _place();
}

void SearchableDropdown::_place() {
    if (!_list) return;
    // The widget may have been put into another window since the list was made, and the position
    // below is in the window's coordinates.
    if (_list->parentWidget() != window()) _list->setParent(window());
    const QPoint at = mapTo(window(), QPoint(0, height() + _p.listGap));
    int h = 0;
    if (_p.listHeight) {
        h = *_p.listHeight;
    } else {
        // With rows 20 high and the default limit, 5 rows give 5 * 20 + 6 = 106, while 12 rows
        // would give 246 and are cut to 200.
        const int rows = std::max(1, _list->count());
        const int rowHeight =
            _list->sizeHintForRow(0) > 0 ? _list->sizeHintForRow(0) : kRowFallback;
        h = std::min(_p.maxListHeight, rows * rowHeight + kListFrame);
    }
    _list->setGeometry(at.x(), at.y(), width(), h);
}

void SearchableDropdown::open() {
    if (!_list) return;
    _fill();
    _list->show();
    _list->raise();
    _arrow->setArrowType(Qt::UpArrow);
}

void SearchableDropdown::close() {
    if (_list) _list->hide();
    _arrow->setArrowType(Qt::DownArrow);
}

void SearchableDropdown::toggle() { isOpen() ? close() : open(); }

void SearchableDropdown::clearText() {
    if (_p.clearOpensList) open();
    if (_p.onClear) _p.onClear();
    _field->clear();
    // clear() emits textChanged but not textEdited, so without filterOnEveryChange nothing else
    // would restore the full list.
    if (!_p.filterOnEveryChange) _filter();
}

void SearchableDropdown::setText(const QString& text) { _field->setText(text); }

void SearchableDropdown::chooseRow(int row) {
    if (!_list || row < 0 || row >= _list->count()) return;
    const QVariant id = _list->item(row)->data(Qt::UserRole);
    if (!id.isValid()) return;  // the "not found" row
    const auto item = std::find_if(_p.items.begin(), _p.items.end(),
                                   [&](const Item& i) { return i.id == id.toLongLong(); });
    // This is a copy, so the item handed to onSelected stays valid even if the owner calls
    // setItems from inside the callback. It is taken before setText, which can rebuild the rows.
    const std::optional<Item> chosen =
        item != _p.items.end() ? std::optional<Item>(*item) : std::nullopt;
    _field->setText(_list->item(row)->text());
    close();
    if (chosen && _p.onSelected) _p.onSelected(*chosen);
}

bool SearchableDropdown::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _field) {
        switch (event->type()) {
            case QEvent::FocusIn:
                if (!_filtered.empty())
                    open();
                else
                    close();
                break;
            case QEvent::FocusOut:
                QTimer::singleShot(kFocusOutMs, this, [this] {
                    // If the focus has come back within the delay, the list stays open.
                    if (!_field->hasFocus()) close();
                });
                break;
            case QEvent::Move:
            case QEvent::Resize:
                if (isOpen()) _place();
                break;
            // The list is a child of the window, so hiding the field would not hide it.
            case QEvent::Hide:
                close();
                break;
            default:
                break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace user_interface

#include "moc_searchable_dropdown.cpp"
