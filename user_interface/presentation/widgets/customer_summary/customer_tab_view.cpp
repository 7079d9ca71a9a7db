/*
 * Shows a customer's orders, top products and vouchers in five tabs, with one panel visible at a
 * time. The lasting state lives in the view itself: the order info, the chosen index, the opened
 * row and the show-all flags; the widgets are thrown away and built anew by _rebuild() after each
 * change. A change therefore writes the state first, then rebuilds, and only then starts an
 * animation, which looks up the new widgets by object name. Clicks on tabs, rows and arrows put
 * the rebuild off to the event loop, because it discards the very button that sent the click.
 */
#include "user_interface//presentation/widgets/customer_summary/customer_tab_view.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <cmath>

#include "user_interface/style/style.h"
#include "user_interface/utils/color.h"

namespace user_interface {

namespace {

// Shared by the product and voucher lists and by _footer(), so that the arrow appears exactly when
// rows are held back: 10 entries show in full without an arrow, 11 show the first 10 with one.
constexpr int kRowLimit = 10;
// Kept as "#rrggbb" text because the colours are pasted into style sheets; name() leaves out the
// alpha part.
const QString kUnselected = QColor::fromRgba(colors::brand).name();
const QString kSelected = QColor::fromRgba(colors::amber).name();
const QString kLightGrey = QColor::fromRgba(colors::shadow).name();

using summary::cell;
using summary::divider;
using summary::row;
using summary::summaryStrings;

}  // namespace

// One tab button. Its own text is made transparent by the style sheet and a child label draws the
// title. Only the outer top corners of the first and last tab are rounded, to follow the frame
// around them.
CustomTab::CustomTab(const QString& title, bool isSelected, bool isFirst, bool isLast,
                     const CustomerTabOptions& options, QWidget* parent)
    : QPushButton(title, parent), _selected(isSelected) {
    const int radius = int(options.sx(10));
    setFlat(true);
    setCursor(Qt::PointingHandCursor);
    setMinimumHeight(int(options.sy(36)));
    // Ignoring the title's width, together with the equal stretch given in _body(), makes the tabs
    // equally wide whatever their titles.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // The button's own text stays for accessibility; a wrapping label draws it, so a
    // long title takes two lines on a narrow window instead of being cut at both ends.
    _shape = QStringLiteral(
                 " color: transparent; border: none; padding: 0; font-size: %1px;"
                 " border-top-left-radius: %2px; border-top-right-radius: %3px; }")
                 .arg(int(options.sx(11)))
                 .arg(isFirst ? radius : 0)
                 .arg(isLast ? radius : 0);
    // Must come after _shape is filled in: setFill() opens the "QPushButton {" rule and _shape
    // supplies the rest of it, including the closing brace.
    setFill(QColor(isSelected ? kSelected : kUnselected));
    auto* label = new QLabel(title, this);
    label->setObjectName(QStringLiteral("tabTitle"));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    // The label covers the button, so without this it would be the widget under the pointer; the
    // attribute lets hover and clicks go straight to the button.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->setStyleSheet(QStringLiteral("color: white; font-weight: bold; font-size: %1px;")
                             .arg(int(options.sx(11))));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(int(options.sx(4)), int(options.sy(4)), int(options.sx(4)),
                          int(options.sy(4)));
    l->addWidget(label);
}

// Replaces the whole style sheet with the new background plus the unchanged _shape. The fade calls
// it for every step.
void CustomTab::setFill(const QColor& fill) {
    _fill = fill;
    setStyleSheet(QStringLiteral("QPushButton { background: %1;").arg(fill.name()) + _shape);
}

// Both animations belong to the view, not to the content, so they survive each rebuild. _fade has
// a fixed range from 0 to 1, used as a mixing factor, while _resize gets its range in pixels for
// each run.
CustomerTabView::CustomerTabView(std::optional<core::OrderInfo> orderInfo,
                                 CustomerTabOptions options, QWidget* parent)
    : QWidget(parent),
      _orderInfo(std::move(orderInfo)),
      _options(std::move(options)),
      _fade(new QVariantAnimation(this)),
      _resize(new QVariantAnimation(this)) {
    _layout = new QVBoxLayout(this);
    _layout->setContentsMargins(0, 0, 0, 0);
    for (QVariantAnimation* a : {_fade, _resize}) {
        a->setDuration(animationMs);
        a->setEasingCurve(QEasingCurve::InOutCubic);
    }
    _fade->setStartValue(0.0);
    _fade->setEndValue(1.0);
    _rebuild();
}

