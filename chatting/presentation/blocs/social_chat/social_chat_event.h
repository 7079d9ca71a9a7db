/*
 * Defines the requests that drive the customer conversation list as plain value structs, gathered
 * in one std::variant that the bloc takes as its event type. Events without a payload come from a
 * macro; the others carry the filter value, row, messages or ids they are about. Comparison is by
 * value, so two events with equal payloads are equal. A new event needs both its struct and an
 * entry in the variant, or it does not convert to SocialChatEvent.
 */
#pragma once

#include <QString>
#include <optional>
#include <variant>
#include <vector>

#include "chatting/data/models/conversation_form/conversation_form.h"
#include "chatting/data/models/conversation_info/conversation_info.h"
#include "core/data/models/conversation_detail.h"

namespace chatting {

// Even an empty struct needs the comparison: std::variant compares the held alternatives, so a
// single type without it would make comparing two SocialChatEvent values fail to compile.
#define PELM_SOCIAL_EVENT(Name)                       \
    struct Name {                                     \
        bool operator==(const Name&) const = default; \
    };

// The next page of the list.
PELM_SOCIAL_EVENT(GetSocialChatEvent)
// Page 1 again, with the same filters.
PELM_SOCIAL_EVENT(RefreshSocialChatEvent)
// Sign-out.
PELM_SOCIAL_EVENT(ResetSocialChatEvent)
// The chat groups with their counters.
PELM_SOCIAL_EVENT(GetGroupsSocialChatEvent)
// The conversation types and the forms.
PELM_SOCIAL_EVENT(GetConversationItemsEvent)

#undef PELM_SOCIAL_EVENT

struct SearchSocialChatEvent {
    QString senderName;
    bool isNew = true;
    bool operator==(const SearchSocialChatEvent&) const = default;
};
struct LocalSearchSocialChatEvent {
    QString keyword;
    bool operator==(const LocalSearchSocialChatEvent&) const = default;
};
struct ChooseGroupSocialChatEvent {
    ConversationGroup group;
    bool operator==(const ChooseGroupSocialChatEvent&) const = default;
};
struct ChooseFormSocialChatEvent {
    ConversationForm form;
    bool operator==(const ChooseFormSocialChatEvent&) const = default;
};
struct ChooseTypeSocialChatEvent {
    // No value and an empty string are different payloads and compare unequal.
    std::optional<QString> type;
    bool operator==(const ChooseTypeSocialChatEvent&) const = default;
};
struct FilterUnreadSocialChatEvent {
    // Carries the value itself rather than a request to flip; the default false matches what
    // isUnread starts with in SocialChatData.
    bool value = false;
    bool operator==(const FilterUnreadSocialChatEvent&) const = default;
};
struct FilterNotReplySocialChatEvent {
    bool value = false;
    bool operator==(const FilterNotReplySocialChatEvent&) const = default;
};
struct RefreshSocialChatWithIdEvent {
    // Stays -1 until the sender sets it, so a forgotten id is not mistaken for conversation 0.
    qint64 conversationId = -1;
    bool operator==(const RefreshSocialChatWithIdEvent&) const = default;
};
struct RefreshSocialChatWithChatDetailEvent {
    core::ConversationDetail chatDetail;
    bool operator==(const RefreshSocialChatWithChatDetailEvent&) const = default;
};
struct ReadSocialChatEvent {
    ConversationInfo chat;
    bool operator==(const ReadSocialChatEvent&) const = default;
};
struct UpdateSocialChatDetail {
    qint64 conversationId = -1;
    // Held by value, so copying the event copies the vector; order counts in the comparison.
    std::vector<core::ConversationDetail> messages;
    bool operator==(const UpdateSocialChatDetail&) const = default;
};
struct BlockASocialChatEvent {
    ConversationInfo chat;
    bool operator==(const BlockASocialChatEvent&) const = default;
};
struct CreateAssignCustomerEvent {
    qint64 conversationId = -1;
    QString phone;
    bool operator==(const CreateAssignCustomerEvent&) const = default;
};
struct TransferUserChatEvent {
    // Both ids are qint64, so the compiler cannot catch a swap in brace initialisation: {7, 3}
    // means conversation 7 and user 3.
    qint64 conversationId = -1;
    qint64 userId = -1;
    bool operator==(const TransferUserChatEvent&) const = default;
};
struct SetCustomerEvent {
    qint64 conversationId = -1;
    qint64 customerId = -1;
    bool operator==(const SetCustomerEvent&) const = default;
};

using SocialChatEvent = std::variant<
    GetSocialChatEvent, RefreshSocialChatEvent, SearchSocialChatEvent, LocalSearchSocialChatEvent,
    ResetSocialChatEvent, GetGroupsSocialChatEvent, ChooseGroupSocialChatEvent,
    ChooseFormSocialChatEvent, ChooseTypeSocialChatEvent, FilterUnreadSocialChatEvent,
    FilterNotReplySocialChatEvent, GetConversationItemsEvent, RefreshSocialChatWithIdEvent,
    RefreshSocialChatWithChatDetailEvent, ReadSocialChatEvent, UpdateSocialChatDetail,
    BlockASocialChatEvent, CreateAssignCustomerEvent, TransferUserChatEvent, SetCustomerEvent>;

}  // namespace chatting
