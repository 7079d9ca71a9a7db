#include "dashboard/presentation/screens/routes/dashboard_routes/my_cart/my_cart_list.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "dashboard/presentation/blocs/my_carts/my_carts_bloc.h"
#include "dashboard/presentation/openers/product_sheets.h"
#include "dashboard/presentation/widgets/cart/box_button_slot.h"
#include "dashboard/presentation/widgets/cart/cart_swipe_row.h"
#include "dashboard/presentation/widgets/cart/my_cart_info_card.h"
#include "dashboard/presentation/widgets/product/product_style.h"
#include "foundation/di/scope.h"
#include "user_interface/gen/assets.h"
#include "user_interface/presentation/localization/dashboard_strings.h"
#include "user_interface/presentation/localization/follow_language.h"
#include "user_interface/presentation/widgets/appbar_custom1.h"
#include "user_interface/presentation/widgets/buttons/box_button.h"
#include "user_interface/presentation/widgets/buttons/my_icon_button.h"
#include "user_interface/presentation/widgets/error_view.h"
#include "user_interface/utils/color.h"
#include "user_interface/utils/fonts.h"

namespace dashboard {

namespace {

// The place of a line whose card is not built yet, about a card high.
class LineStandIn : public QWidget {
  public:
    LineStandIn(int height, QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("CartLineStandIn"));
        setFixedHeight(height);
    }
};

// How far past the shown part of the list the cards are built ahead.
constexpr double kBuildAhead = 1.0;  // in viewport heights
constexpr double kFirstReach = 900;  // scaled units, before the view has its size
constexpr double kMinRow = 60;       // below this a measured row is not laid out yet

// One line of text cut with an ellipsis at its width; text() is the whole text.
class ElidedLabel : public QLabel {
  public:
    using QLabel::QLabel;

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setFont(font());
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(contentsRect(), int(alignment()),
                   fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width()));
    }
};

}  // namespace