// Searches the current content, so the pointer is good only until the next rebuild. It is null for
// an index without a tab.
CustomTab* CustomerTabView::tab(int index) const {
    return _content ? _content->findChild<CustomTab*>(QStringLiteral("tab_%1").arg(index))
                    : nullptr;
}

// Call it after _rebuild(), since it looks for both tabs in the new content.
void CustomerTabView::_animateFills(int from, int to) {
    // The button left eases back to orange while the one chosen eases to amber.
    _fade->stop();
    // Removes the handlers of the previous run. Without this they would pile up with each switch
    // and go on colouring the tabs captured back then.
    _fade->disconnect(this);
    // Guarded, because another rebuild can delete these tabs while the fade is running.
    QPointer<CustomTab> leaving(tab(from));
    QPointer<CustomTab> coming(tab(to));
    const QColor orange(kUnselected);
    const QColor amber(kSelected);
    // Mixes each channel in a straight line: from red 1.0 to red 0.5 at t = 0.5 gives 1.0 + (0.5 -
    // 1.0) * 0.5 = 0.75.
    const auto mix = [](const QColor& a, const QColor& b, double t) {
        return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t),
                                float(a.greenF() + (b.greenF() - a.greenF()) * t),
                                float(a.blueF() + (b.blueF() - a.blueF()) * t));
    };
    const auto apply = [leaving, coming, orange, amber, mix](double t) {
        if (leaving) leaving->setFill(mix(amber, orange, t));
        if (coming) coming->setFill(mix(orange, amber, t));
    };
    // The rebuild has already painted both tabs in their final colours. This puts the old colours
    // back at once, so the fade starts from what the user saw before.
    apply(0);
    connect(_fade, &QVariantAnimation::valueChanged, this,
            [apply](const QVariant& v) { apply(v.toDouble()); });
    connect(_fade, &QVariantAnimation::finished, this, [apply] { apply(1); });
    _fade->start();
}

// `from` has to be measured before the rebuild, and this call has to come after it, as _content
// must hold the new panel.
void CustomerTabView::_animateHeight(int from) {
    // The shown panel grows or shrinks from the height it had to its new one.
    auto* panel = _content->findChild<QWidget*>(QStringLiteral("panel_%1").arg(_index));
    // A height of 0 is what _shownPanelHeight() gives when there was no panel to measure; the new
    // panel then appears at full size without an animation.
    if (!panel || from <= 0) return;
    // The new panel has not been laid out yet, so its height() means nothing here and the size
    // hint stands in for it.
    const int to = panel->sizeHint().height();
    if (to == from) return;
    _resize->stop();
    // Frees the animation from the panel of the previous run, which a rebuild has replaced.
    _resize->disconnect(this);
    QPointer<QWidget> target(panel);
    connect(_resize, &QVariantAnimation::valueChanged, this, [target](const QVariant& h) {
        if (target) target->setFixedHeight(h.toInt());
    });
    connect(_resize, &QVariantAnimation::finished, this, [target] {
        // setFixedHeight() pins both the minimum and the maximum. Both are released at the end, or
        // the panel could no longer change height when its text wraps differently.
        if (target) target->setMaximumHeight(QWIDGETSIZE_MAX), target->setMinimumHeight(0);
    });
    // Pins the old height before the first step, so the panel does not flash at its full size.
    // Opening a row may thus run from 300 to 420 pixels, closing it from 420 back to 300.
    panel->setFixedHeight(from);
    _resize->setStartValue(from);
    _resize->setEndValue(to);
    _resize->start();
}

// Replaces the data only: the chosen tab, the opened row and the show-all flags carry over to the
// new order info.
void CustomerTabView::setOrderInfo(std::optional<core::OrderInfo> orderInfo) {
    _orderInfo = std::move(orderInfo);
    _rebuild();
}

void CustomerTabView::setCurrentIndex(int index) {
    // Indexes run from 0 to 4, one for each title in tabTitles() and each panel in _body(); a new
    // tab needs all three changed together. Choosing the current tab again does nothing, so no
    // fade is started.
    if (index < 0 || index > 4 || index == _index) return;
    const int from = _index;
    // Set before the rebuild, because _body() reads it to mark the chosen tab and show its panel;
    // the former index is kept for the fade.
    _index = index;
    _rebuild();
    _animateFills(from, index);
}

