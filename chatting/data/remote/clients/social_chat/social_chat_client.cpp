/*
 * Binds each customer-conversation call to its path, its HTTP method and the type its answer is
 * decoded into. Lookups pass their map to _get, changes pass theirs to _post, and the two file
 * uploads hand a finished form to rest::fetchUpload. No method checks its parameters or unwraps
 * the answer; both are left to the caller. Several calls share an answer type or even a path, so
 * look for the siblings before changing either.
 */
#include "chatting/data/remote/clients/social_chat/social_chat_client.h"

#include "core/data/remote/clients/rest_call.h"
#include "foundation/net/http_client.h"
#include "foundation/net/multipart_body.h"

namespace chatting {

// The "/v2" is part of this path and comes on top of the base address; transferListGroup is the
// other call that has it.
QCoro::Task<core::MetaListResponse<ConversationInfo>> SocialChatClient::getConversation(
    Params query) const {
    return _get<core::MetaListResponse<ConversationInfo>>("/v2/conversation", query);
}

QCoro::Task<ConversationInfo> SocialChatClient::getConversationInfo(Params query) const {
    return _get<ConversationInfo>("/conversation/info", query);
}

QCoro::Task<core::MetaListResponse<core::ConversationDetail>>
SocialChatClient::getConversationDetail(Params query) const {
    return _get<core::MetaListResponse<core::ConversationDetail>>("/conversation-detail", query);
}

QCoro::Task<core::BaseListResponse<ConversationForm>> SocialChatClient::getConversationForms()
    const {
    return _get<core::BaseListResponse<ConversationForm>>("/conversation/get-forms");
}

QCoro::Task<core::BaseListResponse<ConversationGroup>> SocialChatClient::getConversationGroups()
    const {
    return _get<core::BaseListResponse<ConversationGroup>>("/chat-group");
}

// Decodes into the map response, whereas the other lookups without parameters decode into lists.
QCoro::Task<core::BaseMapResponse> SocialChatClient::getConversationTypes() const {
    return _get<core::BaseMapResponse>("/conversation/get-types");
}

QCoro::Task<core::BaseListResponse<QuickReply>> SocialChatClient::getConversationQuickReply()
    const {
    return _get<core::BaseListResponse<QuickReply>>("/conversation/get-quick-replies");
}

// ZaloQuoteModel starts with success false, so a default-built answer does not pass for a
// successful one.
QCoro::Task<ZaloQuoteModel> SocialChatClient::getZaloQuote(Params query) const {
    return _get<ZaloQuoteModel>("/conversation/get-zalo-quota", query);
}

QCoro::Task<core::BaseResponse<core::ConversationDetail>> SocialChatClient::sendSocialMessage(
    Params body) const {
    return _post<core::BaseResponse<core::ConversationDetail>>("/conversation/send-msg", body);
}

// With a callback, 300 of 1200 bytes is reported as 25, and a closing 100 follows the answer
// unless the last report was already 100. The file upload below works the same way on its own
// path.
QCoro::Task<core::BaseResponse<core::ConversationDetail>> SocialChatClient::sendSocialImageMessage(
    foundation::net::MultipartBody form, ProgressCallback progress) const {
    return rest::fetchUpload<core::BaseResponse<core::ConversationDetail>>(
        _http,
        rest::postForm(_baseUrl, QStringLiteral("/conversation/send-image"), std::move(form)),
        std::move(progress));
}

QCoro::Task<core::BaseResponse<core::ConversationDetail>> SocialChatClient::sendSocialFileMessage(
    foundation::net::MultipartBody form, ProgressCallback progress) const {
    return rest::fetchUpload<core::BaseResponse<core::ConversationDetail>>(
        _http, rest::postForm(_baseUrl, QStringLiteral("/conversation/send-file"), std::move(form)),
        std::move(progress));
}

QCoro::Task<LockUnlockChat> SocialChatClient::lockChat(Params body) const {
    return _post<LockUnlockChat>("/conversation/lock", body);
}

QCoro::Task<LockUnlockChat> SocialChatClient::unlockChat(Params body) const {
    return _post<LockUnlockChat>("/conversation/unlock", body);
}

// The three calls that close a case take the same map and give the same answer type; only the path
// tells them apart, so the compiler does not notice when one is used in place of another.
QCoro::Task<LockUnlockChat> SocialChatClient::closeCase(Params body) const {
    return _post<LockUnlockChat>("/conversation/close-case", body);
}

QCoro::Task<LockUnlockChat> SocialChatClient::closeCaseInSilent(Params body) const {
    return _post<LockUnlockChat>("/conversation/close-case-reply", body);
}

QCoro::Task<LockUnlockChat> SocialChatClient::closeCaseNoProcessing(Params body) const {
    return _post<LockUnlockChat>("/conversation/close-case-none", body);
}

QCoro::Task<RevokeChat> SocialChatClient::revokeChat(Params body) const {
    return _post<RevokeChat>("/conversation/revoke", body);
}

// The payload stays raw JSON, so a caller has to check its kind before reading it.
QCoro::Task<core::BaseResponse<boost::json::value>> SocialChatClient::blockSocialChat(
    Params body) const {
    return _post<core::BaseResponse<boost::json::value>>("/conversation/block", body);
}

QCoro::Task<AssignChatModel> SocialChatClient::assignChat(Params body) const {
    return _post<AssignChatModel>("/conversation/user-assign", body);
}

// Shares its answer type with revokeChat, so a change to RevokeChat touches both calls.
QCoro::Task<RevokeChat> SocialChatClient::transferUserChat(Params body) const {
    return _post<RevokeChat>("/conversation/user-transfer", body);
}

QCoro::Task<TransferListUser> SocialChatClient::transferListUser(Params query) const {
    return _get<TransferListUser>("/conversation/get-users", query);
}

// Not interchangeable with getConversationGroups: that one asks "/chat-group" without parameters
// and decodes ConversationGroup items, this one has its own path, map and answer type.
QCoro::Task<TransferListGroup> SocialChatClient::transferListGroup(Params query) const {
    return _get<TransferListGroup>("/v2/chat-group", query);
}

// Decodes into the type that assignChat uses, so both depend on the fields of AssignChatModel.
QCoro::Task<AssignChatModel> SocialChatClient::deletePhone(Params body) const {
    return _post<AssignChatModel>("/conversation/delete-phone", body);
}

QCoro::Task<CreateAssignCustomer> SocialChatClient::createAssignCustomerChat(Params body) const {
    return _post<CreateAssignCustomer>("/conversation/create-customer", body);
}

QCoro::Task<SetCustomer> SocialChatClient::setCustomerChat(Params body) const {
    return _post<SetCustomer>("/conversation/set-customer", body);
}

// Posts to the same path as setCustomerChat; what differs is the type the answer is decoded into.
// A change of that path has to be made in both.
QCoro::Task<ConversationResponse> SocialChatClient::postConnectZns(Params body) const {
    return _post<ConversationResponse>("/conversation/set-customer", body);
}

// The answer type starts with success true, so look at its errors and data as well before treating
// the customer as unlinked.
QCoro::Task<UnassignCustomers> SocialChatClient::unassignCustomersChat(Params body) const {
    return _post<UnassignCustomers>("/conversation/unset-customer", body);
}

QCoro::Task<AddChatNoteModel> SocialChatClient::addChatNote(Params body) const {
    return _post<AddChatNoteModel>("/conversation/add-note", body);
}

}  // namespace chatting