// Builds the page, or with asSheet the same body without the app bar and its check-all button.
// _follow() comes last since it uses the list, the empty view, the totals and the button made
// above.
MyCartList::MyCartList(Params params, QWidget* parent) : QWidget(parent), _p(std::move(params)) {
    // Left open across a language switch, the page takes the new one at once.
    user_interface::followLanguage(this);
    setObjectName(QStringLiteral("MyCartList"));
    const auto& s = _p.scale;
    const auto& t = ModuleLocalization::of(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (!_p.asSheet) {
        _bar = new user_interface::AppbarCustom1(t.cart, s, this);
        // eventFilter() turns a click released on the bar into a scroll to the top.
        _bar->installEventFilter(this);
        _checkAll = new user_interface::MyIconButton(
            {.image = QStringLiteral("assets/icons/double_check.png"),
             .scale = s,
             .onTap = [this] { checkAll(); },
             .size = s.sy(26),
             .noBackground = true},
            _bar);
        _checkAll->setObjectName(QStringLiteral("CartCheckAll"));
        _checkAll->setToolTip(t.checkAll);
        static_cast<QBoxLayout*>(_bar->layout())->addWidget(_checkAll);
        column->addWidget(_bar);
    } else {
        // Alone in the sheet, the body draws its own white ground.
        setAutoFillBackground(true);
        QPalette ground = palette();
        ground.setColor(QPalette::Window, QColor::fromRgba(user_interface::colors::white));
        setPalette(ground);
    }

    auto* area = new QStackedWidget(this);
    _scroll = new QScrollArea(area);
    _scroll->setObjectName(QStringLiteral("CartLines"));
    _scroll->setWidgetResizable(true);
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    _listBody = new QWidget(_scroll);
    _listBody->setAutoFillBackground(false);
    _listColumn = new QVBoxLayout(_listBody);
    _listColumn->setContentsMargins(0, int(s.sy(6)), 0, int(s.sy(6)));
    _listColumn->setSpacing(0);
    // The stretch takes the spare height, so a few rows stay at the top. Rows are inserted in
    // front of it.
    _listColumn->addStretch(1);
    _scroll->setWidget(_listBody);
    _scroll->viewport()->setAutoFillBackground(false);
    _scroll->viewport()->installEventFilter(this);
    connect(_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { _buildNearby(); });
    area->addWidget(_scroll);
    _empty = new user_interface::ErrorView({.message = t.noData, .scale = s}, area);
    _empty->setObjectName(QStringLiteral("CartEmpty"));
    area->addWidget(_empty);
    column->addWidget(area, 1);

    // The totals bar.
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("CartTotalsBar"));
    auto* barColumn = new QVBoxLayout(bar);
    barColumn->setContentsMargins(int(s.sx(16)), int(s.sy(10)), int(s.sx(16)), int(s.sy(12)));
    barColumn->setSpacing(int(s.sy(8)));
    auto* totalsRow = new QHBoxLayout;
    auto* label = new QLabel(t.total + QStringLiteral(": "), bar);
    label->setFont(user_interface::interFont(s.sy(15), 600));
    _totals = new ElidedLabel(bar);
    _totals->setObjectName(QStringLiteral("CartTotals"));
    _totals->setFont(user_interface::interFont(s.sy(16), 700));
    _totals->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    _totals->setMinimumWidth(1);
    // The label's own width is left out of the layout, so a long total can't widen the page;
    // ElidedLabel cuts it to the room there is.
    _totals->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    totalsRow->addWidget(label);
    totalsRow->addWidget(_totals, 1);
    barColumn->addLayout(totalsRow);
    _button = new BoxButtonSlot({.onTap = [this] { submit(); }, .scale = s, .enabled = false}, bar);
    _button->setObjectName(QStringLiteral("CartSubmit"));
    barColumn->addWidget(_button);
    column->addWidget(bar);

    // With no scope around the page _store stays null, and the page then shows the empty view.
    if (auto* scope = foundation::Scope::maybeOf(this)) _store = scope->findOrBuild<MyCartsBloc>();
    if (_store) _store->listen(this, [this](const MyCartsState&) { _follow(); });
    _follow();
    _setButton();
}

MyCartList::~MyCartList() {
    // The cards go while the list is whole: a field losing the focus as it ends reports
    // to nobody.
    const auto rows = _rows;
    // The maps are emptied first and the rows deleted from the copy, so cardOf() already answers
    // null while the cards go.
    _rows.clear();
    _cards.clear();
    qDeleteAll(rows);
}

qint64 MyCartList::_userId() const { return signedInUserId(this); }

bool MyCartList::_used(qint64 idProduct) const {
    return _p.usedProductIds && std::find(_p.usedProductIds->begin(), _p.usedProductIds->end(),
                                          idProduct) != _p.usedProductIds->end();
}

MyCartInfoCard* MyCartList::cardOf(qint64 idProduct) const { return _cards.value(idProduct); }

