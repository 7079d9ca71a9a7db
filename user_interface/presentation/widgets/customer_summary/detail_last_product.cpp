/*
 * Shows a customer's latest order as a panel with a summary block and a table of lines, or a
 * notice when there is no order. Nothing is updated in place: new data and clicks on the arrow
 * both lead to _rebuild(), which lets _body() build a fresh widget tree from _orderInfo, _options
 * and _unfolded and swaps it for the old one. A click first passes through _toggle(), which flips
 * _unfolded, defers the rebuild to the event loop and then animates the rows box from its old
 * height to the new one.
 */
#include "user_interface//presentation/widgets/customer_summary/detail_last_product.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "user_interface/style/style.h"
#include "user_interface/utils/color.h"

namespace user_interface {

using summary::cell;
using summary::divider;
using summary::formatMoney;
using summary::summaryStrings;

namespace {

// QColor::name() gives the #rrggbb form, so an alpha part in the constant is dropped and the
// colour is drawn opaque.
QString colorName(QRgb c) { return QColor::fromRgba(c).name(); }

// Plain text format keeps order data such as a staff name from being read as markup. Wrapping is
// on by default; the amounts switch it off again so that a figure stays on one line.
QLabel* textLabel(const QString& text, const QString& style, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setWordWrap(true);
    if (!style.isEmpty()) label->setStyleSheet(style);
    return label;
}

}  // namespace

// _rebuild() comes last because it reads _options and _orderInfo and adds to _layout. The one
// animation object is reused for every fold and unfold, so its duration and easing are set here
// once.
DetailLastProduct::DetailLastProduct(std::optional<core::OrderInfo> orderInfo,
                                     CustomerTabOptions options, QWidget* parent)
    : QWidget(parent),
      _orderInfo(std::move(orderInfo)),
      _options(std::move(options)),
      _resize(new QVariantAnimation(this)) {
    setObjectName(QStringLiteral("DetailLastProduct"));
    _layout = new QVBoxLayout(this);
    _layout->setContentsMargins(0, 0, 0, 0);
    _resize->setDuration(animationMs);
    _resize->setEasingCurve(QEasingCurve::InOutCubic);
    _rebuild();
}

// Replaces the data before rebuilding, since the new tree is read from _orderInfo. An animation
// still running on the old rows is not stopped here; its handlers watch their target through a
// QPointer and do nothing once it is gone.
void DetailLastProduct::setOrderInfo(std::optional<core::OrderInfo> orderInfo) {
    _orderInfo = std::move(orderInfo);
    _rebuild();
}

// Adds the line values as they stand, without multiplying by quantity. An order without lines
// gives 0.
double DetailLastProduct::amountBeforeDiscount(const core::LastThreeOrder& order) {
    double sum = 0;
    for (const auto& item : order.items) sum += double(item.amountBeforeDiscount);
    return sum;
}

double DetailLastProduct::discount(const core::LastThreeOrder& order) {
    double sum = 0;
    for (const auto& item : order.items) sum += double(item.totalDiscount);
    return sum;
}

// Takes the first entry as the latest order; the list is not sorted here, so this relies on the
// order it arrives in. Returns null when the order picture or its list is absent, or the list is
// empty. The pointer leads into _orderInfo and must not be kept past the next setOrderInfo().
const core::LastThreeOrder* DetailLastProduct::_latest() const {
    if (!_orderInfo || !_orderInfo->lastThreeOrder || _orderInfo->lastThreeOrder->empty())
        return nullptr;
    return &_orderInfo->lastThreeOrder->front();
}

void DetailLastProduct::_rebuild() {
    QWidget* fresh = _body();
    if (_content) {
        // replaceWidget() hands back the layout item of the old widget, which the caller then
        // owns. Deleting that item frees the item alone; the widget itself is still a child of
        // this one and is dealt with below.
        delete _layout->replaceWidget(_content, fresh);
        // Deferred deletion leaves the old tree alive until the event loop runs, so it is hidden
        // at once to keep it from showing together with the new one.
        _content->hide();
        _content->deleteLater();
    } else {
        _layout->addWidget(fresh);
    }
    _content = fresh;
}

// The caller puts the returned panel into the layout. Without an order it returns early, so the
// tree then holds no "lineRows" box and no arrow.
QWidget* DetailLastProduct::_body() {
    const bool vi = _options.vietnamese;
    const bool dash = _options.dashboard;
    auto* panel = summary::orangePanel(QStringLiteral("latestOrder"), _options, this);
    auto* v = new QVBoxLayout(panel);
    const int pad = int(_options.sx(10));
    v->setContentsMargins(pad, pad, pad, pad);
    v->setSpacing(int(_options.sy(8)));
    auto* heading = textLabel(dash ? summaryStrings(vi).summaryLatestOrderDetails
                                   : summaryStrings(vi).summaryLatestOrderDetailsHeading,
                              QStringLiteral("color: white; font-weight: bold; font-size: %1px;")
                                  .arg(int(_options.sy(15))),
                              panel);
    heading->setObjectName(QStringLiteral("latestOrderHeading"));
    v->addWidget(heading);

    const core::LastThreeOrder* order = _latest();
    if (!order) {
        auto* box = textLabel(
            dash ? summaryStrings(vi).summaryNoData : summaryStrings(vi).summaryNoDataAtAll,
            QStringLiteral("background: %1; color: grey; border-radius: 6px;"
                           " padding: 10px;")
                .arg(colorName(colors::shadow)),
            panel);
        box->setObjectName(QStringLiteral("noOrder"));
        box->setAlignment(Qt::AlignCenter);
        v->addWidget(box);
        return panel;
    }
    v->addWidget(_buildSummary(*order, panel));
    v->addWidget(_buildLines(*order, panel));
    return panel;
}

QWidget* DetailLastProduct::_buildSummary(const core::LastThreeOrder& order, QWidget* parent) {
    const bool vi = _options.vietnamese;
    const QString red = colorName(colors::deepRed);
    auto* block = new QWidget(parent);
    block->setObjectName(QStringLiteral("orderSummary"));
    // Makes a plain QWidget paint the background from its style sheet. The sheet selects by object
    // name, so the white fill and rounded corners do not spread to the labels inside.
    block->setAttribute(Qt::WA_StyledBackground);
    block->setStyleSheet(QStringLiteral("#orderSummary { background: white; border-radius: %1px; }")
                             .arg(int(_options.sx(8))));
    auto* v = new QVBoxLayout(block);
    const int pad = int(_options.sx(10));
    v->setContentsMargins(pad, pad, pad, pad);
    v->setSpacing(int(_options.sy(6)));
    auto* date = textLabel(summaryStrings(vi).summaryDate + QStringLiteral(": ") + order.orderDate,
                           QStringLiteral("color: %1; font-weight: bold;").arg(red), block);
    date->setObjectName(QStringLiteral("orderDate"));
    v->addWidget(date);

    // The three amounts stand beside a dark-red bar.
    auto* barred = new QWidget(block);
    auto* h = new QHBoxLayout(barred);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(int(_options.sx(8)));
    auto* bar = new QWidget(barred);
    bar->setObjectName(QStringLiteral("orderBar"));
    bar->setAttribute(Qt::WA_StyledBackground);
    // Keeps the bar at least 2 pixels wide when a small scale would shrink it to 1 or 0.
    bar->setFixedWidth(std::max(2, int(_options.sx(3))));
    bar->setStyleSheet(QStringLiteral("#orderBar { background: %1; }").arg(red));
    h->addWidget(bar);
    auto* rows = new QGridLayout;
    rows->setHorizontalSpacing(int(_options.sx(4)));
    rows->setVerticalSpacing(int(_options.sy(4)));
    h->addLayout(rows, 1);
    v->addWidget(barred);

    // Makes the caption for one grid row, with barred as its parent like the values beside it.
    const auto label = [&](const QString& text) {
        return textLabel(text + QStringLiteral(": "), QStringLiteral("font-weight: bold;"), barred);
    };
    const double before = amountBeforeDiscount(order);
    auto* amounts = new QHBoxLayout;
    amounts->setSpacing(int(_options.sx(6)));
    // The comparison is exact. Lines summing to 500000 against a total of 450000 show a struck
    // 500.000 before 450.000; when both are 500000 the struck label is left out.
    if (before != double(order.totalAmount)) {
        auto* struck = textLabel(formatMoney(before) + summaryStrings(vi).summaryDong,
                                 QStringLiteral("color: grey;"), barred);
        struck->setObjectName(QStringLiteral("amountBeforeDiscount"));
        // The strike is set through the font, while the label's style sheet gives just the colour.
        QFont f = struck->font();
        f.setStrikeOut(true);
        struck->setFont(f);
        struck->setWordWrap(false);
        amounts->addWidget(struck);
    }
    auto* total = textLabel(formatMoney(double(order.totalAmount)) + summaryStrings(vi).summaryDong,
                            {}, barred);
    total->setObjectName(QStringLiteral("totalAmount"));
    total->setWordWrap(false);
    amounts->addWidget(total);
    // Takes up the spare width so that both amounts stay together at the left.
    amounts->addStretch(1);
    rows->addWidget(label(summaryStrings(vi).summaryTotalAmount), 0, 0);
    rows->addLayout(amounts, 0, 1);
    auto* off =
        textLabel(formatMoney(discount(order)) + summaryStrings(vi).summaryDong, {}, barred);
    off->setObjectName(QStringLiteral("discount"));
    rows->addWidget(label(summaryStrings(vi).summaryDiscount), 1, 0);
    rows->addWidget(off, 1, 1);
    auto* staff = textLabel(order.createdBy, {}, barred);
    staff->setObjectName(QStringLiteral("staff"));
    rows->addWidget(label(summaryStrings(vi).summaryStaffInCharge), 2, 0);
    rows->addWidget(staff, 2, 1);
    // Gives the spare width to the value column, leaving the captions as narrow as their text.
    rows->setColumnStretch(1, 1);
    return block;
}

QWidget* DetailLastProduct::_buildLines(const core::LastThreeOrder& order, QWidget* parent) {
    const bool vi = _options.vietnamese;
    const QString red = colorName(colors::deepRed);
    auto* panel = new QWidget(parent);
    panel->setObjectName(QStringLiteral("orderLines"));
    panel->setAttribute(Qt::WA_StyledBackground);
    panel->setStyleSheet(QStringLiteral("#orderLines { background: white; border-radius: %1px; }")
                             .arg(int(_options.sx(8))));
    auto* v = new QVBoxLayout(panel);
    v->setContentsMargins(0, int(_options.sy(4)), 0, 0);
    v->setSpacing(0);
    // Shares of the row width for code, name, quantity and amount: the name gets 5 parts of 14.
    // Header and rows must use the same list, because each row is a separate layout and nothing
    // else lines their columns up.
    const QList<int> widths{3, 5, 3, 3};
    // The headings wrap rather than being cut on a narrow window.
    auto* quantityHead = cell(summaryStrings(vi).summaryQuantity, true, panel, 2);
    quantityHead->setAlignment(Qt::AlignCenter);
    auto* header =
        summary::row({cell(summaryStrings(vi).summaryProductCodeShort, true, panel, 2),
                      cell(summaryStrings(vi).summaryProductNameShort, true, panel, 2),
                      quantityHead, cell(summaryStrings(vi).summaryTotalPrice, true, panel, 2)},
                     widths, panel);
    // Colours the header's labels from their parent; their own sheets set the weight alone, so
    // bold and red combine.
    header->setStyleSheet(QStringLiteral("QLabel { color: %1; }").arg(red));
    v->addWidget(header);
    v->addWidget(divider(panel));

    // The rows live in a box of their own so that its height change can be animated.
    auto* table = new QWidget(panel);
    table->setObjectName(QStringLiteral("lineRows"));
    auto* tv = new QVBoxLayout(table);
    tv->setContentsMargins(0, 0, 0, 0);
    tv->setSpacing(0);
    const std::size_t count = order.items.size();
    const bool foldable = count > std::size_t(foldedLines);
    // Five lines show 3 when folded and 5 when unfolded. With three or fewer, all are shown and
    // _unfolded has no effect, which matters because the flag outlives a change of order.
    const std::size_t shown = foldable && !_unfolded ? std::size_t(foldedLines) : count;
    for (std::size_t i = 0; i < shown; ++i) {
        const core::LastThreeOrderItem& item = order.items[i];
        auto* quantity = cell(QString::number(item.quantity), false, table);
        quantity->setAlignment(Qt::AlignCenter);
        auto* amount = cell(
            formatMoney(double(item.amountAfterDiscount)) + summaryStrings(vi).summaryDongSuffix,
            false, table);
        amount->setObjectName(QStringLiteral("lineAmount"));
        // A long name may take three lines before it is elided, while the other cells of the row
        // stay on one line.
        auto* name = new summary::ClampedText(item.name, 3, table);
        auto* r =
            summary::row({cell(item.gcode, true, table), name, quantity, amount}, widths, table);
        r->setObjectName(QStringLiteral("lineRow"));
        tv->addWidget(r);
        tv->addWidget(divider(table));
    }
    v->addWidget(table);

    auto* arrow = new QToolButton(panel);
    arrow->setObjectName(QStringLiteral("unfold"));
    arrow->setAutoRaise(true);
    arrow->setArrowType(_unfolded ? Qt::UpArrow : Qt::DownArrow);
    arrow->setFixedSize(int(_options.sx(28)), int(_options.sy(28)));
    if (foldable) {
        connect(arrow, &QToolButton::clicked, this, [this] { _toggle(); });
        v->addWidget(arrow, 0, Qt::AlignHCenter);
    } else {
        // Keeps the footer's height without an arrow, with a little room below.
        auto* placeholder = new QWidget(panel);
        placeholder->setObjectName(QStringLiteral("unfoldPlaceholder"));
        // Copies the arrow's size, so this has to happen before the arrow is deleted.
        placeholder->setFixedSize(arrow->size());
        delete arrow;
        v->addWidget(placeholder, 0, Qt::AlignHCenter);
        v->addSpacing(int(_options.sy(8)));
    }
    return panel;
}

// Measures the rows before the flag changes and the tree is replaced, as the old height is the
// animation's starting point. It is 0 when there is no rows box.
void DetailLastProduct::_toggle() {
    auto* before = _content ? _content->findChild<QWidget*>(QStringLiteral("lineRows")) : nullptr;
    const int from = before ? before->height() : 0;
    _unfolded = !_unfolded;
    // Rebuilt later so the arrow that was clicked is not deleted under its signal.
    QTimer::singleShot(0, this, [this, from] {
        _rebuild();
        // Searches the new _content rather than the whole widget, since the old tree, with a box
        // of the same name, may still be waiting for deletion.
        auto* rows = _content->findChild<QWidget*>(QStringLiteral("lineRows"));
        // Without an old height there is nothing to animate from, and the new rows simply take
        // their natural height.
        if (!rows || from <= 0) return;
        const int to = rows->sizeHint().height();
        _resize->stop();
        // Each toggle connects two new handlers, so the previous pair is removed first; otherwise
        // they would pile up on the shared animation.
        _resize->disconnect(this);
        // A rebuild during the animation deletes these rows. The QPointer then turns null and the
        // handlers skip them.
        QPointer<QWidget> target(rows);
        connect(_resize, &QVariantAnimation::valueChanged, this, [target](const QVariant& h) {
            if (target) target->setFixedHeight(h.toInt());
        });
        connect(_resize, &QVariantAnimation::finished, this, [target] {
            // Lifts the fixed height at the end, so the rows can grow or shrink again when the
            // names wrap differently at another width.
            if (target) target->setMaximumHeight(QWIDGETSIZE_MAX), target->setMinimumHeight(0);
        });
        // Holds the new rows at the old height before the first step, so the panel does not jump
        // to its final size and back.
        rows->setFixedHeight(from);
        _resize->setStartValue(from);
        _resize->setEndValue(to);
        _resize->start();
    });
}

}  // namespace user_interface

#include "moc_detail_last_product.cpp"
