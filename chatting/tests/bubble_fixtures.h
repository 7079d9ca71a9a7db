/*
 * Builds chat messages with fixed people and ids for the bubble tests and turns them into the
 * BubbleMessage that the widgets take. Staff and customer messages have separate builders, and the
 * overloaded bubble() accepts either.
 */
#pragma once

#include <QDateTime>

#include "chatting/presentation/widgets/items/bubble_message.h"

namespace chatting::fixtures {

// The fixed "now" of the bubble tests: 27 Dec 2026, 12:00 local time.
inline QDateTime now() { return QDateTime(QDate(2026, 12, 27), QTime(12, 0)); }

// Noon of the fixed day becomes "27-12-2026 12:00:00".
inline QString stamp(const QDateTime& t) {
    return t.toString(QStringLiteral("dd-MM-yyyy HH:mm:ss"));
}

// A staff message of `sender` (the signed-in user is 7) at `at`.
inline core::ChatDetail staff(qint64 id, qint64 sender, const QDateTime& at, qint64 type = 1,
                              const QString& content = QStringLiteral("Xin chào")) {
    core::ChatDetail m;
    m.id = id;
    m.internalChatId = 11;
    m.senderId = sender;
    m.type = type;
    m.content = content;
    m.createdAt = stamp(at);
    m.createdAtTimestamp = at.toSecsSinceEpoch();
    m.createdAtFormat = at.toString(QStringLiteral("HH:mm"));
    m.user.id = sender;
    m.user.fullName = sender == 7 ? QStringLiteral("Lan Nguyễn") : QStringLiteral("Minh Trần");
    m.user.username = sender == 7 ? QStringLiteral("lan.nguyen") : QStringLiteral("minh.tran");
    return m;
}

// A customer conversation message. `fromCustomer` sets the sender id, the name and the direction
// together, so they always agree; a test that needs a user name other than the sender's overwrites
// user.fullName afterwards.
inline core::ConversationDetail customer(qint64 id, bool fromCustomer, const QDateTime& at,
                                         qint64 type = 1,
                                         const QString& content = QStringLiteral("Chào shop")) {
    core::ConversationDetail m;
    m.id = id;
    m.conversationId = 21;
    m.senderId = fromCustomer ? QStringLiteral("cus-1") : QStringLiteral("7");
    m.senderName = fromCustomer ? QStringLiteral("Hoa Lê") : QStringLiteral("Lan Nguyễn");
    m.isMsgIn = fromCustomer;
    m.type = type;
    m.content = content;
    m.createdAt = stamp(at);
    m.createdAtTimestamp = at.toSecsSinceEpoch();
    m.user.fullName = m.senderName;
    return m;
}

// User 7 is the viewer, so a message with sender 7 is an own one.
inline BubbleMessage bubble(const core::ChatDetail& m) {
    return BubbleMessage::fromChatDetail(m, 7);
}
// No viewer id is passed: the message carries its direction in isMsgIn.
inline BubbleMessage bubble(const core::ConversationDetail& m) {
    return BubbleMessage::fromConversationDetail(m);
}

}  // namespace chatting::fixtures