QString CustomerTabView::formatMoney(double amount) { return summary::formatMoney(amount); }

// The position of a title here is the index of its tab, and has to match the order of the panels
// in _body().
QStringList CustomerTabView::tabTitles(bool vi) {
    return {summaryStrings(vi).summaryRecentOrders, summaryStrings(vi).summaryTopSkusBySales,
            summaryStrings(vi).summaryTopSkusByQuantity, QStringLiteral("Vouchers"),
            QStringLiteral("Vouchers SPA")};
}

// Builds the new content before taking the old one out, so that it can take over the same place in
// the layout.
void CustomerTabView::_rebuild() {
    QWidget* fresh = _body();
    if (_content) {
        // replaceWidget() hands back the old layout item, which the caller owns. Deleting it frees
        // the item but not the widget, which is dealt with next.
        delete _layout->replaceWidget(_content, fresh);
        // The old content lives on until the event loop deletes it. Hiding it now keeps it from
        // being drawn outside the layout in the meantime.
        _content->hide();
        _content->deleteLater();
    } else {
        _layout->addWidget(fresh);
        // Added once, with the first content; it stays below every later one and holds the tabs at
        // the top.
        _layout->addStretch(1);
    }
    _content = fresh;
}

// Builds all five panels from the current state each time and shows only the one at _index.
QWidget* CustomerTabView::_body() {
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("customerTabs"));
    frame->setStyleSheet(
        QStringLiteral("QFrame#customerTabs { background: %1; border-radius: %2px; }")
            .arg(kUnselected)
            .arg(int(_options.sx(10))));
    auto* v = new QVBoxLayout(frame);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);

    auto* tabs = new QHBoxLayout;
    tabs->setSpacing(0);
    const QStringList titles = tabTitles(_options.vietnamese);
    for (int i = 0; i < titles.size(); ++i) {
        auto* tab =
            new CustomTab(titles[i], i == _index, i == 0, i == titles.size() - 1, _options, frame);
        tab->setObjectName(QStringLiteral("tab_%1").arg(i));
        connect(tab, &QPushButton::clicked, this, [this, i] {
            // Rebuilt later so the button that was clicked is not deleted under its signal.
            QTimer::singleShot(0, this, [this, i] { setCurrentIndex(i); });
        });
        tabs->addWidget(tab, 1);
    }
    v->addLayout(tabs);

    const core::OrderInfo* info = _orderInfo ? &*_orderInfo : nullptr;
    // Turns an optional list into a pointer, null when it is missing. The pointers lead into
    // _orderInfo and are used only while the panels are built, so they need not survive a later
    // setOrderInfo().
    auto list = [](const auto& field) { return field ? &*field : nullptr; };
    QList<QWidget*> panels{
        _buildTabContent1(info ? list(info->lastThreeOrder) : nullptr),
        _buildTabContent(info ? list(info->top10SkuHighestSales) : nullptr, _showAllTopSales,
                         [this](bool on) { _showAllTopSales = on; }),
        _buildTabContent(info ? list(info->top5SkuHighestPurchase) : nullptr, _showAllTopQuantity,
                         [this](bool on) { _showAllTopQuantity = on; }),
        _buildVoucherContent(
            info ? list(info->vouchers) : nullptr, _showAllVouchers,
            [this](bool on) { _showAllVouchers = on; }, false),
        _buildVoucherContent(
            info ? list(info->vouchersSpa) : nullptr, _showAllSpaVouchers,
            [this](bool on) { _showAllSpaVouchers = on; }, true)};
    for (int i = 0; i < panels.size(); ++i) {
        // The panels are created without a parent. They get one before setVisible(), because a
        // parentless widget made visible would open as a window of its own, and setParent() hides
        // the widget it moves.
        panels[i]->setParent(frame);
        panels[i]->setObjectName(QStringLiteral("panel_%1").arg(i));
        panels[i]->setAttribute(Qt::WA_StyledBackground);
        panels[i]->setStyleSheet(QStringLiteral("#panel_%1 { background: white; }").arg(i));
        panels[i]->setVisible(i == _index);
        v->addWidget(panels[i]);
    }
    return frame;
}

