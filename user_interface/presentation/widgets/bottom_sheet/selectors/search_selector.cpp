/*
 * Lets the user search a list of items and pick from it, with two selectors built on one shared
 * view. The base filters the items, keeps the count and swaps the rows for a message when nothing
 * is left; the derived classes decide labels, matching, ordering and what a tap does. The
 * selection is a shared list that taps edit directly, after which _reportChange redraws and calls
 * the owner's action. Each derived constructor must run _buildBody before it uses the list view.
 */
#include "user_interface/presentation/widgets/bottom_sheet/selectors/search_selector.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QPainterPath>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "user_interface/presentation/localization/user_interface_strings.h"
#include "user_interface/presentation/widgets/bottom_sheet/rounded_panel.h"
#include "user_interface/presentation/widgets/bottom_sheet/selectors/selector_list.h"
#include "user_interface/presentation/widgets/error_view.h"
#include "user_interface/presentation/widgets/text_fields/search_text_field.h"
#include "user_interface/style/style.h"
#include "user_interface/utils/bottom_sheet/input_sheets.h"

namespace user_interface {

// ---- SelectorView ------------------------------------------------------------

SelectorView::SelectorView(Scale scale, PickerItems items, std::shared_ptr<PickerItems> selected,
                           std::function<void(PickerItems&)> onChanged, QWidget* parent)
    : QWidget(parent),
      _scale(orCurrent(std::move(scale))),
      _items(std::move(items)),
      _selected(selected ? std::move(selected) : std::make_shared<PickerItems>()),
      _onChanged(std::move(onChanged)) {}

// Called from the derived constructors rather than the base one, because the rows are labelled and
// matched through functions that the derived classes define.
void SelectorView::_buildBody(QVBoxLayout* column, const BodyLook& look) {
    const auto& sx = _scale.sx;
    const auto& sy = _scale.sy;
    const auto& strings = ModuleLocalization::of(this);
    _model = new SelectorListModel([this](const PickerItem& i) { return _label(i); },
                                   [this](const PickerItem& i) { return _isSelected(i); }, this);
    _model->setShown(_ordered(_items));

    // Without items there is no search field and no counter. Both pointers then stay unset, which
    // is why _redraw and countText check _count first.
    if (!_items.isEmpty()) {
        auto* block = new QWidget(this);
        auto* blockColumn = new QVBoxLayout(block);
        blockColumn->setContentsMargins(px(sx, 16), 0, px(sx, 16), px(sy, 8));
        blockColumn->setSpacing(px(sy, 4));
        SearchTextField::Params sp;
        sp.scale = _scale;
        sp.hint = strings.inputSearchKeywords;
        sp.onChanged = [this](const QString& q) { search(q); };
        _search = new SearchTextField(std::move(sp), block);
        blockColumn->addWidget(_search);
        _count = new QLabel(block);
        _count->setObjectName(QStringLiteral("count"));
        _count->setFont(interFont(sy(14)));
        _count->setStyleSheet(QStringLiteral("color: %1;").arg(look.countColor.name()));
        _count->setAlignment(Qt::AlignRight);
        _count->setVisible(look.showCount);
        blockColumn->addWidget(_count);
        column->addWidget(block);
    }

    auto* panel = new RoundedPanel(sy(20), QColor::fromRgba(colors::shadow), this);
    auto* panelColumn = new QVBoxLayout(panel);
    panelColumn->setContentsMargins(px(sy, 12), px(sy, 4), px(sy, 12), look.bottomSpace);
    _area = new QStackedWidget(panel);
    _list = new QListView(_area);
    _list->setObjectName(QStringLiteral("rows"));
    _list->setModel(_model);
    _list->setItemDelegate(new SelectorRowDelegate(_scale, look.rowRadius, _list));
    _list->setFrameShape(QFrame::NoFrame);
    _list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    _list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // The view's own selection is off; which rows count as chosen comes from the model through
    // _isSelected.
    _list->setSelectionMode(QAbstractItemView::NoSelection);
    // Lets the view take one row's size for all of them, so the delegate must keep every row
    // equally high.
    _list->setUniformItemSizes(true);
    _list->setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
    ErrorView::Params ep;
    ep.scale = _scale;
    _empty = new ErrorView(std::move(ep), _area);
    _empty->setObjectName(QStringLiteral("empty"));
    _area->addWidget(_list);
    _area->addWidget(_empty);
    panelColumn->addWidget(_area);
    column->addWidget(panel, 1);
    // Has to come last, since it uses the model, the stack and the empty view without checks.
    _redraw();
}

const PickerItems& SelectorView::shown() const { return _model->shown(); }
QString SelectorView::rowLabel(int row) const { return _model->index(row).data().toString(); }
bool SelectorView::rowSelected(int row) const {
    return _model->index(row).data(SelectorListModel::SelectedRole).toBool();
}
QString SelectorView::countText() const {
    // isVisibleTo asks whether the label would show if this widget did, so the answer is right
    // even before the sheet is on screen.
    return _count && _count->isVisibleTo(this) ? _count->text() : QString();
}
QString SelectorView::emptyMessage() const {
    return _area->currentWidget() == _empty ? _empty->messageLabel()->text() : QString();
}

void SelectorView::search(const QString& text) {
    // Filters the full item list each time, not the rows now shown, so shortening the search text
    // brings rows back.
    _model->setShown(_ordered(filterPickerItems(_items, text)));
    _redraw();
}

void SelectorView::_redraw() {
    const auto& strings = ModuleLocalization::of(this);
    // Counts against all items, not the filtered ones: two chosen out of 30 reads 2 / 30 even
    // while a search shows three rows.
    if (_count)
        _count->setText(strings.chose +
                        QStringLiteral(" %1 / %2").arg(_selected->size()).arg(_items.size()));
    if (!shown().isEmpty()) {
        _area->setCurrentWidget(_list);
        _empty->messageLabel()->clear();
    } else {
        // Tells apart a selector that never had items from a search that matched none.
        _empty->messageLabel()->setText(_items.isEmpty() ? strings.noSelector
                                                         : strings.noSelectorFound);
        _area->setCurrentWidget(_empty);
    }
    // The selection lives outside the model, so the model has to be told when it may have changed.
    _model->refresh();
}

void SelectorView::_reportChange() {
    // Redrawn before the action runs, because the widget may be on its way out afterwards.
    _redraw();
    // The action may close this sheet; keep the selection alive through it.
    const auto keep = _selected;
    if (_onChanged) _onChanged(*keep);
}

// ---- SearchSelector ----------------------------------------------------------

SearchSelector::SearchSelector(Params params, QWidget* parent)
    : SelectorView(std::move(params.scale), std::move(params.items), std::move(params.selected),
                   std::move(params.onChanged), parent),
      _multiple(params.multiple) {
    // Read from the member, as the scale in params was moved into the base class.
    const auto& sx = _scale.sx;
    const auto& sy = _scale.sy;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    const auto& strings = ModuleLocalization::of(this);
    auto* header = new QWidget(this);
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(px(sx, 16), px(sy, 20), px(sx, 16), px(sy, 8));
    // The header's buttons are plain labels that act when the mouse button is released over them.
    // The lambda captures locals by reference, so it must not outlive this constructor.
    auto headerButton = [&](const QString& text, int weight, const char* name,
                            std::function<void()> action) {
        auto* b = new QLabel(text, header);
        b->setObjectName(QString::fromLatin1(name));
        b->setFont(interFont(sy(20), weight));
        b->setStyleSheet(QStringLiteral("color: white;"));
        b->setCursor(Qt::PointingHandCursor);
        onEvent(b, QEvent::MouseButtonRelease, std::move(action));
        return b;
    };
    headerRow->addWidget(headerButton(strings.cancel, 400, "cancel", [this] { cancel(); }));
    headerRow->addStretch();
    headerRow->addWidget(headerButton(strings.done, 600, "done", [this] { done(); }));
    column->addWidget(header);

    // The counter appears only when several items may be chosen. The space under the rows is a
    // scaled 20 plus 75 unscaled pixels.
    _buildBody(column, {_multiple, Qt::white, sy(20), px(sy, 20) + 75});
    // Must follow _buildBody, which creates the list view.
    connect(listView(), &QListView::clicked, this,
            [this](const QModelIndex& i) { tapRow(i.row()); });
}

void SearchSelector::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double radius = _scale.sy(10);
    QPainterPath path;
    // The shape is one radius taller than the widget, so its lower corners fall outside and are
    // clipped. At radius 10 a widget 500 high gets a shape of 510, and only the top looks rounded.
    path.addRoundedRect(QRectF(rect()).adjusted(0, 0, 0, radius), radius, radius);
    p.fillPath(path, QColor::fromRgba(colors::deepRed));
}

