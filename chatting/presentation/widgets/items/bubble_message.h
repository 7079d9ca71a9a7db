#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>
#include <variant>
#include <vector>

#include "core/data/models/chat_detail.h"
#include "core/data/models/conversation_detail.h"

namespace chatting {

// The message a bubble draws, read once from a staff message (ChatDetail) or a customer
// message (ConversationDetail); the original record is kept for the callbacks.
struct BubbleMessage {
    enum class Source { internal, social };

    struct Quote {
        QString senderKey;
        QString senderName;
        qint64 type = core::MessageKind::none;
        QString content;
        QString href;
        QString thumb;
    };

    Source source = Source::internal;
    qint64 id = -1;
    qint64 chatId = -1;
    QString senderKey;  // sender id as text: runs compare it
    qint64 userId = -1;
    QString senderName;
    QString userFullName;  // the full name of the message's user record
    QString username;
    QString avatar;
    qint64 type = core::MessageKind::none;
    bool isMe = false;
    bool loading = false;
    bool error = false;
    QString sendStatus;
    QString errorMessage;
    QString createdAt;
    qint64 createdAtTimestamp = 0;
    QString createdAtFormat;
    QString content;
    QString href;
    QString thumb;
    std::optional<QByteArray> thumbVideo;
    QString fileBaseName;
    QString fileExtension;
    QString size;
    qint64 isEdited = 0;
    std::vector<QString> reacts;
    std::vector<core::DetailReact> detailReacts;
    std::optional<Quote> quoted;

    std::variant<core::ChatDetail, core::ConversationDetail> original;

    static constexpr qint64 systemUserId = 3;

    static BubbleMessage fromChatDetail(const core::ChatDetail& m, qint64 signedInUserId);
    static BubbleMessage fromConversationDetail(const core::ConversationDetail& m);

    bool isSystemSender() const { return userId == systemUserId; }
    // loading or error (the flags the screen sets).
    bool flagged() const { return loading || error; }
    // Customer messages also count the server's send states.
    bool pending() const;
    bool failedBorder() const { return error || sendStatus == QLatin1String("FAILED"); }
};

// What the rules of runs, time groups and date chips decide for one message from its two
// neighbours: `older` is drawn directly above, `newer` directly below.
struct BubbleGrouping {
    QDateTime mainTime;
    bool startsTimeGroup = false;
    bool newerStartsTimeGroup = false;
    bool continuesRunAbove = false;
    bool newerContinuesRun = false;
    bool showsName = false;
    bool dateChip = false;
    QString dateChipText;
    // corner radii in design units: top-left, top-right, bottom-right, bottom-left
    double corners[4] = {10, 10, 10, 10};
    double gapBelow = 16;
};

// The message's own time: `created_at` as local "dd-MM-yyyy HH:mm:ss"; an empty one (a
// message being sent) is `now`; one that does not parse falls back on the time stamp, then
// on `now`.
QDateTime bubbleMainTime(const BubbleMessage& m, const QDateTime& now);
// A neighbour's time: its time stamp (seconds) as local time.
QDateTime bubbleNeighbourTime(const BubbleMessage& m);
// A time in the system's zone, read once for the process (local-time conversions through the
// C library re-read the zone file on every call).
QDateTime bubbleLocalTime(const QDateTime& t);

// Whole minutes between two times, by magnitude: a clock that runs behind never yields a
// negative gap.
qint64 bubbleGapMinutes(const QDateTime& a, const QDateTime& b);

// `showDate` and `newerShowsDate` are the customer bubble's date toggles.
BubbleGrouping groupBubble(const BubbleMessage& m, const BubbleMessage* older,
                           const BubbleMessage* newer, const QDateTime& now, bool vietnamese,
                           bool showDate = false, bool newerShowsDate = false);

// "05/03" in the current year, else "05/03/2023".
QString formatDateOnly(const QDateTime& value, const QDateTime& now);

}  // namespace chatting
