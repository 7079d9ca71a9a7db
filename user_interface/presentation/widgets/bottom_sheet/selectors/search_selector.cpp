#include "user_interface/presentation/widgets/bottom_sheet/selectors/search_selector.h"

#include "user_interface/presentation/localization/user_interface_strings.h"
#include "user_interface/presentation/widgets/bottom_sheet/rounded_panel.h"
#include "user_interface/presentation/widgets/bottom_sheet/selectors/selector_list.h"
#include "user_interface/presentation/widgets/bottom_sheet/sheet_overlay.h"
#include "user_interface/presentation/widgets/text_fields/search_text_field.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace user_interface {
namespace {

QColor darkRed() { return QColor(0xA8, 0x1E, 0x2C); }

struct Texts {
    QString searchHint, chose, noneFound, none, cancel, done;
};

Texts texts(const QWidget* view) {
    const auto& s = ModuleLocalization::of(view);
    return Texts{s.inputSearchKeywords, s.chose, s.noSelectorFound, s.noSelector, s.cancel, s.done};
}

// The search field, the list area and its empty view, as both pickers lay them out.
struct Body {
    SearchTextField* search = nullptr;
    QLabel* count = nullptr;
    QStackedWidget* area = nullptr;
    QListView* list = nullptr;
    QLabel* empty = nullptr;
};

Body buildBody(QWidget* owner, QVBoxLayout* column, const ScaleFn& sx, const ScaleFn& sy, bool withSearch,
               const QColor& countColor, double rowRadius, SelectorListModel* model,
               std::function<void(const QString&)> onSearch, int bottomSpace) {
    Body b;
    const Texts t = texts(owner);
    if (withSearch) {
        auto* block = new QWidget(owner);
        auto* blockColumn = new QVBoxLayout(block);
        blockColumn->setContentsMargins(px(sx, 16), 0, px(sx, 16), px(sy, 8));
        blockColumn->setSpacing(px(sy, 4));
        SearchTextField::Params sp;
        sp.scale = Scale{sx, sy};
        sp.hint = t.searchHint;
        sp.onChanged = std::move(onSearch);
        b.search = new SearchTextField(std::move(sp), block);
        blockColumn->addWidget(b.search);
        b.count = new QLabel(block);
        b.count->setObjectName(QStringLiteral("count"));
        b.count->setFont(interFont(sy(14)));
        b.count->setStyleSheet(QStringLiteral("color: %1;").arg(countColor.name()));
        b.count->setAlignment(Qt::AlignRight);
        blockColumn->addWidget(b.count);
        column->addWidget(block);
    }
    auto* panel = new RoundedPanel(sy(20), QColor(0xF2, 0xF2, 0xF2), owner);
    auto* panelColumn = new QVBoxLayout(panel);
    panelColumn->setContentsMargins(px(sy, 12), px(sy, 4), px(sy, 12), bottomSpace);
    b.area = new QStackedWidget(panel);
    b.list = new QListView(b.area);
    b.list->setObjectName(QStringLiteral("rows"));
    b.list->setModel(model);
    b.list->setItemDelegate(new SelectorRowDelegate(sx, sy, rowRadius, b.list));
    b.list->setFrameShape(QFrame::NoFrame);
    b.list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    b.list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    b.list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    b.list->setSelectionMode(QAbstractItemView::NoSelection);
    b.list->setUniformItemSizes(true);
    b.list->setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
    b.empty = new QLabel(b.area);
    b.empty->setObjectName(QStringLiteral("empty"));
    b.empty->setAlignment(Qt::AlignCenter);
    b.empty->setWordWrap(true);
    b.empty->setFont(interFont(sy(16), QFont::Medium));
    b.empty->setStyleSheet(QStringLiteral("color: rgba(0,0,0,153); padding: 24px;"));
    b.area->addWidget(b.list);
    b.area->addWidget(b.empty);
    panelColumn->addWidget(b.area);
    column->addWidget(panel, 1);
    return b;
}

void showRowsOrEmpty(const Body& b, const QWidget* owner, qsizetype shown, qsizetype all) {
    const Texts t = texts(owner);
    if (shown > 0) {
        b.area->setCurrentWidget(b.list);
        b.empty->clear();
    } else {
        b.empty->setText(all > 0 ? t.noneFound : t.none);
        b.area->setCurrentWidget(b.empty);
    }
}

void paintTopRounded(QWidget* w, const QColor& color, double radius) {
    QPainter p(w);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = w->rect();
    QPainterPath path;
    path.addRoundedRect(r.adjusted(0, 0, 0, radius), radius, radius);
    p.fillPath(path, color);
}

}  // namespace