// The saved lines as the store has them now: cards of lines gone are dropped (and their
// checks), new lines get cards, the others take the store's line and order.
void MyCartList::_follow() {
    const std::vector<Cart>* saved = _store ? _store->linesOf(_userId()) : nullptr;
    // A user with no entry is told apart from one whose entry is empty. allChecked() needs this,
    // or a missing entry would pass as all checked, 0 of 0.
    _hasEntry = saved != nullptr;
    std::vector<Cart> lines = saved ? *saved : std::vector<Cart>{};
    QHash<qint64, bool> present;
    for (const Cart& line : lines) present.insert(line.idProduct, true);
    for (auto it = _rows.begin(); it != _rows.end();) {
        if (present.contains(it.key())) {
            ++it;
            continue;
        }
        _removeChecked(it.key());
        _cards.remove(it.key());
        it.value()->deleteLater();
        it.value()->hide();
        // erase() gives the next position, so the loop moves on by itself only for rows that stay.
        it = _rows.erase(it);
    }
    // The first guess at a row's height; _buildNearby() replaces it once a card has been measured.
    if (!_rowEstimate) _rowEstimate = int(_p.scale.sy(170));
    for (const Cart& line : lines) {
        if (auto* card = _cards.value(line.idProduct)) {
            card->setCart(line);
            continue;
        }
        // Known rows never get past this point, so the check below is given once, when a line is
        // new. A line the user has unchecked is not checked again by a later state.
        if (_rows.contains(line.idProduct)) continue;  // a stand-in still
        // Lines the order form holds start checked and count in the totals.
        if (_used(line.idProduct) && line.quantity >= 1 && !_isChecked(line.idProduct))
            _checked.push_back(line);
        _rows.insert(line.idProduct, new LineStandIn(_rowEstimate, _listBody));
    }
    // The store's order, the stretch last.
    for (int i = 0; i < int(lines.size()); ++i) {
        // Only rows out of place are moved. If the layout has A, B, C and the store C, A, B,
        // moving C to the front is enough: A and B are then found at 1 and 2. A new row has index
        // -1 and is simply inserted.
        QWidget* row = _rows.value(lines[std::size_t(i)].idProduct);
        if (_listColumn->indexOf(row) != i) {
            _listColumn->removeWidget(row);
            _listColumn->insertWidget(i, row);
        }
        row->show();
    }
    _lines = std::move(lines);
    // A checked line also takes the store's bounds and prices.
    for (Cart& c : _checked)
        for (const Cart& line : _lines)
            if (line.idProduct == c.idProduct) {
                // The quantity and note of the checked copy survive. A line checked with quantity
                // 3 takes a new price from the store and still counts as 3.
                const qint64 q = c.quantity;
                const QString note = c.note;
                c = line;
                c.quantity = q;
                c.note = note;
            }
    // The parent of _scroll is the stacked widget made in the constructor, and the cast relies on
    // that.
    static_cast<QStackedWidget*>(_scroll->parentWidget())
        ->setCurrentWidget(_lines.empty() ? static_cast<QWidget*>(_empty) : _scroll);
    _buildNearby();
    _redraw();
}

bool MyCartList::_isChecked(qint64 idProduct) const {
    return std::any_of(_checked.begin(), _checked.end(),
                       [&](const Cart& c) { return c.idProduct == idProduct; });
}

void MyCartList::_buildNearby() {
    if (_lines.empty()) return;
    _listColumn->activate();
    const int viewport = _scroll->viewport()->height();
    const int top = _scroll->verticalScrollBar()->value();
    const int reach = isVisible() && viewport > 0 ? int(viewport * (1 + kBuildAhead))
                                                  : int(_p.scale.sy(kFirstReach));
    const int from = std::max(0, top - int(viewport * kBuildAhead));
    bool built = false;
    for (int i = 0; i < int(_lines.size()); ++i) {
        const Cart& line = _lines[std::size_t(i)];
        auto* standIn = dynamic_cast<LineStandIn*>(_rows.value(line.idProduct));
        if (!standIn) continue;
        // Before the list is shown its layout is not real: the stand-ins are taken one
        // estimate apart from the list's top.
        const int y = isVisible() ? standIn->geometry().y() : i * _rowEstimate;
        if (y + _rowEstimate < from) continue;
        if (y > top + reach) break;
        auto* card = _makeCard(line);
        _cards.insert(line.idProduct, card);
        const int mx = int(_p.scale.sx(12)), my = int(_p.scale.sy(6));
        auto* row = new CartSwipeRow(
            card, [this, id = line.idProduct] { removeLine(id); }, _p.scale,
            QMargins(mx, my, mx, my), _listBody);
        delete _listColumn->replaceWidget(standIn, row);
        _rows.insert(line.idProduct, row);
        standIn->deleteLater();
        standIn->hide();
        row->show();
        // A card's real height, once one is known, sizes the later stand-ins.
        if (!built && row->sizeHint().height() > int(_p.scale.sy(kMinRow)))
            _rowEstimate = row->sizeHint().height();
        built = true;
    }
    if (built) _listColumn->activate();
}

