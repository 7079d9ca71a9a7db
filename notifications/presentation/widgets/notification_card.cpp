/*
 * Measures and paints notification rows for a list view and handles left clicks on them. One
 * layout routine serves measuring, painting and link lookup, so a change to a font, padding or gap
 * must be made in both the height sum and the painting. Content is laid out as sanitized rich
 * text; the documents used for painting are kept and reused to find the link under a click, while
 * measured heights are kept apart. Both stores check content and font size at use, so an edited
 * text or a new text size needs no explicit clearing.
 */
#include "notifications/presentation/widgets/notification_card.h"

#include <QAbstractTextDocumentLayout>
#include <QDateTime>
#include <QMouseEvent>
#include <QPainter>

#include "foundation/html/html_sanitizer.h"
#include "foundation/launch/url_launcher.h"
#include "notifications/presentation/widgets/notification_rows.h"
#include "user_interface/style/style.h"
#include "user_interface/utils/color.h"
#include "user_interface/utils/fonts.h"
#include "user_interface/utils/paint.h"
#include "user_interface/utils/relative_builder.h"

namespace notifications {

namespace {

constexpr double kPad = 12;
constexpr double kIcon = 18;
// Rows measured before the view gave them a width.
constexpr int kDefaultWidth = 400;
// Heights kept at most (the holder keeps 10 000 notifications): past them the
// notifications seen long ago are measured anew when they come back.
constexpr qsizetype kKeptHeights = 20000;

// The current text size's scale, read at each use: the rows follow a change of it.
user_interface::Scale liveScale() {
    return {[](double v) { return user_interface::sx(v); },
            [](double v) { return user_interface::sy(v); }};
}

double contentFontSize() { return user_interface::sy(14); }

// The content as the row draws it, `width` wide.
std::unique_ptr<QTextDocument> laidOut(const QString& content, double width, double fontSize) {
    auto doc = std::make_unique<QTextDocument>();
    doc->setDefaultFont(user_interface::interFont(fontSize));
    // Without the default margin, the document's height and its coordinates match the content area
    // that _layout gives.
    doc->setDocumentMargin(0);
    // Set before the HTML: a default style sheet has no effect on content already in the document.
    doc->setDefaultStyleSheet(QStringLiteral("a{color:%1;}")
                                  .arg(user_interface::cssColor(user_interface::colors::brand)));
    // Outside content: only the safe subset is drawn, pictures are not fetched here.
    doc->setHtml(foundation::HtmlSanitizer::sanitizedHtml(content));
    // The floor of 40 keeps very narrow rows wrapping; QTextDocument takes a negative width as no
    // wrapping.
    doc->setTextWidth(std::max(40.0, width));
    return doc;
}

// Null for an invalid index or another kind of model, so callers check the result before using it.
const NotificationRows* rowsOf(const QModelIndex& index) {
    return dynamic_cast<const NotificationRows*>(index.model());
}

}  // namespace

NotificationCard::NotificationCard(QObject* parent) : RecordRowDelegate(liveScale(), parent) {}

// Takes seconds since the epoch and shows the local day: 86400 gives 02/01/1970 in UTC.
QString NotificationCard::dateText(qint64 createdAt) {
    return QDateTime::fromMSecsSinceEpoch(createdAt * 1000)
        .toLocalTime()
        .toString(QStringLiteral("dd/MM/yyyy"));
}

// The reference points into a kept entry, so use it at once: a later call may replace that entry.
QTextDocument& NotificationCard::_document(const core::Notification& n, double width) const {
    const QPair<qint64, int> key(n.id, int(width));
    const double fontSize = contentFontSize();
    if (Laid* laid = _documents.object(key);
        laid && laid->content == n.content && laid->fontSize == fontSize)
        return *laid->document;
    auto* laid = new Laid{n.content, fontSize, laidOut(n.content, width, fontSize)};
    _documents.insert(key, laid);
    return *laid->document;
}

// The content rectangle has height 0 because its height is known only after the text is laid out;
// callers add it. For a row 400 wide, w is 376, the icon starts at x 370 and the content is 350
// wide.
NotificationCard::Layout NotificationCard::_layout(const QRect& rect) const {
    Layout l;
    const double x = rect.x() + kPad;
    const double w = rect.width() - 2 * kPad;
    const double titleH =
        QFontMetricsF(user_interface::interFont(user_interface::sy(16), 600)).height();
    l.title = QRectF(x, rect.y() + kPad, w, titleH);
    l.send = QRectF(x + w - kIcon, l.title.bottom() + 4, kIcon, kIcon);
    l.content = QRectF(x, l.title.bottom() + 4, w - kIcon - 8, 0);
    return l;
}

int NotificationCard::_recordHeight(const core::Notification& n, int width) const {
    if (width <= 0) width = kDefaultWidth;
    const double fontSize = contentFontSize();
    // Emptied before the reference below is taken, since clearing would leave it dangling. An id
    // already known never triggers this.
    if (_heights.size() >= kKeptHeights && !_heights.contains(n.id)) _heights.clear();
    Heights& known = _heights[n.id];
    if (known.content != n.content || known.fontSize != fontSize) {
        known = Heights{n.content, fontSize};
    } else {
        // Two widths are kept, so a list switching between them does not measure again each time.
        for (int i = 0; i < 2; ++i)
            if (known.width[i] == width) return known.height[i];
    }
    const Layout l = _layout(QRect(0, 0, width, 0));
    // Measured on a document of its own: the ones kept for painting stay.
    const auto doc = laidOut(n.content, l.content.width(), fontSize);
    // With a title 20 high, content 40 and date 15, the sum is 12 + 20 + 4 + 40 + 6 + 15 + 12 + 1
    // = 110; the last 1 is the divider.
    const double dateH = QFontMetricsF(user_interface::interFont(user_interface::sy(12))).height();
    const double h =
        l.title.bottom() + 4 + std::max(doc->size().height(), kIcon) + 6 + dateH + kPad + 1;
    // The older of the two widths gives way.
    known.width[1] = known.width[0];
    // Measured at 400 and then 385, the slots hold 385 and 400; a third width drops 400.
    known.height[1] = known.height[0];
    known.width[0] = width;
    // Rounded up so that a fraction of a pixel is not cut off the row.
    known.height[0] = int(std::ceil(h));
    return known.height[0];
}

void NotificationCard::paint(QPainter* p, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    // The footer is caught here, before the base class handles the index as a notification row.
    const NotificationRows* rows = rowsOf(index);
    if (!rows || !rows->isFooter(index.row())) {
        RecordRowDelegate::paint(p, option, index);
        return;
    }
    // The progress line of a further page.
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    const QRect r = option.rect;
    p->fillRect(r, QColor::fromRgba(user_interface::colors::grey100));
    p->setPen(QPen(QColor::fromRgba(user_interface::colors::brand), 2.5));
    // Qt counts arc angles in sixteenths of a degree, so this is three quarters of a circle.
    p->drawArc(QRectF(r.center().x() - 10, r.center().y() - 10, 20, 20), 0, 270 * 16);
    p->restore();
}

void NotificationCard::_paintRow(QPainter* p, const QStyleOptionViewItem& option,
                                 const core::Notification& n, const QModelIndex& index) const {
    const NotificationRows* rows = rowsOf(index);
    // The model's shown state takes precedence over the record's own; the record's is used only
    // with another kind of model.
    const qint64 read = rows ? rows->shown(index.row()).read : n.read;
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    const QRect r = option.rect;
    p->fillRect(r, QColor::fromRgba(user_interface::colors::grey100));
    const Layout l = _layout(r);
    p->setOpacity(read == 1 ? 0.5 : 1.0);

    const QFont titleFont = user_interface::interFont(user_interface::sy(16), 600);
    p->setFont(titleFont);
    p->setPen(Qt::black);
    p->drawText(l.title, Qt::AlignLeft | Qt::AlignVCenter,
                QFontMetricsF(titleFont).elidedText(n.object, Qt::ElideRight, l.title.width()));

    QTextDocument& doc = _document(n, l.content.width());
    // The document draws from its own origin, so the painter is moved there and restored before
    // the icon, which uses row coordinates.
    p->save();
    p->translate(l.content.topLeft());
    doc.drawContents(p);
    p->restore();
    p->drawPixmap(
        l.send.topLeft(),
        user_interface::assetPixmap(QStringLiteral("assets/icons/icon_send.png"), l.send.size()));

    const double contentBottom = l.content.top() + std::max(doc.size().height(), kIcon);
    const QFont dateFont = user_interface::interFont(user_interface::sy(12));
    const double dateH = QFontMetricsF(dateFont).height();
    // In a row 400 wide at x 0, right is 387; the check mark covers 373 to 387 and the date then
    // ends at 369, 4 short of it.
    double right = r.right() - kPad;
    if (read != 0) {
        const QRectF check(right - 14, contentBottom + 6 + (dateH - 14) / 2, 14, 14);
        p->drawPixmap(check.topLeft(),
                      user_interface::assetPixmap(QStringLiteral("assets/icons/icon_check.png"),
                                                  check.size()));
        right -= 18;
    }
    p->setFont(dateFont);
    p->setPen(QColor::fromRgba(user_interface::colors::black150));
    p->drawText(QRectF(r.x() + kPad, contentBottom + 6, right - r.x() - kPad, dateH),
                Qt::AlignRight | Qt::AlignVCenter, dateText(n.createdAt));

    // Back to full opacity, so the divider looks the same under read and unread rows.
    p->setOpacity(1.0);
    p->fillRect(QRectF(r.x(), r.bottom(), r.width(), 1),
                QColor::fromRgba(user_interface::colors::divider));
    p->restore();
}

QString NotificationCard::linkAt(const QModelIndex& index, const QRect& rect,
                                 const QPoint& pos) const {
    const NotificationRows* rows = rowsOf(index);
    // Rows at or past size(), which have no notification to look up, give no link.
    if (!rows || index.row() < 0 || index.row() >= rows->size()) return {};
    const Layout l = _layout(rect);
    QTextDocument& doc = _document(rows->at(index.row()), l.content.width());
    const QPointF inDoc = QPointF(pos) - l.content.topLeft();
    // A click on the title or in the left padding falls outside the document and counts as no
    // link.
    if (inDoc.x() < 0 || inDoc.y() < 0) return {};
    return doc.documentLayout()->anchorAt(inDoc);
}

bool NotificationCard::editorEvent(QEvent* event, QAbstractItemModel*,
                                   const QStyleOptionViewItem& option, const QModelIndex& index) {
    // Only a left release inside the row is acted on; other events are reported as not handled.
    if (event->type() != QEvent::MouseButtonRelease) return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton || !option.rect.contains(mouse->position().toPoint()))
        return false;
    const NotificationRows* rows = rowsOf(index);
    // Consumes the click without emitting tapped, so the progress line does not act as a
    // notification.
    if (!rows || rows->isFooter(index.row())) return true;
    const QString link = linkAt(index, option.rect, mouse->position().toPoint());
    if (!link.isEmpty()) {
        // Only through the checked launcher (http, https, mailto).
        foundation::UrlLauncher::open(link);
        // A click on a link stops here, so it does not also count as a tap on the row.
        return true;
    }
    Q_EMIT tapped(index);
    return true;
}

}  // namespace notifications

#include "moc_notification_card.cpp"