// ---- SearchSelector ----------------------------------------------------------

SearchSelector::SearchSelector(Params params, QWidget* parent) : QWidget(parent), _p(std::move(params)) {
    _p.scale = orCurrent(std::move(_p.scale));
    if (!_p.selected) _p.selected = std::make_shared<PickerItems>();
    _model = new SelectorListModel([this](const PickerItem& i) { return _label(i); },
                                   [this](const PickerItem& i) { return _isHighlighted(i); }, this);
    _model->setShown(_p.items);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    const Texts t = texts(this);
    auto* header = new QWidget(this);
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(px(_p.scale.sx, 16), px(_p.scale.sy, 20), px(_p.scale.sx, 16), px(_p.scale.sy, 8));
    auto makeHeaderButton = [&](const QString& text, int weight, const char* name) {
        auto* b = new QLabel(text, header);
        b->setObjectName(QString::fromLatin1(name));
        b->setFont(interFont(_p.scale.sy(20), weight));
        b->setStyleSheet(QStringLiteral("color: white;"));
        b->setCursor(Qt::PointingHandCursor);
        return b;
    };
    auto* cancelButton = makeHeaderButton(t.cancel, QFont::Normal, "cancel");
    auto* doneButton = makeHeaderButton(t.done, QFont::DemiBold, "done");
    headerRow->addWidget(cancelButton);
    headerRow->addStretch();
    headerRow->addWidget(doneButton);
    column->addWidget(header);
    // Header labels act as buttons.
    struct Tap : QObject {
        std::function<void()> fn;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::MouseButtonRelease) fn();
            return false;
        }
    };
    auto* cancelTap = new Tap;
    cancelTap->setParent(cancelButton);
    cancelTap->fn = [this] { cancel(); };
    cancelButton->installEventFilter(cancelTap);
    auto* doneTap = new Tap;
    doneTap->setParent(doneButton);
    doneTap->fn = [this] { done(); };
    doneButton->installEventFilter(doneTap);

    const Body b = buildBody(this, column, _p.scale.sx, _p.scale.sy, !_p.items.isEmpty(), Qt::white, _p.scale.sy(20), _model,
                             [this](const QString& q) { search(q); }, px(_p.scale.sy, 20) + 75);
    _search = b.search;
    _count = b.count;
    _list = b.list;
    _empty = b.empty;
    _area = b.area;
    if (_count) _count->setVisible(_p.multiple);
    connect(_list, &QListView::clicked, this, [this](const QModelIndex& i) { tapRow(i.row()); });
    _redraw();
}

void SearchSelector::paintEvent(QPaintEvent*) { paintTopRounded(this, darkRed(), _p.scale.sy(10)); }

QString SearchSelector::_label(const PickerItem& item) const {
    if (item.hasLanguageNames()) return item.languageName(kitIsVietnamese(this));
    return item.idText() + QStringLiteral("-") + item.textForm();
}

bool SearchSelector::_isHighlighted(const PickerItem& item) const {
    for (const auto& s : *_p.selected)
        if (s.intId() == item.intId()) return true;
    return false;
}

const PickerItems& SearchSelector::shown() const { return _model->shown(); }
QString SearchSelector::rowLabel(int row) const { return _model->index(row).data().toString(); }
bool SearchSelector::rowHighlighted(int row) const {
    return _model->index(row).data(SelectorListModel::SelectedRole).toBool();
}
QString SearchSelector::countText() const { return _count && _p.multiple ? _count->text() : QString(); }
QString SearchSelector::emptyMessage() const { return _area->currentWidget() == _empty ? _empty->text() : QString(); }
bool SearchSelector::hasSearchField() const { return _search != nullptr; }

void SearchSelector::search(const QString& text) {
    _model->setShown(filterPickerItems(_p.items, text));
    _redraw();
}

void SearchSelector::tapRow(int row) {
    if (row < 0 || row >= shown().size()) return;
    const PickerItem x = shown()[row];
    PickerItems& selection = *_p.selected;
    if (selection.contains(x)) {
        if (!_p.multiple) return;
        selection.removeAll(x);
    } else if (_p.multiple) {
        selection.append(x);
    } else {
        selection = PickerItems{x};
    }
    _redraw();
    // The callback may close this sheet; keep the selection alive through it.
    const auto keep = _p.selected;
    if (_p.onChanged) _p.onChanged(*keep);
}

