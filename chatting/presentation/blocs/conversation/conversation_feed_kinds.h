/*
 * Supplies the two sets of compile-time traits that let one feed template serve internal chats and
 * social conversations. Each struct names its message and repository types and forwards paging and
 * sending to the matching repository call. The forwarders return the repository's task without
 * awaiting it, so a failure surfaces where the feed awaits the task. The structs hold no state;
 * the feed passes in the repository and the conversation id each time.
 */
#pragma once

#include <QCoroTask>
#include <optional>

#include "chatting/data/remote/clients/chat_rest.h"
#include "chatting/domain/repositories/internal_chat_repository.h"
#include "chatting/domain/repositories/social_chat_repository.h"
#include "chatting/presentation/blocs/conversation/conversation_feed_base.h"
#include "core/data/models/chat_detail.h"
#include "core/data/models/conversation_detail.h"
#include "core/data/models/meta_list_response.h"

namespace chatting {

// How the two kinds of conversation differ: what a temporary row holds and which
// requests of their repository carry pages and sends.
struct InternalFeedKind {
    using Message = core::ChatDetail;
    using Repository = InternalChatRepository;
    // When true, a failed or timed-out send raises a toast besides marking its row as failed.
    static constexpr bool toastsFailures = true;
    // The feed compares this with its current conversation before it delivers a row, and a
    // mismatch sends nothing.
    static qint64 conversationOf(const Message& m) { return m.internalChatId; }
    static Message temporary(qint64 conversationId, const FeedUser& user, qint64 type,
                             const QString& path, const QString& text);
    // With no server-side failure state here, resend handles just the rows that are still pending.
    static bool serverFailed(const Message&) { return false; }

    static QCoro::Task<core::MetaListResponse<Message>> page(Repository& r, qint64 id,
                                                             qint64 page) {
        return r.getInternalChatDetail(id, page);
    }
    static QCoro::Task<Message> sendText(Repository& r, qint64 id, QString text,
                                         std::optional<qint64> replyTo) {
        return r.sendInternalMessage(id, std::move(text), replyTo);
    }
    static QCoro::Task<Message> sendImage(Repository& r, qint64 id, QString path,
                                          ProgressCallback progress) {
        // The path goes before the id in this repository, while the social one takes the id first.
        return r.sendInternalImageMessage(std::move(path), id, std::move(progress));
    }
    static QCoro::Task<Message> sendFile(Repository& r, qint64 id, QString path,
                                         ProgressCallback progress) {
        return r.sendInternalFileMessage(std::move(path), id, std::move(progress));
    }
};

struct SocialFeedKind {
    using Message = core::ConversationDetail;
    using Repository = SocialChatRepository;
    // A failed social send shows on its row alone.
    static constexpr bool toastsFailures = false;
    static qint64 conversationOf(const Message& m) { return m.conversationId; }
    static Message temporary(qint64 conversationId, const FeedUser& user, qint64 type,
                             const QString& path, const QString& text);
    // The id test keeps temporary rows out, since their ids are negative: id 42 with status
    // "Failed" counts, id -5 with the same status does not.
    static bool serverFailed(const Message& m) {
        return m.id >= 0 && m.sendStatus.compare(QLatin1String("FAILED"), Qt::CaseInsensitive) == 0;
    }

    static QCoro::Task<core::MetaListResponse<Message>> page(Repository& r, qint64 id,
                                                             qint64 page) {
        return r.getConversationDetail(id, page);
    }
    static QCoro::Task<Message> sendText(Repository& r, qint64 id, QString text,
                                         std::optional<qint64> replyTo) {
        return r.sendSocialMessage(id, std::move(text), replyTo);
    }
    static QCoro::Task<Message> sendImage(Repository& r, qint64 id, QString path,
                                          ProgressCallback progress) {
        return r.sendSocialImageMessage(id, std::move(path), std::move(progress));
    }
    static QCoro::Task<Message> sendFile(Repository& r, qint64 id, QString path,
                                         ProgressCallback progress) {
        return r.sendSocialFileMessage(id, std::move(path), std::move(progress));
    }
};

}  // namespace chatting