MyCartInfoCard* MyCartList::_makeCard(const Cart& line) {
    const bool checked = _isChecked(line.idProduct);
    auto* card = new MyCartInfoCard({.cart = line,
                                     .onPicked = [this](const Cart& c, bool on) { _pick(c, on); },
                                     .onCommitted = [this](const Cart& c) { _committed(c); },
                                     .onChanged = [this](const Cart& c) { _changed(c); },
                                     .onRemove = [this, id = line.idProduct] { removeLine(id); },
                                     .checked = checked,
                                     .scale = _p.scale},
                                    nullptr);
    return card;
}

void MyCartList::_removeChecked(qint64 idProduct) {
    _checked.erase(std::remove_if(_checked.begin(), _checked.end(),
                                  [&](const Cart& c) { return c.idProduct == idProduct; }),
                   _checked.end());
}

void MyCartList::_pick(const Cart& line, bool checked) {
    // Removing first keeps a single entry for each product, with the newest line, however often it
    // is picked.
    _removeChecked(line.idProduct);
    if (checked) _checked.push_back(line);
    _redraw();
}

// A committed line becomes checked even if it was not before, and an earlier entry gives way to
// the committed values.
void MyCartList::_committed(const Cart& line) {
    _removeChecked(line.idProduct);
    _checked.push_back(line);
    _redraw();
}

void MyCartList::_changed(const Cart& line) {
    // The store's list now, with this line edited (a line the store no longer has is
    // not brought back).
    const std::vector<Cart>* saved = _store ? _store->linesOf(_userId()) : nullptr;
    // Without a saved entry there is nothing to edit, so the change is dropped.
    if (!saved) return;
    std::vector<Cart> lines = *saved;
    bool found = false;
    for (Cart& c : lines)
        if (c.idProduct == line.idProduct) {
            c = line;
            found = true;
        }
    // Only the store is told. The rows and the totals follow when its new state reaches _follow().
    if (found) _save(std::move(lines));
}

// Takes the line out of the page first and then saves the shorter list, so the row goes without
// waiting for the store. When the store's state comes back, _follow() finds that row already gone.
void MyCartList::removeLine(qint64 idProduct) {
    const std::vector<Cart>* saved = _store ? _store->linesOf(_userId()) : nullptr;
    if (!saved) return;
    std::vector<Cart> lines = *saved;
    lines.erase(std::remove_if(lines.begin(), lines.end(),
                               [&](const Cart& c) { return c.idProduct == idProduct; }),
                lines.end());
    _removeChecked(idProduct);
    if (QWidget* row = _rows.take(idProduct)) {
        _cards.remove(idProduct);
        row->hide();
        // Deleted later, not here: the call can come from this row's own swipe or its card's
        // remove button, which is still running.
        row->deleteLater();
    }
    _lines.erase(std::remove_if(_lines.begin(), _lines.end(),
                                [&](const Cart& c) { return c.idProduct == idProduct; }),
                 _lines.end());
    static_cast<QStackedWidget*>(_scroll->parentWidget())
        ->setCurrentWidget(_lines.empty() ? static_cast<QWidget*>(_empty) : _scroll);
    _redraw();
    _save(std::move(lines));
}

void MyCartList::_save(std::vector<Cart> lines) {
    if (_store) _store->add(UpdateCartsEvent{_userId(), std::move(lines)});
}

user_interface::BoxButton* MyCartList::button() const { return _button->button(); }

QString MyCartList::totalsText() const { return totalsOf(_checked).text(); }

// Comparing the counts is enough because the code that adds to _checked first removes the product
// or tests for it, so none is held twice.
bool MyCartList::allChecked() const { return _hasEntry && _lines.size() == _checked.size(); }

