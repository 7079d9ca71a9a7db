/*
 * Paints the rows of two chat lists, one of staff chats and one of customer conversations,
 * directly with a QPainter. Each _paintRecord works in layers: the open-chat mark first, then the
 * avatar, the text lines, time and badge, and the divider last. The time is measured before the
 * last message is drawn, because its width decides where that text must end. The free functions
 * turn raw timestamps and counts into labels, where an empty string means there is nothing to
 * show. Each delegate keeps the plain text of messages in its own cache, filled while painting,
 * and asks its callback for the open chat on every paint.
 */
#include "chatting/presentation/widgets/cards/conversation_rows.h"

#include <QDateTime>
#include <QPainter>
#include <QPainterPath>

#include "chatting/presentation/localization/module_localization.h"
#include "core/utils/string_extension.h"
#include "user_interface/style/style.h"
#include "user_interface/utils/color.h"
#include "user_interface/utils/date_time_extension.h"
#include "user_interface/utils/fonts.h"

namespace chatting {

namespace {

// fromRgba keeps the alpha of the constant; the QColor constructor that takes a QRgb would ignore
// it.
const QColor kText = QColor::fromRgba(user_interface::colors::grey900);
const QColor kGrey = QColor::fromRgba(user_interface::colors::muted);
const QColor kDivider = QColor::fromRgba(user_interface::colors::grey200);
const QColor kBadge = QColor::fromRgba(user_interface::colors::failRed);
const QColor kOpen = QColor::fromRgba(user_interface::colors::openRowMark);

// Expects `circle` to be square, since its width alone limits the text. Painter state is saved and
// restored, so the pen, brush and font set here do not reach what the row paints next.
void paintBadge(QPainter* p, const QRect& circle, const QString& text, double fontSize) {
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    p->setPen(Qt::NoPen);
    p->setBrush(kBadge);
    p->drawEllipse(circle);
    QFont font = user_interface::interFont(fontSize, 600);
    // Measures the starting font only, and does not follow later changes to `font`. Once shrinking
    // has begun, the loop therefore ends through the check inside it or at the size limit of 5.
    const QFontMetrics fm(font);
    // Shrunk to fit the circle.
    while (fm.horizontalAdvance(text) > circle.width() - 2 && font.pointSizeF() > 5) {
        font.setPointSizeF(font.pointSizeF() - 0.5);
        if (QFontMetrics(font).horizontalAdvance(text) <= circle.width() - 2) break;
    }
    p->setFont(font);
    p->setPen(Qt::white);
    p->drawText(circle, Qt::AlignCenter, text);
    p->restore();
}

}  // namespace

// An empty message skips the cache. The cache owns the strings put into it and drops less recently
// used ones when full, so callers get a QString by value and never a pointer into it. A message
// whose markup holds no text is cached too, as an empty string.
QString PlainTextCache::of(const QString& html) const {
    if (html.isEmpty()) return {};
    if (const QString* known = _texts.object(html)) return *known;
    // simplified() turns line breaks and runs of spaces into single spaces, so the result fits on
    // one line.
    QString text = core::StringExtension::htmlText(html).simplified();
    _texts.insert(html, new QString(text));
    return text;
}

// Takes seconds, not milliseconds. Zero or a negative value counts as no time and gives an empty
// label instead of a date around 1970.
QString rowTimeLabel(qint64 seconds, const QObject* context) {
    if (seconds <= 0) return {};
    return user_interface::shortHintTime(QDateTime::fromSecsSinceEpoch(seconds), context);
}

QString unreadBadgeText(qint64 count, int max) {
    if (count <= 0) return {};
    // The limit itself is still written out: with a `max` of 9, a count of 9 gives "9" and 10
    // gives "9+".
    if (count > max) return QString::number(max) + QLatin1Char('+');
    return QString::number(count);
}

// The clip is undone by restore(); left in place, it would cut off the name and message painted
// after the avatar. With neither picture nor name, only the tinted disc appears.
void paintRowAvatar(QPainter* p, const QRect& circle, const QImage& picture, const QString& name) {
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addEllipse(circle);
    if (!picture.isNull()) {
        p->setClipPath(clip);
        p->drawImage(circle, picture);
    } else {
        p->setPen(Qt::NoPen);
        p->setBrush(QColor::fromRgba(user_interface::colors::avatarPeach));
        p->drawEllipse(circle);
        p->setPen(QColor::fromRgba(user_interface::colors::brand));
        p->setFont(user_interface::interFont(circle.height() * 0.4, 600));
        p->drawText(circle, Qt::AlignCenter, name.trimmed().left(1).toUpper());
    }
    p->restore();
}

// ------------------------------------------------------------------ staff chats

ChatRowDelegate::ChatRowDelegate(user_interface::Scale scale, std::function<qint64()> myUserId,
                                 std::function<qint64()> openChatId, QObject* parent)
    : ChatRowsDelegate(std::move(scale), parent),
      _myUserId(std::move(myUserId)),
      _openChatId(std::move(openChatId)) {}

int ChatRowDelegate::_rowHeight() const { return _y(76); }

QString ChatRowDelegate::preview(const core::ChatInfo& chat, const QObject* context) const {
    // strings.you wins over both names, and the username over the name. Without a _myUserId
    // callback no message counts as the user's own.
    const auto& strings = ModuleLocalization::of(context);
    const bool mine = _myUserId && chat.lastUser.id == _myUserId();
    const QString sender = mine                                ? strings.you
                           : !chat.lastUser.username.isEmpty() ? chat.lastUser.username
                                                               : chat.lastUser.name;
    const QString text = chat.lastMessage.isEmpty() ? strings.images : _texts.of(chat.lastMessage);
    return sender + QStringLiteral(": ") + text;
}

void ChatRowDelegate::_paintRecord(QPainter* p, const QRect& rect, const core::ChatInfo& chat,
                                   const QModelIndex& index) const {
    const auto* view = qobject_cast<const QObject*>(parent());
    // Filled before anything else, as it covers the whole row. The open chat is not part of the
    // record, so a row has to be repainted for its mark to appear or go.
    if (_openChatId && chat.id == _openChatId()) p->fillRect(rect, kOpen);
    const int pad = _x(12);
    const int avatar = _y(48);
    const QRect circle(rect.left() + pad, rect.top() + (rect.height() - avatar) / 2, avatar,
                       avatar);
    paintRowAvatar(p, circle, _picture(chat.avatar, index), chat.name);

    const bool unread = chat.unreadCount >= 1;
    const QFont timeFont = user_interface::interFont(_y(12));
    // The leading space keeps a small gap before the label, and is all that remains when there is
    // no timestamp.
    const QString time = QLatin1Char(' ') + rowTimeLabel(chat.updatedAtTimestamp, view);
    const int timeWidth = QFontMetrics(timeFont).horizontalAdvance(time) + 2;
    const int right = rect.right() - pad;
    const int textLeft = circle.right() + pad;
    // Both text lines end here, clear of the time. With unscaled sizes, a row 320 wide starting at
    // 0 has `right` 307 and `textLeft` 71; a time 40 wide puts `textRight` at 261, leaving 190 for
    // text.
    const int textRight = right - timeWidth - _x(6);
    const int lineH = _y(22);
    const int top = rect.top() + (rect.height() - 2 * lineH) / 2;
    _paintLine(p, QRect(textLeft, top, textRight - textLeft, lineH), chat.name,
               user_interface::interFont(_y(15), unread ? 500 : 400), kText);
    _paintLine(p, QRect(textLeft, top + lineH, textRight - textLeft, lineH), preview(chat, view),
               user_interface::interFont(_y(13), unread ? 500 : 400), kGrey);
    _paintLine(p, QRect(right - timeWidth, top, timeWidth, lineH), time, timeFont, kGrey,
               Qt::AlignRight | Qt::AlignVCenter);
    const QString badge = unreadBadgeText(chat.unreadCount, 9);
    if (!badge.isEmpty()) {
        const int d = _y(20);
        paintBadge(p, QRect(right - d, top + lineH + (lineH - d) / 2, d, d), badge, _y(11));
    }
    // QRect::bottom() is the last pixel row inside the rectangle, so the divider stays within this
    // row.
    p->fillRect(QRect(textLeft, rect.bottom(), rect.right() - textLeft, 1), kDivider);
}

// ------------------------------------------------------------------ customer conversations

ConversationRowDelegate::ConversationRowDelegate(user_interface::Scale scale,
                                                 std::function<qint64()> openChatId,
                                                 QObject* parent)
    : ChatRowsDelegate(std::move(scale), parent), _openChatId(std::move(openChatId)) {}

int ConversationRowDelegate::_rowHeight() const { return _y(92); }

void ConversationRowDelegate::_paintRecord(QPainter* p, const QRect& rect,
                                           const ConversationInfo& chat,
                                           const QModelIndex& index) const {
    const auto* view = qobject_cast<const QObject*>(parent());
    if (_openChatId && chat.id == _openChatId()) p->fillRect(rect, kOpen);
    const int pad = _x(12);
    const int avatar = _y(50);
    const QRect circle(rect.left() + pad, rect.top() + (rect.height() - avatar) / 2, avatar,
                       avatar);
    paintRowAvatar(p, circle, _picture(chat.avatar.user, index), chat.name);
    const QImage channel = _picture(chat.avatar.type, index);
    if (!channel.isNull()) {
        const int b = _y(20);
        // Places the badge on the lower right of the avatar, one pixel beyond its edges: an avatar
        // ending at x 61 with a badge of 20 gives 43 to 62.
        const QRect badge(circle.right() - b + 2, circle.bottom() - b + 2, b, b);
        // The name can be empty because the picture is known to be there, so no letter is drawn.
        paintRowAvatar(p, badge, channel, QString());
    }

    const bool unread = chat.unreadCount > 0;
    const int right = rect.right() - pad;
    const int left = circle.right() + pad;
    const int width = right - left;
    const int lineH = _y(22);
    const bool hasCustomer = !chat.customerName.isEmpty();
    const int lines = hasCustomer ? 3 : 2;
    // Centres the block of lines in the row. Unscaled, three lines of 22 in a height of 92 start
    // 13 below the top, and two lines start 24 below. From here `y` moves down one line at a time.
    int y = rect.top() + (rect.height() - lines * lineH) / 2;
    // Name (two shares) and the page it came through (one share).
    const int nameWidth = width * 2 / 3;
    _paintLine(p, QRect(left, y, nameWidth, lineH), chat.name,
               user_interface::interFont(_y(15), unread ? 500 : 400), kText);
    // Takes what the rounded-down name width leaves, so the two parts fill the line exactly: 200
    // splits into 133 and 67.
    _paintLine(p, QRect(left + nameWidth, y, width - nameWidth, lineH), chat.oaName,
               user_interface::interFont(_y(12)),
               QColor::fromRgba(user_interface::colors::channelBlue),
               Qt::AlignRight | Qt::AlignVCenter);
    y += lineH;
    if (hasCustomer) {
        const QFont chipFont = user_interface::interFont(_y(11), 500);
        // The chip fits its text but never exceeds the line. Unscaled, a name 60 wide gives a chip
        // of 76, with the text starting 6 inside it and 68 wide.
        const int chipWidth =
            std::min(width, QFontMetrics(chipFont).horizontalAdvance(chat.customerName) + _x(16));
        _paintCard(p, QRect(left, y + 2, chipWidth, lineH - 4),
                   QColor::fromRgba(user_interface::colors::grey200), _y(6));
        _paintLine(p, QRect(left + _x(6), y, chipWidth - _x(8), lineH), chat.customerName, chipFont,
                   QColor::fromRgba(user_interface::colors::customerGreen));
        y += lineH;
    }
    const QFont timeFont = user_interface::interFont(_y(12));
    const QString time = rowTimeLabel(chat.updatedAtTimestamp, view);
    const int timeWidth = QFontMetrics(timeFont).horizontalAdvance(time) + 2;
    const QString badge = unreadBadgeText(chat.unreadCount, 20);
    const int d = badge.isEmpty() ? 0 : _y(22);
    // From left to right the line holds message, badge and time. Unscaled, with `right` 307, a
    // time 40 wide and a badge of 22, the message ends at 237, the badge starts at 241 and the
    // time at 267, leaving 4 on each side of the badge. Without a badge `d` is 0 and the message
    // gets its space.
    const int textRight = right - timeWidth - d - _x(8);
    _paintLine(p, QRect(left, y, textRight - left, lineH), _texts.of(chat.lastMessage),
               user_interface::interFont(_y(13), unread ? 600 : 400), kGrey);
    if (d > 0) paintBadge(p, QRect(textRight + _x(4), y + (lineH - d) / 2, d, d), badge, _y(10));
    _paintLine(p, QRect(right - timeWidth, y, timeWidth, lineH), time, timeFont, kGrey,
               Qt::AlignRight | Qt::AlignVCenter);
    p->fillRect(QRect(left, rect.bottom(), rect.right() - left, 1), kDivider);
}

}  // namespace chatting

#include "moc_conversation_rows.cpp"
