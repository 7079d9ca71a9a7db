/*
 * Joins a text field, a clear button and an arrow to a list that floats over the window. Typing
 * runs _filter, which rebuilds _filtered from _items; open() then fills the list from _filtered in
 * the same order, so a clicked row number is an index into _filtered. Choosing a row closes the
 * list, updates the field and then reports the id.
 */
#include "dashboard/presentation/widgets/dropdown/searchable_dropdown.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>

#include "user_interface/presentation/localization/dashboard_strings.h"

namespace dashboard {

SearchableDropdown::SearchableDropdown(QString hint, std::function<void(qint64)> onSelected,
                                       std::function<void()> onClear, QWidget* parent)
    : QWidget(parent), _onSelected(std::move(onSelected)), _onClear(std::move(onClear)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    _field = new QLineEdit(this);
    _field->setPlaceholderText(hint);
    row->addWidget(_field, 1);
    _clear = new QToolButton(this);
    _clear->setText(QStringLiteral("\u2715"));
    row->addWidget(_clear);
    _arrow = new QToolButton(this);
    _arrow->setArrowType(Qt::DownArrow);
    row->addWidget(_arrow);
    // The list floats over the window, below the field.
    _list = new QListWidget(window());
    _list->setObjectName(QStringLiteral("DropdownList"));
    _list->hide();
    // textEdited fires for the user's typing but not for setText() or clear(), so text set by code
    // neither filters nor opens the list.
    connect(_field, &QLineEdit::textEdited, this, [this] {
        _filter();
        if (!isOpen()) open();
    });
    connect(_clear, &QToolButton::clicked, this, [this] {
        if (_onClear) _onClear();
        _field->clear();
        // Needed because emptying the field by code does not emit textEdited; an empty text
        // matches all items.
        _filter();
    });
    connect(_arrow, &QToolButton::clicked, this, [this] { isOpen() ? close() : open(); });
    connect(_list, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { chooseRow(_list->row(item)); });
    _field->installEventFilter(this);
}

// The list is a child of the window, not of this widget, so it must be deleted here. If the window
// went first, the QPointer is null and the delete does nothing.
SearchableDropdown::~SearchableDropdown() { delete _list.data(); }

void SearchableDropdown::setItems(std::vector<Item> items) {
    _items = std::move(items);
    if (!_itemsGiven) {
        _itemsGiven = true;
        _filtered = _items;
    }
}

bool SearchableDropdown::isOpen() const { return _list && _list->isVisible(); }

void SearchableDropdown::_filter() {
    const QString text = _field->text().toLower();
    _filtered.clear();
    for (const Item& i : _items)
        if (i.name.toLower().contains(text)) _filtered.push_back(i);
    if (isOpen()) open();
}

void SearchableDropdown::_place() {
    if (!_list) return;
    // The window may have changed since construction if this widget was moved to another parent.
    // setParent() hides the list, so open() places it before showing it.
    if (_list->parentWidget() != window()) _list->setParent(window());
    const QPoint at = mapTo(window(), QPoint(0, height() + 5));
    const int rows = std::max(1, int(_filtered.size()));
    // Capped at 200: three rows of 20 give 66, ten would give 206 and are cut to 200, leaving the
    // rest to scrolling. The 28 stands in when no row height is known.
    const int h =
        std::min(200, rows * (_list->sizeHintForRow(0) > 0 ? _list->sizeHintForRow(0) : 28) + 6);
    _list->setGeometry(at.x(), at.y(), width(), h);
}

void SearchableDropdown::open() {
    if (!_list) return;
    _list->clear();
    if (_filtered.empty()) {
        auto* none = new QListWidgetItem(ModuleLocalization::of(this).noInformationFound, _list);
        none->setForeground(Qt::gray);
        // Enabled but not selectable. A click on it still reaches chooseRow, which rejects it
        // because row 0 is outside an empty _filtered.
        none->setFlags(Qt::ItemIsEnabled);
    }
    for (const Item& i : _filtered)
        new QListWidgetItem(i.name.isEmpty() ? ModuleLocalization::of(this).noData : i.name, _list);
    _place();
    _list->show();
    _list->raise();
    _arrow->setArrowType(Qt::UpArrow);
}

void SearchableDropdown::close() {
    if (_list) _list->hide();
    _arrow->setArrowType(Qt::DownArrow);
}

void SearchableDropdown::clear() { _clear->click(); }

void SearchableDropdown::setText(const QString& text) { _field->setText(text); }

void SearchableDropdown::chooseRow(int row) {
    if (row < 0 || row >= int(_filtered.size())) return;
    const Item item = _filtered[std::size_t(row)];
    close();
    if (item.id == 0)
        _field->clear();
    else
        _field->setText(item.name);
    if (_onSelected) _onSelected(item.id);
}

bool SearchableDropdown::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _field) {
        if (event->type() == QEvent::FocusIn && !_filtered.empty()) open();
        // A press on the list can take the focus from the field; closing then would hide the list
        // before its itemClicked arrives.
        if (event->type() == QEvent::FocusOut && !(_list && _list->underMouse())) close();
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace dashboard

#include "moc_searchable_dropdown.cpp"
