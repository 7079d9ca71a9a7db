/*
 * Declares the backend side of the customer conversations: a concrete SocialChatRepository whose
 * operations become requests on SocialChatClient. The object keeps an ApiSource and no
 * conversation data, so a caller that wants fresh state has to ask again. Results come in two
 * shapes: some methods return the server's whole answer, others only the data or flag inside it.
 * Two private helpers carry the shared paths, one for requests that need only a JSON object and
 * one for uploads.
 */
#pragma once

#include "chatting/data/remote/clients/social_chat/social_chat_client.h"
#include "chatting/domain/repositories/social_chat_repository.h"
#include "core/data/remote/api_source.h"

namespace chatting {

// SocialChatRepository on SocialChatClient. Every request is built on the domain
// stored at that moment (NoServerDomain, before anything is sent, when none is),
// so a second sign-in on another server never sends its token to the old host.
class SocialChatRepositoryImp : public SocialChatRepository {
  public:
    // On the service locator's shared HTTP client.
    SocialChatRepositoryImp();
    // Explicit, so an ApiSource is not converted to a repository silently. It is the way to run
    // the repository on a source other than the shared one.
    explicit SocialChatRepositoryImp(core::ApiSource api);

    QCoro::Task<core::MetaListResponse<ConversationInfo>> getConversation(
        qint64 page, ConversationListQuery filters) override;
    QCoro::Task<ConversationInfo> getConversationInfo(qint64 conversationId) override;
    QCoro::Task<core::MetaListResponse<core::ConversationDetail>> getConversationDetail(
        qint64 conversationId, qint64 page) override;
    // Finds the conversation by its social id and type, for callers that have no conversation id.
    // It takes no page, so further pages have to come from getConversationDetail.
    QCoro::Task<core::MetaListResponse<core::ConversationDetail>> getConversationDetail2(
        qint64 socialId, qint64 socialType) override;
    QCoro::Task<std::vector<ConversationForm>> getConversationForms() override;
    QCoro::Task<std::vector<ConversationGroup>> getConversationGroups() override;
    QCoro::Task<foundation::json::OrderedMap<QString>> getConversationTypes() override;
    QCoro::Task<std::vector<QuickReply>> getConversationQuickReply() override;
    // Also asks the server to clear its cache, by sending "clear_cache" as 1 with each call.
    QCoro::Task<ZaloQuoteModel> getZaloQuote(qint64 conversationId) override;
    // Without a `replyId` the reply field is still sent, as null.
    QCoro::Task<core::ConversationDetail> sendSocialMessage(qint64 conversationId, QString message,
                                                            std::optional<qint64> replyId) override;
    // The callback is taken by value, so the running upload holds its own copy and does not depend
    // on the caller's.
    QCoro::Task<core::ConversationDetail> sendSocialImageMessage(
        qint64 conversationId, QString filePath, ProgressCallback progress) override;
    QCoro::Task<core::ConversationDetail> sendSocialFileMessage(qint64 conversationId,
                                                                QString filePath,
                                                                ProgressCallback progress) override;
    QCoro::Task<LockUnlockChat> lockChat(qint64 conversationId) override;
    QCoro::Task<LockUnlockChat> unlockChat(qint64 conversationId) override;
    QCoro::Task<LockUnlockChat> closeCase(qint64 conversationId) override;
    QCoro::Task<LockUnlockChat> closeCaseInSilent(qint64 conversationId) override;
    QCoro::Task<LockUnlockChat> closeCaseNoProcessing(qint64 conversationId) override;
    QCoro::Task<RevokeChat> revokeChat(qint64 conversationId) override;
    // The one operation here that returns a bare bool; an answer without the flag gives false.
    QCoro::Task<bool> blockSocialChat(qint64 conversationId) override;
    // Mind the order of the ids: the assignee is first here, the conversation is first in
    // transferUserChat.
    QCoro::Task<AssignChatModel> assignChat(qint64 assigneeId, qint64 conversationId) override;
    QCoro::Task<RevokeChat> transferUserChat(qint64 conversationId, qint64 userId) override;
    // An absent keyword is sent as null, an empty one as an empty string.
    QCoro::Task<TransferListUser> transferListUser(qint64 page,
                                                   std::optional<QString> keyword) override;
    QCoro::Task<TransferListGroup> transferListGroup(std::optional<QString> keyword) override;
    QCoro::Task<AssignChatModel> deletePhone(qint64 conversationId, QString phone) override;
    QCoro::Task<CreateAssignCustomer> createAssignCustomerChat(qint64 conversationId,
                                                               QString phone) override;
    QCoro::Task<SetCustomer> setCustomerChat(qint64 conversationId, qint64 customerId) override;
    QCoro::Task<ConversationResponse> postConnectZns(qint64 conversationId,
                                                     qint64 customerId) override;
    QCoro::Task<UnassignCustomers> unassignCustomersChat(qint64 conversationId) override;
    QCoro::Task<AddChatNoteModel> addChatNote(qint64 conversationId, QString note) override;

  private:
    // One request whose whole answer is the result.
    template <class T>
    QCoro::Task<T> _send(QCoro::Task<T> (SocialChatClient::*call)(boost::json::object) const,
                         boost::json::object params);
    // `part` must outlive the coroutine, which keeps only the pointer; string literals do. It
    // names the form part and also selects the image or the file request.
    QCoro::Task<core::ConversationDetail> _upload(const char* part, qint64 conversationId,
                                                  QString filePath, ProgressCallback progress);

    // Asked for a new client in each request, so no client is kept from one call to the next.
    core::ApiSource _api;
};

}  // namespace chatting