QString SearchSelector::_label(const PickerItem& item) const {
    if (item.hasLanguageNames()) return item.languageName(kitIsVietnamese(this));
    // An item with id 7 and text Lamp reads 7-Lamp.
    return item.idText() + QStringLiteral("-") + item.textForm();
}

// Highlighted when the selection holds an item with the same (integer) id.
bool SearchSelector::_isSelected(const PickerItem& item) const {
    return std::any_of(_selected->cbegin(), _selected->cend(),
                       [&](const PickerItem& s) { return s.intId() == item.intId(); });
}

void SearchSelector::tapRow(int row) {
    if (row < 0 || row >= shown().size()) return;
    const PickerItem x = shown()[row];
    PickerItems& selection = *_selected;
    // With several allowed, a tap toggles: A chosen and B tapped gives A and B, then tapping A
    // leaves B. With one allowed, B replaces A, and tapping the chosen item again changes nothing
    // and reports nothing.
    if (selection.contains(x)) {
        if (!_multiple) return;
        selection.removeAll(x);
    } else if (_multiple) {
        selection.append(x);
    } else {
        selection = PickerItems{x};
    }
    _reportChange();
}

void SearchSelector::done() {
    const auto keep = _selected;
    // Reports the selection even if no tap changed it, so the action can run with the same list
    // twice.
    if (_onChanged) _onChanged(*keep);
    _close();
}

