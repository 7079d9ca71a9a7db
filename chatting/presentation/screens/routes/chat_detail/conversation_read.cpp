/*
 * Holds two independent steps for an opened conversation: one passes the news to the shell on a
 * later turn of the event loop, the other awaits the server's answer and turns a refusal or an
 * exception into a logged false.
 */
#include "chatting/presentation/screens/routes/chat_detail/conversation_read.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <exception>
#include <typeinfo>

#include "chatting/domain/repositories/internal_chat_repository.h"
#include "foundation/di/locator.h"

namespace chatting {

namespace {
Q_LOGGING_CATEGORY(lcRead, "pelm.chatting.read", QtInfoMsg)

void logFailure(qint64 chatId, const char* what) {
    qCInfo(lcRead) << "The chat" << chatId << "could not be marked read:" << what;
}
}  // namespace

void readConversationNotifications(QWidget* context, core::ConversationKind kind, qint64 id) {
    if (!context || id <= 0) return;
    QPointer<QWidget> view(context);
    // With `context` as receiver the call is dropped if the widget is destroyed first. The shell
    // is looked up when the timer fires, not when it is set.
    QTimer::singleShot(0, context, [view, kind, id] {
        if (!view) return;
        if (auto* shell = foundation::Locator::instance().tryGet<core::CoreController>())
            shell->onConversationRead(view, kind, id);
    });
}

QCoro::Task<bool> markInternalChatRead(InternalChatRepository* repository, qint64 chatId) {
    // No request is made and nothing is logged without a repository or a positive id.
    if (!repository || chatId <= 0) co_return false;
    try {
        const auto answer = co_await repository->readMessage(chatId);
        // An answer that lacks the success flag counts as a refusal.
        const bool read = answer.success.value_or(false);
        if (!read) logFailure(chatId, "refused");
        co_return read;
    } catch (const std::exception& e) {
        logFailure(chatId, typeid(e).name());
    } catch (...) {
        logFailure(chatId, "unknown");
    }
    co_return false;
}

}  // namespace chatting
