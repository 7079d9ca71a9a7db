#pragma once

#include <QCoroTask>
#include <boost/json/object.hpp>
#include <optional>
#include <vector>

#include "chatting/data/models/add_chat_note/add_chat_note_model.h"
#include "chatting/data/models/assign_chat/assign_chat_model.h"
#include "chatting/data/models/conversation_form/conversation_form.h"
#include "chatting/data/models/conversation_info/conversation_info.h"
#include "chatting/data/models/conversation_res/conversation_response.h"
#include "chatting/data/models/create_assign_customer/create_assign_customer.h"
#include "chatting/data/models/lock_unlock/lock_unlock_chat.h"
#include "chatting/data/models/quick_reply/quick_reply.h"
#include "chatting/data/models/revoke_chat/revoke_chat.h"
#include "chatting/data/models/set_customer/set_customer.h"
#include "chatting/data/models/transfer_list/transfer_list_group.h"
#include "chatting/data/models/transfer_list/transfer_list_user.h"
#include "chatting/data/models/unassign_customers/unassign_customers.h"
#include "chatting/data/models/zalo_quote/zalo_quote_model.h"
#include "chatting/domain/queries/chat_list_queries.h"
#include "chatting/domain/repositories/upload_types.h"
#include "core/data/models/conversation_detail.h"
#include "core/data/models/meta_list_response.h"

namespace chatting {

// Everything the customer (social) chat asks of the backend. Failures are not
// mapped: the HTTP client's error, the codec's DecodeError, MissingDataError where
// an operation returns an envelope's data, UnreadableFileError for an upload whose
// file cannot be read (nothing is sent then). An answer with success false is
// returned like any other.
class SocialChatRepository {
  public:
    virtual ~SocialChatRepository() = default;

    // "page" first, then the filters in their order.
    virtual QCoro::Task<core::MetaListResponse<ConversationInfo>> getConversation(
        qint64 page, ConversationListQuery filters) = 0;
    virtual QCoro::Task<ConversationInfo> getConversationInfo(qint64 conversationId) = 0;
    virtual QCoro::Task<core::MetaListResponse<core::ConversationDetail>> getConversationDetail(
        qint64 conversationId, qint64 page) = 0;
    // A customer's messages on one channel.
    virtual QCoro::Task<core::MetaListResponse<core::ConversationDetail>> getConversationDetail2(
        qint64 socialId, qint64 socialType) = 0;
    virtual QCoro::Task<std::vector<ConversationForm>> getConversationForms() = 0;
    virtual QCoro::Task<std::vector<ConversationGroup>> getConversationGroups() = 0;
    // Type key to label, in the server's order; empty when the answer has none.
    virtual QCoro::Task<foundation::json::OrderedMap<QString>> getConversationTypes() = 0;
    virtual QCoro::Task<std::vector<QuickReply>> getConversationQuickReply() = 0;
    virtual QCoro::Task<ZaloQuoteModel> getZaloQuote(qint64 conversationId) = 0;

    // The message as stored. `replyId` is the quoted message, sent as null when none.
    virtual QCoro::Task<core::ConversationDetail> sendSocialMessage(
        qint64 conversationId, QString message, std::optional<qint64> replyId) = 0;
    virtual QCoro::Task<core::ConversationDetail> sendSocialImageMessage(
        qint64 conversationId, QString filePath, ProgressCallback progress) = 0;
    virtual QCoro::Task<core::ConversationDetail> sendSocialFileMessage(
        qint64 conversationId, QString filePath, ProgressCallback progress) = 0;

    virtual QCoro::Task<LockUnlockChat> lockChat(qint64 conversationId) = 0;
    virtual QCoro::Task<LockUnlockChat> unlockChat(qint64 conversationId) = 0;
    virtual QCoro::Task<LockUnlockChat> closeCase(qint64 conversationId) = 0;
    virtual QCoro::Task<LockUnlockChat> closeCaseInSilent(qint64 conversationId) = 0;
    virtual QCoro::Task<LockUnlockChat> closeCaseNoProcessing(qint64 conversationId) = 0;
    virtual QCoro::Task<RevokeChat> revokeChat(qint64 conversationId) = 0;
    // The answer's success; false when it has none.
    virtual QCoro::Task<bool> blockSocialChat(qint64 conversationId) = 0;
    virtual QCoro::Task<AssignChatModel> assignChat(qint64 assigneeId, qint64 conversationId) = 0;
    virtual QCoro::Task<RevokeChat> transferUserChat(qint64 conversationId, qint64 userId) = 0;
    virtual QCoro::Task<TransferListUser> transferListUser(qint64 page,
                                                           std::optional<QString> keyword) = 0;
    virtual QCoro::Task<TransferListGroup> transferListGroup(std::optional<QString> keyword) = 0;
    virtual QCoro::Task<AssignChatModel> deletePhone(qint64 conversationId, QString phone) = 0;
    virtual QCoro::Task<CreateAssignCustomer> createAssignCustomerChat(qint64 conversationId,
                                                                       QString phone) = 0;
    virtual QCoro::Task<SetCustomer> setCustomerChat(qint64 conversationId, qint64 customerId) = 0;
    // The same request as setCustomerChat, read as the ZNS connection's answer.
    virtual QCoro::Task<ConversationResponse> postConnectZns(qint64 conversationId,
                                                             qint64 customerId) = 0;
    virtual QCoro::Task<UnassignCustomers> unassignCustomersChat(qint64 conversationId) = 0;
    virtual QCoro::Task<AddChatNoteModel> addChatNote(qint64 conversationId, QString note) = 0;
};

}  // namespace chatting
