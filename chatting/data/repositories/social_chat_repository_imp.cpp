/*
 * Turns each social chat operation into one request: it builds a JSON object or a multipart form,
 * takes a SocialChatClient from _api, awaits one client method and returns the answer. Calls that
 * send just the conversation id and return the whole answer go through _send; the others are
 * coroutines of their own because they send other fields, log the answer or take a part out of it.
 * Both kinds of upload share _upload. No answer is kept between calls: the methods share only
 * _api, and each request has its own body and client.
 */
#include "chatting/data/repositories/social_chat_repository_imp.h"

#include "chatting/data/remote/clients/chat_rest.h"
#include "chatting/data/remote/clients/social_chat/social_chat_client.h"
#include "chatting/data/repositories/chat_api.h"
#include "foundation/net/multipart_body.h"

namespace chatting {

namespace {

// Callers add their further fields to the returned object. The key is fixed, so addChatNote, whose
// body names the conversation differently, builds its own.
boost::json::object idBody(qint64 conversationId) {
    boost::json::object body;
    body["conversation_id"] = conversationId;
    return body;
}

// Keeps absent and empty text apart: nullopt becomes JSON null, so the key is still sent, while an
// empty QString becomes "". toStdString gives UTF-8, the encoding JSON strings need.
boost::json::value textOrNull(const std::optional<QString>& text) {
    if (!text) return nullptr;
    return boost::json::string(text->toStdString());
}

}  // namespace

// Defined here and not in the header, which is enough for a private member used only in this file.
// T follows from the method passed in: &SocialChatClient::lockChat gives a Task<LockUnlockChat>.
// `call` must point to a const method, since the client is const.
template <class T>
QCoro::Task<T> SocialChatRepositoryImp::_send(
    QCoro::Task<T> (SocialChatClient::*call)(boost::json::object) const,
    boost::json::object params) {
    // The client is a local, so it lives in the coroutine frame until the awaited call ends.
    // `this` is used only on this line, before the first suspension.
    const auto client = _api.client<SocialChatClient>();
    co_return co_await (client.*call)(std::move(params));
}

SocialChatRepositoryImp::SocialChatRepositoryImp() : _api(sharedChatApi()) {}

// Taken by value and moved, so a caller that passes a temporary pays for no copy.
SocialChatRepositoryImp::SocialChatRepositoryImp(core::ApiSource api) : _api(std::move(api)) {}

QCoro::Task<core::MetaListResponse<ConversationInfo>> SocialChatRepositoryImp::getConversation(
    qint64 page, ConversationListQuery filters) {
    const auto client = _api.client<SocialChatClient>();
    auto answer = co_await client.getConversation(rest::pageQuery(page, filters));
    // Missing data is logged as size 0, just like an empty list. The answer itself goes back
    // untouched, so the caller can still tell the two apart.
    rest::logAnswer("getConversation", page, answer.data ? answer.data->size() : 0);
    co_return answer;
}

// Not a coroutine: it returns _send's task directly. The body is passed by value and so belongs to
// that task, not to this call.
QCoro::Task<ConversationInfo> SocialChatRepositoryImp::getConversationInfo(qint64 conversationId) {
    return _send(&SocialChatClient::getConversationInfo, idBody(conversationId));
}

QCoro::Task<core::MetaListResponse<core::ConversationDetail>>
SocialChatRepositoryImp::getConversationDetail(qint64 conversationId, qint64 page) {
    boost::json::object query;
    // Boost.JSON objects keep insertion order, so "page" comes ahead of "conversation_id".
    query["page"] = page;
    query["conversation_id"] = conversationId;
    const auto client = _api.client<SocialChatClient>();
    auto answer = co_await client.getConversationDetail(std::move(query));
    rest::logAnswer("getConversationDetail", conversationId, answer.data ? answer.data->size() : 0);
    co_return answer;
}

// Uses the same client method as getConversationDetail, but picks the conversation by social id
// and type, and sends no page.
QCoro::Task<core::MetaListResponse<core::ConversationDetail>>
SocialChatRepositoryImp::getConversationDetail2(qint64 socialId, qint64 socialType) {
    boost::json::object query;
    query["social_id"] = socialId;
    query["social_type"] = socialType;
    const auto client = _api.client<SocialChatClient>();
    co_return co_await client.getConversationDetail(std::move(query));
}

// Unwraps the envelope: the caller gets the list itself, and rest::dataOf settles what an answer
// without data leads to. The groups and quick replies work the same way.
QCoro::Task<std::vector<ConversationForm>> SocialChatRepositoryImp::getConversationForms() {
    const auto client = _api.client<SocialChatClient>();
    co_return rest::dataOf((co_await client.getConversationForms()).data);
}

QCoro::Task<std::vector<ConversationGroup>> SocialChatRepositoryImp::getConversationGroups() {
    const auto client = _api.client<SocialChatClient>();
    co_return rest::dataOf((co_await client.getConversationGroups()).data);
}

// Returns `data` as the answer holds it, without rest::dataOf, unlike the list calls around it.
QCoro::Task<foundation::json::OrderedMap<QString>> SocialChatRepositoryImp::getConversationTypes() {
    const auto client = _api.client<SocialChatClient>();
    co_return (co_await client.getConversationTypes()).data;
}

QCoro::Task<std::vector<QuickReply>> SocialChatRepositoryImp::getConversationQuickReply() {
    const auto client = _api.client<SocialChatClient>();
    co_return rest::dataOf((co_await client.getConversationQuickReply()).data);
}

QCoro::Task<ZaloQuoteModel> SocialChatRepositoryImp::getZaloQuote(qint64 conversationId) {
    auto query = idBody(conversationId);
    query["clear_cache"] = 1;
    const auto client = _api.client<SocialChatClient>();
    auto answer = co_await client.getZaloQuote(std::move(query));
    // The quota is clamped before the unsigned cast; with a 64-bit size_t, -1 would otherwise be
    // logged as 18446744073709551615. Only the log sees the clamped number, the caller gets the
    // quota as received.
    rest::logAnswer("getZaloQuote", conversationId,
                    std::size_t(std::max<qint64>(0, answer.data.quota)));
    co_return answer;
}

QCoro::Task<core::ConversationDetail> SocialChatRepositoryImp::sendSocialMessage(
    qint64 conversationId, QString message, std::optional<qint64> replyId) {
    auto body = idBody(conversationId);
    body["message"] = message.toStdString();
    // The key is present either way: a replyId of 42 gives "reply_to_detail_id":42, none gives
    // null. Both branches are written as boost::json::value because the conditional needs one
    // common type.
    body["reply_to_detail_id"] = replyId ? boost::json::value(*replyId) : boost::json::value();
    const auto client = _api.client<SocialChatClient>();
    co_return rest::dataOf((co_await client.sendSocialMessage(std::move(body))).data);
}

// `part` is both the name of the form part and the choice of client method: "image" goes to
// sendSocialImageMessage, any other name to sendSocialFileMessage. The callers pass string
// literals, so the pointer stays valid for as long as the coroutine runs.
QCoro::Task<core::ConversationDetail> SocialChatRepositoryImp::_upload(const char* part,
                                                                       qint64 conversationId,
                                                                       QString filePath,
                                                                       ProgressCallback progress) {
    // Comes before the client is made, so if it throws, nothing has been sent and the exception
    // reaches whoever awaits the task.
    const auto file = rest::prepareUpload(filePath);
    foundation::net::MultipartBody form;
    // A multipart field is text, so the id goes as decimal digits, 42 as "42".
    form.addField(QStringLiteral("conversation_id"), QString::number(conversationId));
    form.addFile(QString::fromLatin1(part), file.path, file.fileName, file.contentType);
    const auto client = _api.client<SocialChatClient>();
    // qstrcmp compares the characters; == on two const char* would compare addresses.
    const bool image = qstrcmp(part, "image") == 0;
    if (image) {
        // The form is given away here and must not be used afterwards. `progress` is not moved, so
        // the frame's own callback stays in place until the answer arrives.
        auto answer = co_await client.sendSocialImageMessage(std::move(form), progress);
        co_return rest::dataOf(std::move(answer.data));
    }
    // Reached only when the image branch was not taken, so `form` has not been moved from yet.
    auto answer = co_await client.sendSocialFileMessage(std::move(form), progress);
    co_return rest::dataOf(std::move(answer.data));
}

QCoro::Task<core::ConversationDetail> SocialChatRepositoryImp::sendSocialImageMessage(
    qint64 conversationId, QString filePath, ProgressCallback progress) {
    return _upload("image", conversationId, std::move(filePath), std::move(progress));
}

QCoro::Task<core::ConversationDetail> SocialChatRepositoryImp::sendSocialFileMessage(
    qint64 conversationId, QString filePath, ProgressCallback progress) {
    return _upload("file", conversationId, std::move(filePath), std::move(progress));
}

// Locking, unlocking and the three ways of closing a case share one body and one result type. Only
// the method given to _send differs, so naming the wrong one still compiles.
QCoro::Task<LockUnlockChat> SocialChatRepositoryImp::lockChat(qint64 conversationId) {
    return _send(&SocialChatClient::lockChat, idBody(conversationId));
}

QCoro::Task<LockUnlockChat> SocialChatRepositoryImp::unlockChat(qint64 conversationId) {
    return _send(&SocialChatClient::unlockChat, idBody(conversationId));
}

QCoro::Task<LockUnlockChat> SocialChatRepositoryImp::closeCase(qint64 conversationId) {
    return _send(&SocialChatClient::closeCase, idBody(conversationId));
}

QCoro::Task<LockUnlockChat> SocialChatRepositoryImp::closeCaseInSilent(qint64 conversationId) {
    return _send(&SocialChatClient::closeCaseInSilent, idBody(conversationId));
}

QCoro::Task<LockUnlockChat> SocialChatRepositoryImp::closeCaseNoProcessing(qint64 conversationId) {
    return _send(&SocialChatClient::closeCaseNoProcessing, idBody(conversationId));
}

QCoro::Task<RevokeChat> SocialChatRepositoryImp::revokeChat(qint64 conversationId) {
    return _send(&SocialChatClient::revokeChat, idBody(conversationId));
}

// Reduces the answer to its flag. An answer that carries no `success` counts as false, so false
// covers both a refusal and a missing flag.
QCoro::Task<bool> SocialChatRepositoryImp::blockSocialChat(qint64 conversationId) {
    auto body = idBody(conversationId);
    const auto client = _api.client<SocialChatClient>();
    co_return (co_await client.blockSocialChat(std::move(body))).success.value_or(false);
}

// The assignee comes first here, while transferUserChat takes the conversation first; both are
// qint64, so swapped ids compile.
QCoro::Task<AssignChatModel> SocialChatRepositoryImp::assignChat(qint64 assigneeId,
                                                                 qint64 conversationId) {
    auto body = idBody(conversationId);
    body["assign_to_user"] = assigneeId;
    const auto client = _api.client<SocialChatClient>();
    auto answer = co_await client.assignChat(std::move(body));
    rest::logAnswer("assignChat", conversationId, answer.success ? 1 : 0);
    co_return answer;
}

QCoro::Task<RevokeChat> SocialChatRepositoryImp::transferUserChat(qint64 conversationId,
                                                                  qint64 userId) {
    auto body = idBody(conversationId);
    body["transfer_to_user"] = userId;
    const auto client = _api.client<SocialChatClient>();
    auto answer = co_await client.transferUserChat(std::move(body));
    rest::logAnswer("transferUserChat", conversationId, answer.success ? 1 : 0);
    co_return answer;
}

// Paged, unlike transferListGroup, which sends the keyword alone.
QCoro::Task<TransferListUser> SocialChatRepositoryImp::transferListUser(
    qint64 page, std::optional<QString> keyword) {
    boost::json::object query;
    query["page"] = page;
    query["keyword"] = textOrNull(keyword);
    const auto client = _api.client<SocialChatClient>();
    co_return co_await client.transferListUser(std::move(query));
}

QCoro::Task<TransferListGroup> SocialChatRepositoryImp::transferListGroup(
    std::optional<QString> keyword) {
    boost::json::object query;
    query["keyword"] = textOrNull(keyword);
    const auto client = _api.client<SocialChatClient>();
    co_return co_await client.transferListGroup(std::move(query));
}

// The phone goes out exactly as given; nothing here trims it or checks its format, so that is up
// to the caller.
QCoro::Task<AssignChatModel> SocialChatRepositoryImp::deletePhone(qint64 conversationId,
                                                                  QString phone) {
    auto body = idBody(conversationId);
    body["phone"] = phone.toStdString();
    const auto client = _api.client<SocialChatClient>();
    co_return co_await client.deletePhone(std::move(body));
}

// Sends the same two fields as deletePhone, so the client method alone decides whether the number
// is removed or used for a customer.
QCoro::Task<CreateAssignCustomer> SocialChatRepositoryImp::createAssignCustomerChat(
    qint64 conversationId, QString phone) {
    auto body = idBody(conversationId);
    body["phone"] = phone.toStdString();
    const auto client = _api.client<SocialChatClient>();
    co_return co_await client.createAssignCustomerChat(std::move(body));
}

QCoro::Task<SetCustomer> SocialChatRepositoryImp::setCustomerChat(qint64 conversationId,
                                                                  qint64 customerId) {
    auto body = idBody(conversationId);
    body["customer_id"] = customerId;
    const auto client = _api.client<SocialChatClient>();
    co_return co_await client.setCustomerChat(std::move(body));
}

// The body matches that of setCustomerChat; the client method and the result type are what differ.
QCoro::Task<ConversationResponse> SocialChatRepositoryImp::postConnectZns(qint64 conversationId,
                                                                          qint64 customerId) {
    auto body = idBody(conversationId);
    body["customer_id"] = customerId;
    const auto client = _api.client<SocialChatClient>();
    co_return co_await client.postConnectZns(std::move(body));
}

QCoro::Task<UnassignCustomers> SocialChatRepositoryImp::unassignCustomersChat(
    qint64 conversationId) {
    return _send(&SocialChatClient::unassignCustomersChat, idBody(conversationId));
}

QCoro::Task<AddChatNoteModel> SocialChatRepositoryImp::addChatNote(qint64 conversationId,
                                                                   QString note) {
    boost::json::object body;
    // This request names the conversation "id" and not "conversation_id", which is why idBody is
    // not used.
    body["id"] = conversationId;
    body["note"] = note.toStdString();
    const auto client = _api.client<SocialChatClient>();
    auto answer = co_await client.addChatNote(std::move(body));
    rest::logAnswer("addChatNote", conversationId, answer.success ? 1 : 0);
    co_return answer;
}

}  // namespace chatting
