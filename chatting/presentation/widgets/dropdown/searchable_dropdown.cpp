/*
 * Implements a text field whose list floats over the whole window instead of sitting in the
 * field's layout. Each text change recomputes `_filtered` from `_items`, and an open list is
 * refilled from it. The list widget exists only while open: `open` creates it and `close`
 * schedules its deletion, so the other methods check `_list` before using it.
 */
#include "chatting/presentation/widgets/dropdown/searchable_dropdown.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QToolButton>

namespace chatting {

using namespace Qt::StringLiterals;

SearchableDropdown::SearchableDropdown(QString hint, std::vector<Item> items, Item selected,
                                       std::function<void(const Item&)> onChanged, QWidget* parent)
    : QWidget(parent), _items(std::move(items)), _onChanged(std::move(onChanged)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    _field = new QLineEdit(this);
    _field->setPlaceholderText(hint);
    if (selected.name != u"Tất cả"_s) _field->setText(selected.name);
    _clearButton = new QToolButton(this);
    _clearButton->setText(u"✕"_s);
    _clearButton->setAutoRaise(true);
    _arrow = new QToolButton(this);
    _arrow->setAutoRaise(true);
    _arrow->setArrowType(Qt::DownArrow);
    row->addWidget(_field, 1);
    row->addWidget(_clearButton);
    row->addWidget(_arrow);
    // The signals are connected only after the initial text is set, so a preselected name does not
    // filter: the first opening offers every item.
    _filtered = _items;
    _clearButton->setVisible(!_field->text().isEmpty());
    connect(_field, &QLineEdit::textChanged, this, [this] {
        _clearButton->setVisible(!_field->text().isEmpty());
        _filter();
    });
    connect(_clearButton, &QToolButton::clicked, this, &SearchableDropdown::clearText);
    connect(_arrow, &QToolButton::clicked, this, &SearchableDropdown::toggleAfterDelay);
    _field->installEventFilter(this);
}

SearchableDropdown::~SearchableDropdown() {
    // The list's parent is the window, not this widget, so it would outlive the dropdown if it
    // were not deleted here.
    if (_list) delete _list.data();
}

// An empty query is contained in every name, so clearing the text brings back all items.
void SearchableDropdown::_filter() {
    const QString q = _field->text().toLower();
    _filtered.clear();
    for (const auto& it : _items)
        if (it.name.toLower().contains(q)) _filtered.push_back(it);
    if (_open) _fillList();
}

void SearchableDropdown::_fillList() {
    if (!_list) return;
    _list->clear();
    if (_filtered.empty()) {
        auto* item = new QListWidgetItem(u"Không tìm thấy thông tin"_s, _list);
        item->setTextAlignment(Qt::AlignCenter);
        // Enabled but not selectable. The row can still be clicked, and its invalid id makes
        // `chooseRow` ignore it.
        item->setFlags(Qt::ItemIsEnabled);
        item->setData(Qt::UserRole, QVariant());
        return;
    }
    for (const auto& g : _filtered) {
        auto* item = new QListWidgetItem(g.name, _list);
        item->setData(Qt::UserRole, g.id);
    }
}

void SearchableDropdown::_place() {
    if (!_list) return;
    QWidget* host = window();
    // The list is a child of the window, so the field's lower left corner is mapped to window
    // coordinates.
    const QPoint at = mapTo(host, QPoint(0, _field->height()));
    _list->setGeometry(at.x(), at.y(), width(), listHeight);
    _list->raise();
}

void SearchableDropdown::open() {
    if (!_list) {
        _list = new QListWidget(window());
        _list->setObjectName(u"dropdownList"_s);
        connect(_list, &QListWidget::itemClicked, this,
                [this](QListWidgetItem* item) { chooseRow(_list->row(item)); });
        _fillList();
        _place();
        _list->show();
    }
    _open = true;
    _arrow->setArrowType(Qt::UpArrow);
}

void SearchableDropdown::close() {
    if (_list) {
        _list->hide();
        // `close` can run inside the list's own `itemClicked` signal, so deletion waits for the
        // event loop. `_list` is nulled at once, and the next `open` builds a new one.
        _list->deleteLater();
        _list = nullptr;
    }
    _open = false;
    _arrow->setArrowType(Qt::DownArrow);
}

void SearchableDropdown::toggleAfterDelay() {
    // `_open` is read when the timer fires, so the toggle acts on the state at that moment, not at
    // the press.
    QTimer::singleShot(300, this, [this] {
        if (_open)
            close();
        else
            open();
    });
}

void SearchableDropdown::clearText() {
    // Opened first, so the text change that follows refills a visible list with all items.
    open();
    _field->clear();
}

void SearchableDropdown::chooseRow(int row) {
    if (!_list || row < 0 || row >= _list->count()) return;
    const QVariant id = _list->item(row)->data(Qt::UserRole);
    if (!id.isValid()) return;
    // Id and name are copied out before `setText`, whose change signal refills the list and
    // destroys its items.
    const QString name = _list->item(row)->text();
    for (const auto& g : _items) {
        if (g.id == id.toLongLong()) {
            if (_onChanged) _onChanged(g);
            break;
        }
    }
    _field->setText(name);
    close();
}

bool SearchableDropdown::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _field) {
        if (event->type() == QEvent::FocusIn) {
            // With nothing matching, focus alone does not open the list.
            if (!_filtered.empty())
                open();
            else
                close();
        } else if (event->type() == QEvent::FocusOut) {
            // a tap on the list takes the focus from the field: let the tap land first
            QTimer::singleShot(150, this, [this] {
                if (!_field->hasFocus()) close();
            });
        } else if (event->type() == QEvent::Move || event->type() == QEvent::Resize) {
            // The list does not follow the field through any layout, so it is placed again when
            // the field moves or resizes.
            _place();
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace chatting

#include "moc_searchable_dropdown.cpp"
