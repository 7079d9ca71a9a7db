/*
 * Defines the contract between the staff chat and its backend as an abstract class, so callers
 * depend on these operations and not on the HTTP client behind them. Each operation returns a
 * QCoro task, and its result or its exception arrives when that task is awaited. Reading
 * operations cover the chat list, messages, users and pins; the others send, pin, react, forward
 * and delete messages or create and change chats.
 */
#pragma once

#include <QCoroTask>
#include <boost/json/object.hpp>
#include <optional>
#include <vector>

#include "chatting/data/models/forward_chat/forward_chat_model.h"
#include "chatting/data/models/lock_unlock/lock_unlock_chat.h"
#include "chatting/data/models/pin_chat/pin_chat_model.h"
#include "chatting/data/models/pin_list/pin_list_model.h"
#include "chatting/data/models/un_pin/un_pin_model.h"
#include "chatting/domain/queries/chat_list_queries.h"
#include "chatting/domain/repositories/upload_types.h"
#include "core/data/models/base_list_response.h"
#include "core/data/models/chat_detail.h"
#include "core/data/models/chat_info.h"
#include "core/data/models/chat_user_suggested.h"
#include "core/data/models/meta_list_response.h"
#include "core/data/models/send_react_model.h"
#include "core/data/models/user_info.h"

namespace chatting {

// Everything the staff chat asks of the backend ("/internal-chat/..."). Failures
// are not mapped (see SocialChatRepository); the operations that return an
// envelope's data fail with MissingDataError ("response.data is null") without it.
class InternalChatRepository {
  public:
    // Virtual, so an implementation can be destroyed through a pointer to this interface.
    virtual ~InternalChatRepository() = default;

    // "page" first, then the query's "name" (the search).
    virtual QCoro::Task<core::MetaListResponse<core::ChatInfo>> getInternalChat(
        qint64 page, InternalChatQuery query) = 0;
    // The chat id comes before the page, while getInternalChat starts with the page.
    virtual QCoro::Task<core::MetaListResponse<core::ChatDetail>> getInternalChatDetail(
        qint64 chatId, qint64 page) = 0;
    // Read from the answer object itself.
    virtual QCoro::Task<core::ChatInfo> getInternalChatInfo(qint64 chatId) = 0;
    virtual QCoro::Task<std::vector<core::ChatUserSuggested>> getSuggestedUsers() = 0;
    virtual QCoro::Task<core::UserInfo> getUser(qint64 userId) = 0;
    // The items stay raw JSON values, so a caller that needs them has to read their fields itself.
    virtual QCoro::Task<core::BaseListResponse<boost::json::value>> readMessage(qint64 chatId) = 0;
    virtual QCoro::Task<PinListModel> pinList(qint64 chatId) = 0;

    // `replyTo` is sent as null when the message answers nothing.
    virtual QCoro::Task<core::ChatDetail> sendInternalMessage(qint64 chatId, QString message,
                                                              std::optional<qint64> replyTo) = 0;
    // The path comes before the chat id here, unlike in sendInternalMessage, where the id is
    // first. The types differ, so the compiler catches a mix-up.
    virtual QCoro::Task<core::ChatDetail> sendInternalImageMessage(QString filePath, qint64 chatId,
                                                                   ProgressCallback progress) = 0;
    virtual QCoro::Task<core::ChatDetail> sendInternalFileMessage(QString filePath, qint64 chatId,
                                                                  ProgressCallback progress) = 0;

    // The message id comes before the chat id, here and in removePin and forwardChat. All are
    // qint64, so the compiler does not notice swapped ids.
    virtual QCoro::Task<PinChatModel> addPinChat(qint64 messageId, qint64 chatId) = 0;
    virtual QCoro::Task<UnPinModel> removePin(qint64 messageId, qint64 chatId) = 0;
    virtual QCoro::Task<core::SendReactModel> sendEmote(qint64 messageId, QString react) = 0;
    virtual QCoro::Task<ForwardChatModel> forwardChat(qint64 messageId, qint64 chatId,
                                                      qint64 targetChatId) = 0;
    // Takes the message id alone, not a chat id.
    virtual QCoro::Task<LockUnlockChat> detailChatDelete(qint64 messageId) = 0;
    virtual QCoro::Task<core::ChatInfo> directChat(qint64 userId) = 0;
    // A group chat; `imagePath` its picture, if any.
    virtual QCoro::Task<core::ChatInfo> createNewChat(std::vector<qint64> userIds,
                                                      std::optional<QString> imagePath,
                                                      QString name) = 0;
    // The chat id sits between the picture and the name. Picture and name may each be absent,
    // whereas createNewChat requires a name.
    virtual QCoro::Task<core::ChatInfo> updateChat(std::vector<qint64> userIds,
                                                   std::optional<QString> imagePath, qint64 chatId,
                                                   std::optional<QString> name) = 0;
};

}  // namespace chatting