// The label has no parent until the caller adds it to a layout. On the dashboard both the wording
// and the scaled bottom margin differ: 198 instead of 16.
QWidget* CustomerTabView::_noData() {
    const bool vi = _options.vietnamese;
    auto* box = new QLabel(_options.dashboard ? summaryStrings(vi).summaryNoData
                                              : summaryStrings(vi).summaryNoDataAtAll);
    box->setObjectName(QStringLiteral("noData"));
    box->setAlignment(Qt::AlignCenter);
    box->setStyleSheet(QStringLiteral("background: %1; color: grey; border-radius: 6px;"
                                      " padding: 10px; margin: 8px 8px %2px 8px;")
                           .arg(kLightGrey)
                           .arg(int(_options.sy(_options.dashboard ? 198 : 16))));
    return box;
}

// `count` is the length of the whole list, not the number of rows shown; otherwise the arrow would
// be missing from a shortened list. The returned widget has no parent yet, and the caller's layout
// takes it over.
QWidget* CustomerTabView::_footer(std::size_t count, bool showAll,
                                  std::function<void(bool)> setShowAll) {
    auto* arrow = new QToolButton;
    arrow->setObjectName(QStringLiteral("showAll"));
    arrow->setAutoRaise(true);
    arrow->setArrowType(showAll ? Qt::UpArrow : Qt::DownArrow);
    arrow->setFixedSize(int(_options.sx(28)), int(_options.sy(28)));
    if (count <= std::size_t(kRowLimit)) {
        // Keeps the footer's height without showing an arrow.
        auto* placeholder = new QWidget;
        placeholder->setObjectName(QStringLiteral("footerPlaceholder"));
        placeholder->setFixedSize(arrow->size());
        delete arrow;
        return placeholder;
    }
    // `showAll` is the value at build time. That is enough, since each click leads to a rebuild
    // that makes a new arrow with the new value.
    connect(arrow, &QToolButton::clicked, this, [this, showAll, setShowAll] {
        setShowAll(!showAll);
        QTimer::singleShot(0, this, [this] {
            const int from = _shownPanelHeight();
            _rebuild();
            _animateHeight(from);
        });
    });
    return arrow;
}

// Keeps at most one position open, shared by the order and voucher panels: with 2 open, a click on
// 2 closes it, and a click on 5 closes 2 and opens 5. The old height is read in the timer just
// before the rebuild, while the old panel is still there.
void CustomerTabView::_toggleRow(int position) {
    _expandedRow = _expandedRow == position ? std::nullopt : std::optional<int>(position);
    QTimer::singleShot(0, this, [this] {
        const int from = _shownPanelHeight();
        _rebuild();
        _animateHeight(from);
    });
}

// Reads the real height, not the size hint, so a click during a running resize continues from the
// height reached so far.
int CustomerTabView::_shownPanelHeight() const {
    auto* panel =
        _content ? _content->findChild<QWidget*>(QStringLiteral("panel_%1").arg(_index)) : nullptr;
    return panel ? panel->height() : 0;
}

