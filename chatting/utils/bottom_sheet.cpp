/*
 * Opens the chat creation form as a modal bottom sheet, wiring it to the bloc found through the
 * caller's widget scope.
 */
#include "chatting/utils/bottom_sheet.h"

#include "chatting/presentation/blocs/internal_chat/internal_chat_bloc.h"
#include "chatting/presentation/widgets/bottom_sheet/chat_creating/chat_creating.h"
#include "foundation/di/scope.h"
#include "user_interface/utils/bottom_sheet.h"

namespace chatting {

foundation::ModalRoute* MyChattingBottomSheet::showChatCreating(
    QWidget* context, const user_interface::Scale& scale,
    std::function<void(const core::ChatInfo&)> onCreated) {
    auto* scope = context ? foundation::Scope::maybeOf(context) : nullptr;
    ChatCreating::Params params;
    // Null when context is null or no scope is found, so ChatCreating can receive a null bloc.
    params.chats = scope ? scope->findOrBuild<InternalChatBloc>() : nullptr;
    params.onCreated = std::move(onCreated);
    // Capturing params by value keeps the builder valid even if it runs after this function
    // returns.
    return user_interface::MyBottomSheet::showContent(
        context, [params](QWidget* parent) { return new ChatCreating(params, parent); }, scale,
        QStringLiteral("ChatCreating"));
}

}  // namespace chatting
