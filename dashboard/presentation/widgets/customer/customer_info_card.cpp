/*
 * Paints a customer record as a card whose height follows its content. layoutOf stacks the parts
 * from top to bottom, and sizeHint, _paintRecord and partAt each call it again, so they agree as
 * long as they get the same record and row width. An empty rectangle marks an absent part, which
 * the painter skips. Spacing changes belong in layoutOf, with the divider offsets in _paintRecord
 * kept in step.
 */
#include "dashboard/presentation/widgets/customer/customer_info_card.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QPainter>

#include "user_interface/presentation/localization/dashboard_strings.h"
#include "user_interface/utils/color.h"
#include "user_interface/utils/fonts.h"
#include "user_interface/utils/paint.h"

namespace dashboard {

namespace {
namespace colors = user_interface::colors;
using Strings = user_interface::LocalizationFacade<user_interface::DashboardStrings>;

const QString kMore = QStringLiteral("\u2022\u2022\u2022");
const QString kPinIcon = QStringLiteral("assets/icons/solar_broken_line_icons/checkin.png");
// Used both to measure the address in layoutOf and to draw it; different flags would wrap the text
// differently from the box reserved for it.
constexpr int kAddressFlags = Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop;
}  // namespace

// Looks at the front note alone: if its content is empty, the card has no note block even when
// later notes have text.
QString firstNoteOf(const core::Customer& customer) {
    return customer.noteSummary.empty() ? QString() : customer.noteSummary.front().content;
}

CustomerInfoCard::CustomerInfoCard(QObject* parent)
    : RecordRowDelegate(user_interface::Scale::current(), parent) {}

QFont CustomerInfoCard::_nameFont() const { return user_interface::interFont(_y(16), 600); }
QFont CustomerInfoCard::_textFont() const { return user_interface::interFont(_y(14)); }
QFont CustomerInfoCard::_titleFont() const { return user_interface::interFont(_y(14), 600); }
int CustomerInfoCard::_lineHeight() const { return QFontMetrics(_textFont()).height() + _y(6); }

// Reads the row's left, top and width but not its height, so sizeHint can pass a height of 0. If
// _x and _y returned their arguments and the name font were 20 high, a card with just a name would
// go: y starts at 24, the name is 24 high and ends at 47, y becomes 58, then 74 with the bottom
// padding. The card is 66 high and the row 82.
CustomerCardLayout CustomerInfoCard::layoutOf(const core::Customer& c, const QRect& row) const {
    CustomerCardLayout l;
    const int margin = _x(12);
    const int pad = _x(16);
    const int gap = _y(10);
    const int line = _lineHeight();
    const int left = row.left() + margin + pad;
    const int width = std::max(40, row.width() - 2 * (margin + pad));
    int y = row.top() + _y(8) + pad;
    l.name = QRect(left, y, width, QFontMetrics(_nameFont()).height() + _y(4));
    // QRect::bottom() is top + height - 1, hence the + 1 wherever y moves past a part.
    y = l.name.bottom() + gap + 1;  // the divider under the name
    if (!c.phone.empty() || !c.displayAddress.isEmpty()) {
        y += gap;
        if (!c.phone.empty()) {
            l.phone = QRect(left, y, width, line);
            y = l.phone.bottom() + 1;
        }
        if (!c.displayAddress.isEmpty()) {
            // Wrapped at the width left beside the pin's _x(22) column, with a height too large to
            // limit it. The _y(6) added below makes room for the _y(3) the painter leaves above
            // the text.
            const QRect text = user_interface::cachedTextBounds(
                _textFont(), QRect(0, 0, width - _x(22), 100000), kAddressFlags, c.displayAddress);
            l.address = QRect(left, y, width, std::max(line, text.height() + _y(6)));
            y = l.address.bottom() + 1;
        }
    }
    if (!c.historySummary.empty()) {
        // A gap, one pixel for the divider and another gap; drawBlock finds that pixel again as
        // block.top() - _y(10) - 1.
        y += gap + 1 + gap;
        l.history = QRect(left, y, width, 2 * line);
        y = l.history.bottom() + 1;
    }
    if (!firstNoteOf(c).isEmpty()) {
        y += gap + 1 + gap;
        l.note = QRect(left, y, width, 2 * line);
        y = l.note.bottom() + 1;
    }
    y += pad;
    l.card = QRect(row.left() + margin, row.top() + _y(8), row.width() - 2 * margin,
                   y - row.top() - _y(8));
    l.height = l.card.height() + 2 * _y(8);
    return l;
}

// The point must be in the same coordinates as the row. History and note become parts of their own
// from two entries on, the same test that draws the dots; with one entry the tap counts as the
// card. Absent parts have null rectangles, which contain no point.
CustomerCardPart CustomerInfoCard::partAt(const core::Customer& c, const QRect& row,
                                          const QPoint& at) const {
    if (isPicking) return CustomerCardPart::card;
    const CustomerCardLayout l = layoutOf(c, row);
    if (l.phone.contains(at)) return CustomerCardPart::phone;
    if (l.history.contains(at) && c.historySummary.size() >= 2) return CustomerCardPart::history;
    if (l.note.contains(at) && c.noteSummary.size() >= 2) return CustomerCardPart::note;
    return CustomerCardPart::card;
}

QSize CustomerInfoCard::sizeHint(const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
    const core::Customer* record = _recordAt(index);
    if (!record) return PaintedRowDelegate::sizeHint(option, index);
    // The height depends on how the address wraps, so a width is needed even when the option
    // carries no rectangle; the viewport's width stands in.
    int width = option.rect.width();
    if (width <= 0)
        if (const auto* view = qobject_cast<const QAbstractItemView*>(option.widget))
            width = view->viewport()->width();
    const CustomerCardLayout l = layoutOf(*record, QRect(0, 0, width, 0));
    return QSize(width, l.height);
}

void CustomerInfoCard::_paintRecord(QPainter* p, const QRect& rect, const core::Customer& c,
                                    const QModelIndex&) const {
    const auto& s = Strings::of(parent());
    const CustomerCardLayout l = layoutOf(c, rect);
    // The matching restore() undoes the pen, font and render hint, as the view uses the same
    // painter for its other rows.
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    // The soft shadow, then the card.
    const double radius = _y(32) > l.card.height() / 2.0 ? l.card.height() / 2.0 : _y(32);
    user_interface::paintRoundedBox(*p, l.card.adjusted(-_y(2), -_y(1), _y(2), _y(3)), radius,
                                    user_interface::withOpacity(colors::black, 0.04), true);
    _paintCard(p, l.card, QColor(colors::white), radius);

    const QColor divider = user_interface::withOpacity(colors::black, 0.08);
    const auto drawDivider = [&](int y) {
        p->fillRect(QRect(l.name.left(), y, l.name.width(), std::max(1, _y(1))), divider);
    };
    _paintLine(p, l.name, c.name, _nameFont(), Qt::black);
    drawDivider(l.name.bottom() + _y(10));
    const int icon = _x(22);
    if (!l.phone.isEmpty()) {
        QFont link = _textFont();
        link.setUnderline(true);
        link.setItalic(true);
        p->setPen(QColor(colors::brand));
        p->setFont(user_interface::interFont(_y(14), 600));
        user_interface::drawCachedText(*p,
                                       QRect(l.phone.left(), l.phone.top(), icon, l.phone.height()),
                                       Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("\u260E"));
        // With no maskPhone set, the number is drawn as the record gives it.
        const QString shown = maskPhone ? maskPhone(c.firstPhone()) : c.firstPhone();
        _paintLine(p, l.phone.adjusted(icon, 0, 0, 0), shown, link, Qt::black);
    }
    if (!l.address.isEmpty()) {
        // A location pin (the text glyph it replaced drew as a striped box in the fallback
        // font).
        const double pin = std::min<double>(_y(16), _lineHeight());
        const QPixmap mark = user_interface::assetPixmap(
            kPinIcon, QSizeF(pin, pin), QColor(colors::brand), p->device()->devicePixelRatioF());
        p->drawPixmap(
            QRectF(l.address.left(), l.address.top() + (_lineHeight() - pin) / 2.0, pin, pin), mark,
            QRectF(mark.rect()));
        p->setPen(Qt::black);
        p->setFont(_textFont());
        user_interface::drawCachedText(*p, l.address.adjusted(icon, _y(3), 0, 0), kAddressFlags,
                                       c.displayAddress);
    }
    const auto drawBlock = [&](const QRect& block, const QString& title, const QString& first,
                               bool more) {
        drawDivider(block.top() - _y(10) - 1);
        const int line = _lineHeight();
        const QRect head(block.left(), block.top(), block.width(), line);
        _paintLine(p, head, title, _titleFont(), Qt::black);
        if (more)
            _paintLine(p, head, kMore, _titleFont(), Qt::black, Qt::AlignRight | Qt::AlignVCenter);
        _paintLine(p, QRect(block.left(), block.top() + line, block.width(), line), first,
                   _textFont(), Qt::black);
    };
    if (!l.history.isEmpty())
        drawBlock(l.history, s.historySummary, c.historySummary.front(),
                  c.historySummary.size() >= 2);
    if (!l.note.isEmpty()) drawBlock(l.note, s.note, firstNoteOf(c), c.noteSummary.size() >= 2);
    p->restore();
}

}  // namespace dashboard

#include "moc_customer_info_card.cpp"
