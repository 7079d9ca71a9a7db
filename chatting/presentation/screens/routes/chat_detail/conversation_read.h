#pragma once

#include <QCoroTask>
#include <QtGlobal>

#include "core/base/core_controller.h"

class QWidget;

namespace chatting {

class InternalChatRepository;

// What opening a conversation tells the rest of the app, after the frame that shows it:
// the notifications about the staff chat or the customer conversation `id` turn read in
// the notification lists (through the shell; nothing without one).
void readConversationNotifications(QWidget* context, core::ConversationKind kind, qint64 id);

// Marks the staff chat read on the server, so its unread badge stays cleared at the next
// refresh of the list. True when the server says it is; a failure is logged and false.
QCoro::Task<bool> markInternalChatRead(InternalChatRepository* repository, qint64 chatId);

}  // namespace chatting
