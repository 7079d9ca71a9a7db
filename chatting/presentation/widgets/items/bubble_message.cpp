/*
 * Turns staff and customer message records into one BubbleMessage shape, then decides how each
 * message sits between its neighbours in the list. The two factory functions copy the fields and
 * keep the source record. groupBubble then takes the message with the one above and the one below
 * and settles time groups, sender runs, the date chip, corner radii and the gap underneath. The
 * message's own time comes from its text date where that parses, while a neighbour's time comes
 * from its numeric stamp. The system time zone is read once and shared by the time helpers.
 */
#include "chatting/presentation/widgets/items/bubble_message.h"

#include <QTimeZone>

#include "user_interface/presentation/localization/user_interface_strings.h"
#include "user_interface/utils/date_time_extension.h"

namespace chatting {

using core::MessageKind::notice;

namespace {

QString fileBase(const std::optional<core::FileName>& f) { return f ? f->basename : QString(); }
QString fileExt(const std::optional<core::FileName>& f) { return f ? f->extension : QString(); }

bool tightMedia(qint64 type) {
    return core::MessageKind::isImage(type) || core::MessageKind::isVideo(type);
}

}  // namespace

BubbleMessage BubbleMessage::fromChatDetail(const core::ChatDetail& m, qint64 signedInUserId) {
    BubbleMessage b;
    b.source = Source::internal;
    b.id = m.id;
    b.chatId = m.internalChatId;
    b.senderKey = QString::number(m.senderId);
    b.userId = m.user.id;
    b.senderName = m.user.fullName;
    b.userFullName = m.user.fullName;
    b.username = m.user.username;
    b.avatar = m.user.avatar;
    b.type = m.type;
    b.isMe = m.senderId == signedInUserId;
    b.loading = m.loading;
    b.error = m.error;
    b.createdAt = m.createdAt;
    b.createdAtTimestamp = m.createdAtTimestamp;
    b.createdAtFormat = m.createdAtFormat;
    b.content = m.content;
    b.href = m.href;
    b.thumb = m.thumb;
    b.thumbVideo = m.thumbVideo;
    b.fileBaseName = fileBase(m.fileName);
    b.fileExtension = fileExt(m.fileName);
    b.size = m.size;
    b.isEdited = m.isEdited;
    // An absent reaction list leaves reacts empty, which groupBubble later reads as no reactions
    // when it picks the gap below.
    if (m.reacts) b.reacts = *m.reacts;
    b.detailReacts = m.detailReacts;
    if (m.quoted) {
        const core::ChatDetail& q = *m.quoted;
        b.quoted =
            Quote{QString::number(q.senderId), q.user.fullName, q.type, q.content, q.href, q.thumb};
    }
    b.original = m;
    return b;
}

BubbleMessage BubbleMessage::fromConversationDetail(const core::ConversationDetail& m) {
    BubbleMessage b;
    b.source = Source::social;
    b.id = m.id;
    b.chatId = m.conversationId;
    b.senderKey = m.senderId;
    b.userId = m.user.id;
    b.senderName = m.senderName;
    b.userFullName = m.user.fullName;
    b.username = m.user.username;
    b.avatar = m.user.avatar;
    b.type = m.type;
    // Ownership comes from the direction flag and no user id is compared, so isMe can be true for
    // messages with different senderKey values.
    b.isMe = !m.isMsgIn;
    b.loading = m.loading;
    b.error = m.error;
    b.sendStatus = m.sendStatus;
    b.errorMessage = m.errorMessage;
    b.createdAt = m.createdAt;
    b.createdAtTimestamp = m.createdAtTimestamp;
    b.content = m.content;
    b.href = m.href;
    b.thumb = m.thumb;
    b.thumbVideo = m.thumbVideo;
    // The file name is taken whole here, so fileExtension stays empty for customer messages.
    b.fileBaseName = m.fileName;
    b.size = m.size;
    if (m.quoted) {
        const core::ConversationDetail& q = *m.quoted;
        b.quoted = Quote{q.senderId, q.senderName, q.type, q.content, q.href, q.thumb};
    }
    b.original = m;
    return b;
}

bool BubbleMessage::pending() const {
    // Staff messages stop at the two flags. fromChatDetail leaves sendStatus unset, so the text
    // states below matter just for customer messages.
    if (source == Source::internal) return flagged();
    return loading || error || sendStatus == QLatin1String("SENDING") ||
           sendStatus == QLatin1String("FAILED");
}

namespace {

// The system's zone, read once: local-time conversions through the C library re-check the
// zone file on every call, which a list of ten thousand messages feels.
const QTimeZone& localZone() {
    static const QTimeZone zone = QTimeZone::systemTimeZone();
    return zone;
}

// "dd-MM-yyyy HH:mm:ss" read by hand: the list reads one per message, and the general
// format parser is slow enough to show on a long conversation.
QDateTime parseCreatedAt(const QString& text) {
    // The fast path needs exactly 19 characters with the separators in place. Other text, such as
    // a date with a space in front (20 characters), is trimmed and goes to the general parser.
    if (text.size() != 19 || text[2] != u'-' || text[5] != u'-' || text[10] != u' ' ||
        text[13] != u':' || text[16] != u':')
        return QDateTime::fromString(text.trimmed(), QStringLiteral("dd-MM-yyyy HH:mm:ss"));
    auto num = [&](int at, int len) {
        int v = 0;
        for (int i = at; i < at + len; ++i) {
            const char16_t c = text[i].unicode();
            if (c < u'0' || c > u'9') return -1;
            v = v * 10 + (c - u'0');
        }
        return v;
    };
    // The offsets follow the fixed layout: "05-03-2024 09:07:00" gives year 2024 from offset 6,
    // month 3 from offset 3 and day 5 from offset 0.
    const QDate date(num(6, 4), num(3, 2), num(0, 2));
    const QTime time(num(11, 2), num(14, 2), num(17, 2));
    // An impossible date such as 31-02-2024 yields an invalid time, which sends bubbleMainTime on
    // to the time stamp.
    if (!date.isValid() || !time.isValid()) return {};
    return QDateTime(date, time, localZone());
}

}  // namespace

QDateTime bubbleLocalTime(const QDateTime& t) { return t.toTimeZone(localZone()); }

QDateTime bubbleMainTime(const BubbleMessage& m, const QDateTime& now) {
    if (m.createdAt.isEmpty()) return now;
    QDateTime t = parseCreatedAt(m.createdAt);
    if (t.isValid()) return t;
    // A stamp of 0 counts as missing; using it would place the message in 1970.
    if (m.createdAtTimestamp > 0) return bubbleNeighbourTime(m);
    return now;
}

QDateTime bubbleNeighbourTime(const BubbleMessage& m) {
    // The stamp counts seconds and Qt expects milliseconds, hence the factor 1000.
    return QDateTime::fromMSecsSinceEpoch(m.createdAtTimestamp * 1000, localZone());
}

qint64 bubbleGapMinutes(const QDateTime& a, const QDateTime& b) {
    return user_interface::differenceTime(a, b).minutes;
}

QString formatDateOnly(const QDateTime& value, const QDateTime& now) {
    QString text = value.toString(QStringLiteral("dd/MM"));
    if (value.date().year() != now.date().year())
        text += QLatin1Char('/') + QString::number(value.date().year());
    return text;
}

// Either neighbour may be null at an end of the list, so every use of one sits behind a null test
// or behind a flag that implies it exists.
BubbleGrouping groupBubble(const BubbleMessage& m, const BubbleMessage* older,
                           const BubbleMessage* newer, const QDateTime& now, bool vietnamese,
                           bool showDate, bool newerShowsDate) {
    BubbleGrouping g;
    g.mainTime = bubbleMainTime(m, now);
    const bool social = m.source == BubbleMessage::Source::social;

    std::optional<QDateTime> olderTime, newerTime;
    if (older) olderTime = bubbleNeighbourTime(*older);
    if (newer) newerTime = bubbleNeighbourTime(*newer);

    // The null test must come first because olderTime is empty without an older message. A gap of
    // 30 minutes stays in the group and 31 starts a new one; a notice above starts one whatever
    // the gap.
    g.startsTimeGroup =
        !older || bubbleGapMinutes(g.mainTime, *olderTime) > 30 || older->type == notice;
    g.newerStartsTimeGroup = newer && bubbleGapMinutes(*newerTime, g.mainTime) > 30;
    const bool sameAsOlder = older && older->senderKey == m.senderKey;
    const bool sameAsNewer = newer && newer->senderKey == m.senderKey;
    g.continuesRunAbove = sameAsOlder && !g.startsTimeGroup;
    // This flag ignores time. The corner rules add newerStartsTimeGroup themselves, while the gap
    // rules use the flag as it is.
    g.newerContinuesRun = sameAsNewer && newer->type != notice;
    g.showsName = !g.continuesRunAbove;

    const bool today = user_interface::isSameDate(g.mainTime, now);
    const bool otherDayThanOlder = !older || !user_interface::isSameDate(*olderTime, g.mainTime);

    double* c = g.corners;  // TL, TR, BR, BL
    if (!social) {
        // All three conditions are needed: on a past day, messages at 23:50 and 00:10 are 20
        // minutes apart, so the date changes but no chip appears.
        g.dateChip = !today && otherDayThanOlder && g.startsTimeGroup;
        if (g.dateChip) g.dateChipText = formatDateOnly(g.mainTime, now);
        const bool joinBelow = g.newerContinuesRun && !g.newerStartsTimeGroup;
        if (m.isMe) {
            c[0] = 10;
            // continuesRunAbove implies an older message, so the pointer can be read here. Own
            // bubbles vary on the right side and others on the left: 8 where bubbles join, 10 at a
            // free top, 0 at a free bottom.
            c[1] = (g.continuesRunAbove && !older->flagged()) ? 8 : 10;
            c[2] = (!m.flagged() && joinBelow) ? 8 : 0;
            c[3] = 10;
        } else {
            c[0] = g.continuesRunAbove ? 8 : 10;
            c[1] = 10;
            c[2] = 10;
            c[3] = joinBelow ? 8 : 0;
        }
        // Media is tested first, so it keeps a gap of 4 even at the end of a run. From the system
        // sender, just video gets this gap.
        if (tightMedia(m.type) && !(m.isSystemSender() && m.type != core::MessageKind::video))
            g.gapBelow = 4;
        else if (m.flagged() || g.newerContinuesRun)
            g.gapBelow = 2;
        else
            g.gapBelow = m.reacts.empty() ? 16 : 2;
    } else {
        // The toggle can open a chip inside a time group, but still needs a past day and a date
        // change. A note shows its chip even today.
        g.dateChip = (!today && otherDayThanOlder && (g.startsTimeGroup || showDate)) ||
                     m.type == core::MessageKind::note;
        if (g.dateChip) {
            const auto& strings = user_interface::UserInterfaceStrings::forLanguage(
                vietnamese ? user_interface::Language::vi : user_interface::Language::en);
            g.dateChipText = user_interface::shortHintDateWithTime(g.mainTime, strings, now);
        }
        // An opened date separates two bubbles, so this message's toggle breaks the upper join and
        // the newer one's toggle breaks the lower join. Pending states break joins for own
        // messages alone.
        const bool joinedTop =
            sameAsOlder && !showDate && !g.startsTimeGroup && (!m.isMe || !older->pending());
        const bool joinedBottom = g.newerContinuesRun && !newerShowsDate &&
                                  !g.newerStartsTimeGroup && (!m.isMe || !m.pending());
        if (m.isMe) {
            c[0] = 10;
            c[1] = joinedTop ? 8 : 10;
            c[2] = joinedBottom ? 8 : 0;
            c[3] = 10;
        } else {
            c[0] = joinedTop ? 8 : 10;
            c[1] = 10;
            c[2] = 10;
            c[3] = joinedBottom ? 8 : 0;
        }
        g.showsName = !sameAsOlder || g.startsTimeGroup;
        g.gapBelow = (m.pending() || g.newerContinuesRun) ? 2 : 16;
    }
    return g;
}

}  // namespace chatting