// Shows every order it is given, without a row limit or an arrow. A missing list and an empty one
// both show the no-data box.
QWidget* CustomerTabView::_buildTabContent1(const std::vector<core::LastThreeOrder>* list) {
    const bool vi = _options.vietnamese;
    const bool dash = _options.dashboard;
    auto* panel = new QWidget;
    auto* v = new QVBoxLayout(panel);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    if (!list || list->empty()) {
        v->addWidget(_noData());
    } else {
        v->addWidget(
            row({cell(summaryStrings(vi).summaryOrderCode, true, panel, 2),
                 cell(dash ? summaryStrings(vi).summaryTotalAmount
                           : summaryStrings(vi).summaryTotalAmountLabel,
                      true, panel, 2),
                 cell(dash ? summaryStrings(vi).summaryDate : summaryStrings(vi).summaryDateLabel,
                      true, panel, 2),
                 cell(summaryStrings(vi).summaryStaffInCharge, true, panel, 2)},
                {3, 3, 2, 2}, panel));
        v->addWidget(divider(panel));
        for (int p = 0; p < int(list->size()); ++p) {
            const core::LastThreeOrder& order = (*list)[std::size_t(p)];
            auto* button = new QPushButton(panel);
            button->setObjectName(QStringLiteral("order_%1").arg(p));
            button->setFlat(true);
            button->setCursor(Qt::PointingHandCursor);
            button->setStyleSheet(
                QStringLiteral("QPushButton { border: none; text-align: left; }"));
            auto* inner = row(
                {cell(order.receiptId, false, panel),
                 cell(formatMoney(double(order.totalAmount)) + summaryStrings(vi).summaryDongSuffix,
                      false, panel),
                 cell(order.orderDate, false, panel), cell(order.createdBy, false, panel)},
                {3, 3, 2, 2}, button);
            // Lets clicks on the cells reach the button beneath them, so the whole row can be
            // clicked.
            inner->setAttribute(Qt::WA_TransparentForMouseEvents);
            auto* bl = new QVBoxLayout(button);
            bl->setContentsMargins(0, 0, 0, 0);
            bl->addWidget(inner);
            // A push button takes its size hint from its own text and icon and not from a layout
            // inside it; without this the row would be squeezed and its cells cut off.
            button->setMinimumHeight(inner->sizeHint().height());
            // Captures the position, not the order, because the order behind the reference can be
            // replaced before the click.
            connect(button, &QPushButton::clicked, this, [this, p] { _toggleRow(p); });
            v->addWidget(button);
            v->addWidget(divider(panel));
            if (_expandedRow != p) continue;
            auto* block = new QWidget(panel);
            block->setObjectName(QStringLiteral("openedOrder"));
            block->setAttribute(Qt::WA_StyledBackground);
            block->setStyleSheet(
                QStringLiteral("#openedOrder { background: %1; }").arg(kLightGrey));
            auto* bv = new QVBoxLayout(block);
            bv->setContentsMargins(8, 4, 8, 4);
            bv->setSpacing(0);
            bv->addWidget(row({cell(summaryStrings(vi).summaryProductCode, true, block),
                               cell(summaryStrings(vi).summaryProductName, true, block)},
                              {4, 6}, block));
            if (dash) bv->addWidget(divider(block));
            for (const core::LastThreeOrderItem& item : order.items) {
                bv->addWidget(divider(block));
                bv->addWidget(row({cell(item.gcode, false, block), cell(item.name, false, block)},
                                  {4, 6}, block));
            }
            v->addWidget(block);
        }
    }
    // Takes the space the arrow has in the other tabs, so the panels end with the same gap.
    auto* placeholder = new QWidget(panel);
    placeholder->setObjectName(QStringLiteral("footerPlaceholder"));
    placeholder->setFixedSize(int(_options.sx(28)), int(_options.sy(28)));
    v->addWidget(placeholder, 0, Qt::AlignHCenter);
    return panel;
}

// Serves both product tabs; `setShowAll` writes the flag that belongs to the tab it was built for.
QWidget* CustomerTabView::_buildTabContent(const std::vector<core::SkuSales>* list, bool showAll,
                                           std::function<void(bool)> setShowAll) {
    const bool vi = _options.vietnamese;
    auto* panel = new QWidget;
    auto* v = new QVBoxLayout(panel);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    const std::size_t count = list ? list->size() : 0;
    if (count == 0) {
        v->addWidget(_noData());
    } else {
        v->addWidget(row({cell(summaryStrings(vi).summaryProductCode, true, panel),
                          cell(summaryStrings(vi).summaryProductName, true, panel)},
                         {4, 6}, panel));
        v->addWidget(divider(panel));
        // With 25 products this gives 10 rows while collapsed and 25 when `showAll` is set; with 7
        // it gives 7 either way.
        const std::size_t shown = showAll ? count : std::min<std::size_t>(count, kRowLimit);
        for (std::size_t i = 0; i < shown; ++i) {
            const core::SkuSales& sku = (*list)[i];
            auto* r = row({cell(sku.gCode, true, panel), cell(sku.itemName, false, panel)}, {4, 6},
                          panel);
            r->setObjectName(QStringLiteral("skuRow"));
            v->addWidget(r);
            v->addWidget(divider(panel));
        }
    }
    v->addWidget(_footer(count, showAll, std::move(setShowAll)), 0, Qt::AlignHCenter);
    return panel;
}

