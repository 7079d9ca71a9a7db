#include "notifications/presentation/widgets/notification_card.h"

#include <QAbstractTextDocumentLayout>
#include <QDateTime>
#include <QMouseEvent>
#include <QPainter>

#include "foundation/html/html_sanitizer.h"
#include "foundation/launch/url_launcher.h"
#include "notifications/presentation/widgets/notification_list_model.h"
#include "user_interface/style/style.h"
#include "user_interface/utils/color.h"
#include "user_interface/utils/fonts.h"
#include "user_interface/utils/paint.h"
#include "user_interface/utils/relative_builder.h"

namespace notifications {

namespace {

constexpr double kPad = 12;
constexpr double kIcon = 18;

}  // namespace

NotificationCard::NotificationCard(QObject* parent) : QStyledItemDelegate(parent) {}

QString NotificationCard::dateText(qint64 createdAt) {
    return QDateTime::fromMSecsSinceEpoch(createdAt * 1000)
        .toLocalTime()
        .toString(QStringLiteral("dd/MM/yyyy"));
}

std::unique_ptr<QTextDocument> NotificationCard::_document(const core::Notification& n,
                                                           double width) const {
    auto doc = std::make_unique<QTextDocument>();
    doc->setDefaultFont(user_interface::interFont(user_interface::sy(14)));
    doc->setDocumentMargin(0);
    doc->setDefaultStyleSheet(QStringLiteral("a{color:%1;}")
                                  .arg(user_interface::cssColor(user_interface::colors::brand)));
    // Outside content: only the safe subset is drawn, pictures are not fetched here.
    doc->setHtml(foundation::HtmlSanitizer::sanitizedHtml(n.content));
    doc->setTextWidth(std::max(40.0, width));
    return doc;
}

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

QSize NotificationCard::sizeHint(const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
    const int width = option.rect.width() > 0 ? option.rect.width() : 400;
    if (index.data(NotificationListModel::FooterRole).toBool()) return QSize(width, 48);
    const auto n = index.data(NotificationListModel::NotificationRole).value<core::Notification>();
    const Layout l = _layout(QRect(0, 0, width, 0));
    const auto doc = _document(n, l.content.width());
    const double dateH = QFontMetricsF(user_interface::interFont(user_interface::sy(12))).height();
    const double h =
        l.title.bottom() + 4 + std::max(doc->size().height(), kIcon) + 6 + dateH + kPad + 1;
    return QSize(width, int(std::ceil(h)));
}

void NotificationCard::paint(QPainter* p, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    const QRect r = option.rect;
    p->fillRect(r, QColor::fromRgba(user_interface::colors::grey100));
    if (index.data(NotificationListModel::FooterRole).toBool()) {
        // The progress line of a further page.
        p->setPen(QPen(QColor::fromRgba(user_interface::colors::brand), 2.5));
        p->drawArc(QRectF(r.center().x() - 10, r.center().y() - 10, 20, 20), 0, 270 * 16);
        p->restore();
        return;
    }
    const auto n = index.data(NotificationListModel::NotificationRole).value<core::Notification>();
    const qint64 read = index.data(NotificationListModel::ShownReadRole).toLongLong();
    const Layout l = _layout(r);
    p->setOpacity(read == 1 ? 0.5 : 1.0);

    const QFont titleFont = user_interface::interFont(user_interface::sy(16), 600);
    p->setFont(titleFont);
    p->setPen(Qt::black);
    p->drawText(l.title, Qt::AlignLeft | Qt::AlignVCenter,
                QFontMetricsF(titleFont).elidedText(n.object, Qt::ElideRight, l.title.width()));

    const auto doc = _document(n, l.content.width());
    p->save();
    p->translate(l.content.topLeft());
    doc->drawContents(p);
    p->restore();
    p->drawPixmap(
        l.send.topLeft(),
        user_interface::assetPixmap(QStringLiteral("assets/icons/icon_send.png"), l.send.size()));

    const double contentBottom = l.content.top() + std::max(doc->size().height(), kIcon);
    const QFont dateFont = user_interface::interFont(user_interface::sy(12));
    const double dateH = QFontMetricsF(dateFont).height();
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

    p->setOpacity(1.0);
    p->fillRect(QRectF(r.x(), r.bottom(), r.width(), 1),
                QColor::fromRgba(user_interface::colors::divider));
    p->restore();
}

QString NotificationCard::linkAt(const QModelIndex& index, const QRect& rect,
                                 const QPoint& pos) const {
    if (index.data(NotificationListModel::FooterRole).toBool()) return {};
    const auto n = index.data(NotificationListModel::NotificationRole).value<core::Notification>();
    const Layout l = _layout(rect);
    const auto doc = _document(n, l.content.width());
    const QPointF inDoc = QPointF(pos) - l.content.topLeft();
    if (inDoc.x() < 0 || inDoc.y() < 0) return {};
    return doc->documentLayout()->anchorAt(inDoc);
}

bool NotificationCard::editorEvent(QEvent* event, QAbstractItemModel*,
                                   const QStyleOptionViewItem& option, const QModelIndex& index) {
    if (event->type() != QEvent::MouseButtonRelease) return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton || !option.rect.contains(mouse->position().toPoint()))
        return false;
    if (index.data(NotificationListModel::FooterRole).toBool()) return true;
    const QString link = linkAt(index, option.rect, mouse->position().toPoint());
    if (!link.isEmpty()) {
        // Only through the checked launcher (http, https, mailto).
        foundation::UrlLauncher::open(link);
        return true;
    }
    Q_EMIT tapped(index);
    return true;
}

}  // namespace notifications

#include "moc_notification_card.cpp"
