/*
 * Carries out the staff-chat operations: each one builds a parameter map or a multipart form, gets
 * a client from _api and awaits one call on it. Simple map calls go through _send, and both
 * message uploads go through _upload. Where the server wraps a single chat, message or user,
 * rest::dataOf takes it out of the envelope; other answers are passed on as decoded. The client is
 * a named local in each coroutine, so it lives until the awaited call has finished.
 */
#include "chatting/data/repositories/internal_chat_repository_imp.h"

#include "chatting/data/remote/clients/chat_rest.h"
#include "chatting/data/remote/clients/internal_chat/internal_chat_client.h"
#include "chatting/data/repositories/chat_api.h"
#include "foundation/net/multipart_body.h"

namespace chatting {

namespace {

// Builds a map with a single id: one("id_user", 42) gives {"id_user": 42}.
boost::json::object one(const char* key, qint64 value) {
    boost::json::object map;
    map[key] = value;
    return map;
}

// Both ids have the same type, so swapped arguments still compile. Message 7 in chat 3 gives
// "internal_chat_id" 3 and "internal_chat_detail_id" 7; the detail id is the message.
boost::json::object pinBody(qint64 messageId, qint64 chatId) {
    boost::json::object body;
    body["internal_chat_id"] = chatId;
    body["internal_chat_detail_id"] = messageId;
    return body;
}

}  // namespace

// Runs any client method that takes one JSON map by value and is const; T follows from the method
// pointer. The map is a by-value parameter and so lives in the coroutine frame, which lets callers
// pass a temporary and return the task without being coroutines themselves. The template is
// defined in this source file, so its callers belong here too.
template <class T>
QCoro::Task<T> InternalChatRepositoryImp::_send(
    QCoro::Task<T> (InternalChatClient::*call)(boost::json::object) const,
    boost::json::object params) {
    const auto client = _api.client<InternalChatClient>();
    co_return co_await (client.*call)(std::move(params));
}

InternalChatRepositoryImp::InternalChatRepositoryImp() : _api(sharedChatApi()) {}

// Takes a source from outside in place of the shared one, for instance to run against another HTTP
// client.
InternalChatRepositoryImp::InternalChatRepositoryImp(core::ApiSource api) : _api(std::move(api)) {}

QCoro::Task<core::MetaListResponse<core::ChatInfo>> InternalChatRepositoryImp::getInternalChat(
    qint64 page, InternalChatQuery query) {
    const auto client = _api.client<InternalChatClient>();
    co_return co_await client.getInternalChat(rest::pageQuery(page, query));
}

QCoro::Task<core::MetaListResponse<core::ChatDetail>>
InternalChatRepositoryImp::getInternalChatDetail(qint64 chatId, qint64 page) {
    boost::json::object query;
    query["page"] = page;
    query["internal_chat_id"] = chatId;
    const auto client = _api.client<InternalChatClient>();
    co_return co_await client.getInternalChatDetail(std::move(query));
}

QCoro::Task<core::ChatInfo> InternalChatRepositoryImp::getInternalChatInfo(qint64 chatId) {
    return _send(&InternalChatClient::getInternalChatInfo, one("internal_chat_id", chatId));
}

QCoro::Task<std::vector<core::ChatUserSuggested>> InternalChatRepositoryImp::getSuggestedUsers() {
    const auto client = _api.client<InternalChatClient>();
    // The response is a temporary that ends with this statement; auto takes the list by value, so
    // it can still be counted and returned below.
    auto users = rest::dataOf((co_await client.getSuggestedUsers1()).data);
    // A list has no id of its own, so -1 fills that place in the debug line.
    rest::logAnswer("getSuggestedUsers", -1, users.size());
    co_return users;
}

QCoro::Task<core::UserInfo> InternalChatRepositoryImp::getUser(qint64 userId) {
    auto query = one("id_user", userId);
    const auto client = _api.client<InternalChatClient>();
    co_return rest::dataOf((co_await client.getUser(std::move(query))).data);
}

QCoro::Task<core::BaseListResponse<boost::json::value>> InternalChatRepositoryImp::readMessage(
    qint64 chatId) {
    return _send(&InternalChatClient::readMessage, one("internal_chat_id", chatId));
}

QCoro::Task<PinListModel> InternalChatRepositoryImp::pinList(qint64 chatId) {
    return _send(&InternalChatClient::pinList, one("internal_chat_id", chatId));
}

QCoro::Task<core::ChatDetail> InternalChatRepositoryImp::sendInternalMessage(
    qint64 chatId, QString message, std::optional<qint64> replyTo) {
    boost::json::object body;
    body["internal_chat_id"] = chatId;
    body["message"] = message.toStdString();
    // The key is sent in either case: a reply to message 12 gives 12, and a message that replies
    // to nothing gives an explicit null instead of a missing key.
    body["reply_internal_chat_detail_id"] =
        replyTo ? boost::json::value(*replyTo) : boost::json::value();
    const auto client = _api.client<InternalChatClient>();
    auto sent = rest::dataOf((co_await client.sendInternalMessage(std::move(body))).data);
    rest::logAnswer("sendInternalMessage", sent.id);
    co_return sent;
}

// Shared by the image and file messages; the flag picks both the name of the form's file part and
// the endpoint, which have to agree.
QCoro::Task<core::ChatDetail> InternalChatRepositoryImp::_upload(bool image, QString filePath,
                                                                 qint64 chatId,
                                                                 ProgressCallback progress) {
    // Comes before the form and the client, so an unreadable file ends the upload without a
    // request. As this is a coroutine, the exception reaches the caller when the task is awaited.
    const auto file = rest::prepareUpload(filePath);
    foundation::net::MultipartBody form;
    form.addField(QStringLiteral("internal_chat_id"), QString::number(chatId));
    form.addFile(image ? QStringLiteral("image") : QStringLiteral("file"), file.path, file.fileName,
                 file.contentType);
    const auto client = _api.client<InternalChatClient>();
    // Each branch moves the form, and the image branch returns, so the form is consumed once per
    // call.
    if (image) {
        auto answer = co_await client.sendInternalImageMessage(std::move(form), progress);
        auto sent = rest::dataOf(std::move(answer.data));
        rest::logAnswer("sendInternalImageMessage", sent.id);
        co_return sent;
    }
    auto answer = co_await client.sendInternalFileMessage(std::move(form), progress);
    auto sent = rest::dataOf(std::move(answer.data));
    rest::logAnswer("sendInternalFileMessage", sent.id);
    co_return sent;
}

QCoro::Task<core::ChatDetail> InternalChatRepositoryImp::sendInternalImageMessage(
    QString filePath, qint64 chatId, ProgressCallback progress) {
    return _upload(true, std::move(filePath), chatId, std::move(progress));
}

QCoro::Task<core::ChatDetail> InternalChatRepositoryImp::sendInternalFileMessage(
    QString filePath, qint64 chatId, ProgressCallback progress) {
    return _upload(false, std::move(filePath), chatId, std::move(progress));
}

QCoro::Task<PinChatModel> InternalChatRepositoryImp::addPinChat(qint64 messageId, qint64 chatId) {
    return _send(&InternalChatClient::addPinChat, pinBody(messageId, chatId));
}

QCoro::Task<UnPinModel> InternalChatRepositoryImp::removePin(qint64 messageId, qint64 chatId) {
    return _send(&InternalChatClient::removePin, pinBody(messageId, chatId));
}

// The message id goes under the plain key "id" here, not "internal_chat_detail_id" as in the pin
// and delete calls.
QCoro::Task<core::SendReactModel> InternalChatRepositoryImp::sendEmote(qint64 messageId,
                                                                       QString react) {
    boost::json::object body;
    body["id"] = messageId;
    body["react"] = react.toStdString();
    const auto client = _api.client<InternalChatClient>();
    co_return co_await client.sendEmote(std::move(body));
}

// The "current" keys name the message and the chat it comes from, and the "forward" key names the
// chat that receives it. All three are plain integers, so their order at the call site matters.
QCoro::Task<ForwardChatModel> InternalChatRepositoryImp::forwardChat(qint64 messageId,
                                                                     qint64 chatId,
                                                                     qint64 targetChatId) {
    boost::json::object body;
    body["current_internal_chat_id"] = chatId;
    body["current_internal_chat_detail_id"] = messageId;
    body["forward_internal_chat_id"] = targetChatId;
    const auto client = _api.client<InternalChatClient>();
    co_return co_await client.forwardChat(std::move(body));
}

QCoro::Task<LockUnlockChat> InternalChatRepositoryImp::detailChatDelete(qint64 messageId) {
    return _send(&InternalChatClient::detailChatDelete, one("internal_chat_detail_id", messageId));
}

QCoro::Task<core::ChatInfo> InternalChatRepositoryImp::directChat(qint64 userId) {
    auto body = one("id_user", userId);
    const auto client = _api.client<InternalChatClient>();
    co_return rest::dataOf((co_await client.directChat(std::move(body))).data);
}

// Builds the form for both creating and updating a group; a present chatId is what marks an
// update.
foundation::net::MultipartBody InternalChatRepositoryImp::groupForm(
    const std::vector<qint64>& userIds, const std::optional<QString>& imagePath,
    std::optional<qint64> chatId, const QString& name) {
    // Read the picture first: a picture that cannot be read fails before anything.
    std::optional<rest::UploadFile> image;
    // A missing path and an empty one are treated alike: no picture is checked and the form gets
    // no image part.
    if (imagePath && !imagePath->isEmpty()) image = rest::prepareUpload(*imagePath);
    foundation::net::MultipartBody form;
    if (chatId) form.addField(QStringLiteral("internal_chat_id"), QString::number(*chatId));
    // Added in every case, even when the name is empty.
    form.addField(QStringLiteral("name"), name);
    // Repeats the field once per user: the ids 4 and 9 give two "ids_user[]" fields in that order.
    // An empty list adds none, and duplicates are sent as they are.
    for (const qint64 id : userIds)
        form.addField(QStringLiteral("ids_user[]"), QString::number(id));
    if (image)
        form.addFile(QStringLiteral("image"), image->path, image->fileName, image->contentType);
    return form;
}

QCoro::Task<core::ChatInfo> InternalChatRepositoryImp::createNewChat(
    std::vector<qint64> userIds, std::optional<QString> imagePath, QString name) {
    // Passes no chat id, so the form has no "internal_chat_id" field.
    auto form = groupForm(userIds, imagePath, std::nullopt, name);
    const auto client = _api.client<InternalChatClient>();
    co_return rest::dataOf((co_await client.createNewChat(std::move(form))).data);
}

QCoro::Task<core::ChatInfo> InternalChatRepositoryImp::updateChat(std::vector<qint64> userIds,
                                                                  std::optional<QString> imagePath,
                                                                  qint64 chatId,
                                                                  std::optional<QString> name) {
    // A missing name becomes an empty string, so the form still carries the "name" field, with no
    // text in it.
    auto form = groupForm(userIds, imagePath, chatId, name.value_or(QString()));
    const auto client = _api.client<InternalChatClient>();
    co_return rest::dataOf((co_await client.updateChat(std::move(form))).data);
}

}  // namespace chatting