void MyCartList::checkAll() {
    // Decided once before the loop, which itself changes _checked. Asking again for each line
    // could turn the direction halfway.
    const bool uncheck = allChecked();
    for (const Cart& line : std::vector<Cart>(_lines)) {
        if (auto* card = _cards.value(line.idProduct)) {
            card->setChecked(!uncheck);
        } else if (uncheck) {
            _removeChecked(line.idProduct);
        } else if (line.quantity >= 1 && !_isChecked(line.idProduct)) {
            _checked.push_back(line);  // its card starts checked when it is built
        }
    }
    _redraw();
}

// Hands the checked lines to the caller if it gave onCartsChosen, and otherwise opens the order
// form with them. With nothing checked it does nothing.
void MyCartList::submit() {
    if (_checked.empty()) return;
    if (_p.onCartsChosen) {
        // Only what the form does not hold yet: a held line is never added twice.
        std::vector<Cart> lines;
        std::vector<qint64> ids;
        for (const Cart& c : _checked) {
            // The two lists stay in step, one id for each line. With 5, 7 and 9 checked and 7
            // already in the form, both hold 5 and 9; if all are held, the callback gets empty
            // lists.
            if (_used(c.idProduct)) continue;
            lines.push_back(c);
            ids.push_back(c.idProduct);
        }
        _p.onCartsChosen(lines, ids);
        return;
    }
    openOrderFormWith(this, _checked);
}

void MyCartList::_redraw() {
    const QString text = totalsText();
    // The tooltip has the full text, as the label may show it cut.
    _totals->setToolTip(text);
    _totals->setText(text);
    if (_checkAll) {
        const bool all = allChecked();
        // The button is replaced only when the answer flips, with _checkAllFace remembering the
        // face now shown. In a sheet there is no such button and this part is skipped.
        if (all != _checkAllFace) {
            _checkAllFace = all;
            auto* layout = static_cast<QBoxLayout*>(_bar->layout());
            auto* next = new user_interface::MyIconButton(
                {.icon = all ? user_interface::glyphs::close : QString(),
                 .image = all ? QString() : QStringLiteral("assets/icons/double_check.png"),
                 .scale = _p.scale,
                 .onTap = [this] { checkAll(); },
                 .size = _p.scale.sy(26),
                 .noBackground = true},
                _bar);
            next->setObjectName(QStringLiteral("CartCheckAll"));
            next->setToolTip(_checkAll->toolTip());
            next->setProperty("allChecked", all);
            delete layout->replaceWidget(_checkAll, next);
            // The tap that leads here may come from this very button, so it is deleted later.
            _checkAll->deleteLater();
            _checkAll = next;
        }
    }
    _setButton();
}

void MyCartList::_setButton() {
    const auto& t = ModuleLocalization::of(this);
    // The button can be pressed only while something is checked; its text depends on whether the
    // list stands in a sheet.
    _button->setLook(_p.asSheet ? t.add : t.orderCreating, !_checked.empty());
}

bool MyCartList::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _bar && event->type() == QEvent::MouseButtonRelease) scrollToTop();
    // The bar's filter is installed before _scroll is made, so events can arrive while there is no
    // list.
    if (_scroll && watched == _scroll->viewport() &&
        (event->type() == QEvent::Resize || event->type() == QEvent::Show))
        QMetaObject::invokeMethod(
            this, [this] { _buildNearby(); }, Qt::QueuedConnection);
    return QWidget::eventFilter(watched, event);
}

// No start value is set, so the slide begins wherever the bar stands. Each step changes the bar's
// value, which also builds the cards passed on the way. The animation deletes itself when it
// stops.
void MyCartList::scrollToTop() {
    auto* slide = new QPropertyAnimation(_scroll->verticalScrollBar(), "value", this);
    slide->setDuration(320);
    slide->setEasingCurve(QEasingCurve::InOutQuad);
    slide->setEndValue(0);
    slide->start(QAbstractAnimation::DeleteWhenStopped);
}

}  // namespace dashboard

#include "moc_my_cart_list.cpp"
