/*
 * Declares the customer-conversation client on top of ChatEndpoint, which supplies the GET and
 * POST helpers and the address they use. The signatures tell the kind of request: a map named
 * query, or no parameter, goes out as a GET, a map named body as a JSON POST, and a MultipartBody
 * as an upload that can report progress. Each call gives a task, and awaiting it yields the
 * decoded answer.
 */
#pragma once

#include <QCoroTask>
#include <QString>
#include <boost/json/object.hpp>
#include <memory>

#include "chatting/data/remote/clients/chat_rest.h"
#include "chatting/domain/repositories/social_chat_repository.h"
#include "core/data/models/base_list_response.h"
#include "core/data/models/base_map_response.h"
#include "core/data/models/base_response.h"

namespace foundation::net {
class HttpClient;
class MultipartBody;
}  // namespace foundation::net

namespace chatting {

// The customer-conversation endpoints, one method per endpoint, on one base address
// ("https://" + domain + "/apiv2"). GET methods send their map as the query string,
// POST methods as a JSON object; the uploads send a multipart form. A cheap value,
// built for each request.
class SocialChatClient : public rest::ChatEndpoint {
  public:
    using ChatEndpoint::ChatEndpoint;

    QCoro::Task<core::MetaListResponse<ConversationInfo>> getConversation(Params query) const;
    // Yields the bare conversation, unlike getConversation, which wraps its items in a list
    // response.
    QCoro::Task<ConversationInfo> getConversationInfo(Params query) const;
    QCoro::Task<core::MetaListResponse<core::ConversationDetail>> getConversationDetail(
        Params query) const;
    // This and the next three calls take no parameters, so their requests carry an empty query.
    QCoro::Task<core::BaseListResponse<ConversationForm>> getConversationForms() const;
    QCoro::Task<core::BaseListResponse<ConversationGroup>> getConversationGroups() const;
    QCoro::Task<core::BaseMapResponse> getConversationTypes() const;
    QCoro::Task<core::BaseListResponse<QuickReply>> getConversationQuickReply() const;
    QCoro::Task<ZaloQuoteModel> getZaloQuote(Params query) const;
    QCoro::Task<core::BaseResponse<core::ConversationDetail>> sendSocialMessage(Params body) const;
    // The form is moved from, so a retry needs a newly built one. Progress may be empty.
    QCoro::Task<core::BaseResponse<core::ConversationDetail>> sendSocialImageMessage(
        foundation::net::MultipartBody form, ProgressCallback progress) const;
    QCoro::Task<core::BaseResponse<core::ConversationDetail>> sendSocialFileMessage(
        foundation::net::MultipartBody form, ProgressCallback progress) const;
    // LockUnlockChat is the answer of the lock, unlock and close calls alike; which action was
    // asked for is known only from the method called.
    QCoro::Task<LockUnlockChat> lockChat(Params body) const;
    QCoro::Task<LockUnlockChat> unlockChat(Params body) const;
    QCoro::Task<LockUnlockChat> closeCase(Params body) const;
    QCoro::Task<LockUnlockChat> closeCaseInSilent(Params body) const;
    QCoro::Task<LockUnlockChat> closeCaseNoProcessing(Params body) const;
    QCoro::Task<RevokeChat> revokeChat(Params body) const;
    QCoro::Task<core::BaseResponse<boost::json::value>> blockSocialChat(Params body) const;
    QCoro::Task<AssignChatModel> assignChat(Params body) const;
    QCoro::Task<RevokeChat> transferUserChat(Params body) const;
    QCoro::Task<TransferListUser> transferListUser(Params query) const;
    QCoro::Task<TransferListGroup> transferListGroup(Params query) const;
    QCoro::Task<AssignChatModel> deletePhone(Params body) const;
    QCoro::Task<CreateAssignCustomer> createAssignCustomerChat(Params body) const;
    QCoro::Task<SetCustomer> setCustomerChat(Params body) const;
    // Differs from setCustomerChat in its answer type, not in its endpoint, so choose by the
    // answer the caller wants to read.
    QCoro::Task<ConversationResponse> postConnectZns(Params body) const;
    QCoro::Task<UnassignCustomers> unassignCustomersChat(Params body) const;
    QCoro::Task<AddChatNoteModel> addChatNote(Params body) const;
};

}  // namespace chatting