// Closes without another report. Earlier taps have already edited the shared list and been
// reported, and they are not undone.
void SearchSelector::cancel() { _close(); }

void SearchSelector::_close() { InputSheets::closeSheetOf(this); }

// ---- SearchSelector2 ---------------------------------------------------------

SearchSelector2::SearchSelector2(Params params, QWidget* parent)
    : SelectorView(std::move(params.scale), std::move(params.items), std::move(params.selected),
                   std::move(params.onChanged), parent) {
    setFixedHeight(px(_scale.sy, 800));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, px(_scale.sy, 12), 0, 0);
    column->setSpacing(0);
    _buildBody(column, {true, Qt::black, _scale.sy(40), px(_scale.sy, 20)});
    connect(listView(), &QListView::clicked, this,
            [this](const QModelIndex& i) { tapRow(i.row()); });
}

void SearchSelector2::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
}

bool SearchSelector2::_same(const PickerItem& a, const PickerItem& b) {
    // Items of different kinds never match. Chat users and id-name items match by id alone, so two
    // chat users with id 5 are the same whatever their names; the other kinds need full equality.
    if (a.kind != b.kind) return false;
    if (a.kind == PickerItem::Kind::chatUser || a.kind == PickerItem::Kind::idName)
        return a.id == b.id;
    return a == b;
}

bool SearchSelector2::_isSelected(const PickerItem& item) const {
    return std::any_of(_selected->cbegin(), _selected->cend(),
                       [&](const PickerItem& s) { return _same(s, item); });
}

// Selected items first; each group keeps the items' order.
PickerItems SearchSelector2::_ordered(PickerItems list) const {
    // With A, B, C, D and only C chosen, the result is C, A, B, D. The list is a copy, so the
    // original items keep their order. This runs at the first build and after each search.
    std::stable_partition(list.begin(), list.end(),
                          [this](const PickerItem& i) { return _isSelected(i); });
    return list;
}

QString SearchSelector2::_label(const PickerItem& item) const {
    // Unlike the other selector, this one shows no id in front of the text.
    if (item.hasLanguageNames()) return item.languageName(kitIsVietnamese(this));
    return item.textForm();
}

void SearchSelector2::tapRow(int row) {
    if (row < 0 || row >= shown().size()) return;
    const PickerItem x = shown()[row];
    // Toggles by _same, the rule that also highlights the rows, so tapping a highlighted row
    // removes every entry that matches it.
    if (_isSelected(x))
        _selected->removeIf([&](const PickerItem& s) { return _same(s, x); });
    else
        _selected->append(x);
    _reportChange();  // the shown list is not re-sorted after a tap
}

}  // namespace user_interface

#include "moc_search_selector.cpp"
