/*
 * Declares the backend side of the staff chat: a concrete InternalChatRepository whose operations
 * become requests on InternalChatClient. The object holds one ApiSource and no chat data, so
 * results reach a caller through the task it awaits. A private template covers the calls that pass
 * one JSON object to a client method, uploads have a helper of their own, and groupForm assembles
 * the multipart body that describes a group chat.
 */
#pragma once

#include "chatting/data/remote/clients/internal_chat/internal_chat_client.h"
#include "chatting/domain/repositories/internal_chat_repository.h"
#include "core/data/remote/api_source.h"

namespace foundation::net {
// A forward declaration is enough because the type is only named here, as groupForm's return type.
// Code that calls groupForm needs the full definition from foundation/net/multipart_body.h, since
// the form is returned by value.
class MultipartBody;
}

namespace chatting {

// InternalChatRepository on InternalChatClient. Every request is built on the
// domain stored at that moment (NoServerDomain, before anything is sent, when none
// is).
class InternalChatRepositoryImp : public InternalChatRepository {
  public:
    // On the service locator's shared HTTP client.
    InternalChatRepositoryImp();
    // Explicit, so an ApiSource never becomes a repository by implicit conversion.
    explicit InternalChatRepositoryImp(core::ApiSource api);

    QCoro::Task<core::MetaListResponse<core::ChatInfo>> getInternalChat(
        qint64 page, InternalChatQuery query) override;
    // `chatId` comes before `page`; both are qint64, so swapped arguments compile.
    QCoro::Task<core::MetaListResponse<core::ChatDetail>> getInternalChatDetail(
        qint64 chatId, qint64 page) override;
    QCoro::Task<core::ChatInfo> getInternalChatInfo(qint64 chatId) override;
    QCoro::Task<std::vector<core::ChatUserSuggested>> getSuggestedUsers() override;
    QCoro::Task<core::UserInfo> getUser(qint64 userId) override;
    QCoro::Task<core::BaseListResponse<boost::json::value>> readMessage(qint64 chatId) override;
    QCoro::Task<PinListModel> pinList(qint64 chatId) override;
    // The text is taken by value because a coroutine keeps its own copy of a value parameter
    // across suspensions, while a reference could dangle once the caller's string is gone.
    QCoro::Task<core::ChatDetail> sendInternalMessage(qint64 chatId, QString message,
                                                      std::optional<qint64> replyTo) override;
    // The path comes first and the id second, the reverse of the senders in
    // SocialChatRepositoryImp.
    QCoro::Task<core::ChatDetail> sendInternalImageMessage(QString filePath, qint64 chatId,
                                                           ProgressCallback progress) override;
    QCoro::Task<core::ChatDetail> sendInternalFileMessage(QString filePath, qint64 chatId,
                                                          ProgressCallback progress) override;
    QCoro::Task<PinChatModel> addPinChat(qint64 messageId, qint64 chatId) override;
    QCoro::Task<UnPinModel> removePin(qint64 messageId, qint64 chatId) override;
    QCoro::Task<core::SendReactModel> sendEmote(qint64 messageId, QString react) override;
    QCoro::Task<ForwardChatModel> forwardChat(qint64 messageId, qint64 chatId,
                                              qint64 targetChatId) override;
    QCoro::Task<LockUnlockChat> detailChatDelete(qint64 messageId) override;
    QCoro::Task<core::ChatInfo> directChat(qint64 userId) override;
    QCoro::Task<core::ChatInfo> createNewChat(std::vector<qint64> userIds,
                                              std::optional<QString> imagePath,
                                              QString name) override;
    // `name` may be absent here, but groupForm takes a plain QString, so an absent name cannot be
    // handed to it as such.
    QCoro::Task<core::ChatInfo> updateChat(std::vector<qint64> userIds,
                                           std::optional<QString> imagePath, qint64 chatId,
                                           std::optional<QString> name) override;

    // The form of a group chat: `chatId` (update only) and the name, one "ids_user[]"
    // per member, then the picture's part. UnreadableFileError for a picture that
    // cannot be read.
    static foundation::net::MultipartBody groupForm(const std::vector<qint64>& userIds,
                                                    const std::optional<QString>& imagePath,
                                                    std::optional<qint64> chatId,
                                                    const QString& name);

  private:
    // One request whose whole answer is the result.
    template <class T>
    QCoro::Task<T> _send(QCoro::Task<T> (InternalChatClient::*call)(boost::json::object) const,
                         boost::json::object params);
    // A bool tells the two kinds of upload apart, where SocialChatRepositoryImp::_upload is given
    // the name of the form part.
    QCoro::Task<core::ChatDetail> _upload(bool image, QString filePath, qint64 chatId,
                                          ProgressCallback progress);

    core::ApiSource _api;
};

}  // namespace chatting