void SearchSelector::done() {
    const auto keep = _p.selected;
    if (_p.onChanged) _p.onChanged(*keep);
    _close();
}

void SearchSelector::cancel() { _close(); }

void SearchSelector::_close() {
    if (auto* sheet = SheetOverlay::of(this)) sheet->closeSheet();
}

void SearchSelector::_redraw() {
    if (_count)
        _count->setText(texts(this).chose + QStringLiteral(" %1 / %2").arg(_p.selected->size()).arg(_p.items.size()));
    showRowsOrEmpty({_search, _count, _area, _list, _empty}, this, shown().size(), _p.items.size());
    _model->refresh();
}

// ---- SearchSelector2 ---------------------------------------------------------

SearchSelector2::SearchSelector2(Params params, QWidget* parent) : QWidget(parent), _p(std::move(params)) {
    _p.scale = orCurrent(std::move(_p.scale));
    if (!_p.selected) _p.selected = std::make_shared<PickerItems>();
    _model = new SelectorListModel([this](const PickerItem& i) { return _label(i); },
                                   [this](const PickerItem& i) { return _isSelected(i); }, this);
    _model->setShown(_selectedFirst(_p.items));
    setFixedHeight(px(_p.scale.sy, 800));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, px(_p.scale.sy, 12), 0, 0);
    column->setSpacing(0);
    const Body b = buildBody(this, column, _p.scale.sx, _p.scale.sy, !_p.items.isEmpty(), Qt::black, _p.scale.sy(40), _model,
                             [this](const QString& q) { search(q); }, px(_p.scale.sy, 20));
    _search = b.search;
    _count = b.count;
    _list = b.list;
    _empty = b.empty;
    _area = b.area;
    connect(_list, &QListView::clicked, this, [this](const QModelIndex& i) { tapRow(i.row()); });
    _redraw();
}

void SearchSelector2::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
}

bool SearchSelector2::_same(const PickerItem& a, const PickerItem& b) {
    if (a.kind != b.kind) return false;
    if (a.kind == PickerItem::Kind::chatUser || a.kind == PickerItem::Kind::idName) return a.id == b.id;
    return a == b;
}

bool SearchSelector2::_isSelected(const PickerItem& item) const {
    for (const auto& s : *_p.selected)
        if (_same(s, item)) return true;
    return false;
}

PickerItems SearchSelector2::_selectedFirst(PickerItems list) const {
    // Selected items first; each group keeps the items' order.
    std::stable_partition(list.begin(), list.end(), [this](const PickerItem& i) { return _isSelected(i); });
    return list;
}

QString SearchSelector2::_label(const PickerItem& item) const {
    if (item.hasLanguageNames()) return item.languageName(kitIsVietnamese(this));
    return item.textForm();
}

const PickerItems& SearchSelector2::shown() const { return _model->shown(); }
QString SearchSelector2::rowLabel(int row) const { return _model->index(row).data().toString(); }
bool SearchSelector2::rowSelected(int row) const {
    return _model->index(row).data(SelectorListModel::SelectedRole).toBool();
}
QString SearchSelector2::countText() const { return _count ? _count->text() : QString(); }
QString SearchSelector2::emptyMessage() const { return _area->currentWidget() == _empty ? _empty->text() : QString(); }

void SearchSelector2::search(const QString& text) {
    _model->setShown(_selectedFirst(filterPickerItems(_p.items, text)));
    _redraw();
}

void SearchSelector2::tapRow(int row) {
    if (row < 0 || row >= shown().size()) return;
    const PickerItem x = shown()[row];
    PickerItems& selection = *_p.selected;
    if (_isSelected(x))
        selection.removeIf([&](const PickerItem& s) { return _same(s, x); });
    else
        selection.append(x);
    _redraw();
    const auto keep = _p.selected;
    if (_p.onChanged) _p.onChanged(*keep);
}

void SearchSelector2::_redraw() {
    if (_count)
        _count->setText(texts(this).chose + QStringLiteral(" %1 / %2").arg(_p.selected->size()).arg(_p.items.size()));
    showRowsOrEmpty({_search, _count, _area, _list, _empty}, this, shown().size(), _p.items.size());
    _model->refresh();
}

}  // namespace user_interface