// Serves both voucher tabs. `spa` affects nothing but the currency text, and that only on the
// dashboard.
QWidget* CustomerTabView::_buildVoucherContent(const std::vector<core::Voucher>* list, bool showAll,
                                               std::function<void(bool)> setShowAll, bool spa) {
    const bool vi = _options.vietnamese;
    auto* panel = new QWidget;
    auto* v = new QVBoxLayout(panel);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    const std::size_t count = list ? list->size() : 0;
    if (count == 0) {
        v->addWidget(_noData());
    } else {
        auto* status = cell(summaryStrings(vi).summaryStatus, true, panel);
        status->setAlignment(Qt::AlignCenter);
        v->addWidget(row({cell(summaryStrings(vi).summaryVoucherName, true, panel), status,
                          cell(summaryStrings(vi).summaryValue, true, panel)},
                         {1, 1, 1}, panel));
        v->addWidget(divider(panel));
        const QString currency = spa && _options.dashboard ? summaryStrings(vi).summaryDong
                                                           : summaryStrings(vi).summaryDongSuffix;
        const std::size_t shown = showAll ? count : std::min<std::size_t>(count, kRowLimit);
        for (std::size_t i = 0; i < shown; ++i) {
            const core::Voucher& voucher = (*list)[i];
            const int p = int(i);
            auto* name = new QPushButton(voucher.name, panel);
            name->setObjectName(QStringLiteral("voucher_%1").arg(p));
            name->setFlat(true);
            name->setCursor(Qt::PointingHandCursor);
            name->setToolTip(summary::plainToolTip(voucher.name));
            // The name gives up its own width so that a long one cannot stretch its column; the
            // tooltip is made from the full name.
            name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            name->setStyleSheet(
                QStringLiteral("QPushButton { border: none; text-align: left;"
                               " background: transparent; }"));
            connect(name, &QPushButton::clicked, this, [this, p] { _toggleRow(p); });
            // A value that is not a decimal number is shown as the server sent it.
            QString value;
            // A blank value leaves its cell empty, with no currency after it.
            if (!voucher.value.trimmed().isEmpty()) {
                bool ok = false;
                const double amount = voucher.value.trimmed().toDouble(&ok);
                // " 50000 " is formatted as money with the currency added, while "10%" does not
                // parse and stays as it is. "nan" does parse as a double, which is why isfinite()
                // is tested too.
                value =
                    ok && std::isfinite(amount) ? formatMoney(amount) + currency : voucher.value;
            }
            auto* valueCell = cell(value, false, panel);
            valueCell->setObjectName(QStringLiteral("voucherValue"));
            valueCell->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            v->addWidget(
                row({name, cell(voucher.status, false, panel, 2), valueCell}, {1, 1, 1}, panel));
            v->addWidget(divider(panel));
            // An opened voucher beyond the row limit is not built while the list is collapsed, but
            // _expandedRow keeps its position, so it shows opened again once the whole list is
            // displayed.
            if (_expandedRow != p) continue;
            auto* block = new QWidget(panel);
            block->setObjectName(QStringLiteral("openedVoucher"));
            block->setAttribute(Qt::WA_StyledBackground);
            block->setStyleSheet(
                QStringLiteral("#openedVoucher { background: %1; } QLabel { color: %2; }")
                    .arg(kLightGrey, QColor::fromRgba(colors::midGrey).name()));
            auto* grid = new QGridLayout(block);
            grid->setContentsMargins(12, 4, 12, 4);
            const QList<std::pair<const char*, QString>> lines{
                {"Start date", voucher.statusDate}, {"End date", voucher.endDate},
                {"Status", voucher.status},         {"Used in store", voucher.usedInStore},
                {"Receipt No", voucher.receiptNo},  {"Use date", voucher.usedDate}};
            // The position in `lines` is the grid row, with the label in column 0 and its value on
            // the right in column 1.
            for (int l = 0; l < lines.size(); ++l) {
                grid->addWidget(cell(QString::fromLatin1(lines[l].first), false, block), l, 0);
                auto* right = cell(lines[l].second, false, block);
                right->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
                grid->addWidget(right, l, 1);
            }
            v->addWidget(block);
        }
    }
    // With no vouchers the count is 0 and the footer is only a spacer.
    v->addWidget(_footer(count, showAll, std::move(setShowAll)), 0, Qt::AlignHCenter);
    return panel;
}

}  // namespace user_interface

#include "moc_customer_tab_view.cpp"
