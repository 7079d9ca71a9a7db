/*
 * Declares the typed calls that InternalChatRepositoryImp makes for staff chats. The client adds
 * no state of its own: the inherited constructors set up ChatEndpoint, whose helpers use its HTTP
 * client and base address. Calls that take a JSON map share one signature shape, which lets the
 * repository hand them as member pointers to its _send helper, while the form uploads are called
 * directly.
 */
#pragma once

#include <QCoroTask>
#include <QString>
#include <boost/json/object.hpp>
#include <memory>

#include "chatting/data/remote/clients/chat_rest.h"
#include "chatting/domain/repositories/internal_chat_repository.h"
#include "core/data/models/base_response.h"

namespace foundation::net {
class HttpClient;
class MultipartBody;
}  // namespace foundation::net

namespace chatting {

// The staff-chat endpoints ("/internal-chat/..."), one method per endpoint, on one
// base address. A cheap value, built for each request.
class InternalChatClient : public rest::ChatEndpoint {
  public:
    using ChatEndpoint::ChatEndpoint;

    // Keep Params by value and the method const: the pointer type accepted by _send spells out
    // both, and a changed signature no longer matches it.
    QCoro::Task<core::MetaListResponse<core::ChatInfo>> getInternalChat(Params query) const;
    QCoro::Task<core::MetaListResponse<core::ChatDetail>> getInternalChatDetail(Params query) const;
    QCoro::Task<core::ChatInfo> getInternalChatInfo(Params query) const;
    // Has no map parameter and so does not fit _send; the repository calls it by name.
    QCoro::Task<core::BaseListResponse<core::ChatUserSuggested>> getSuggestedUsers1() const;
    QCoro::Task<core::BaseResponse<core::UserInfo>> getUser(Params query) const;
    QCoro::Task<core::BaseListResponse<boost::json::value>> readMessage(Params query) const;
    QCoro::Task<PinListModel> pinList(Params query) const;
    QCoro::Task<core::BaseResponse<core::ChatDetail>> sendInternalMessage(Params body) const;
    // The form is consumed by the call. An empty progress is allowed and means that nothing is
    // reported.
    QCoro::Task<core::BaseResponse<core::ChatDetail>> sendInternalImageMessage(
        foundation::net::MultipartBody form, ProgressCallback progress) const;
    QCoro::Task<core::BaseResponse<core::ChatDetail>> sendInternalFileMessage(
        foundation::net::MultipartBody form, ProgressCallback progress) const;
    QCoro::Task<PinChatModel> addPinChat(Params body) const;
    QCoro::Task<UnPinModel> removePin(Params body) const;
    QCoro::Task<core::SendReactModel> sendEmote(Params body) const;
    QCoro::Task<ForwardChatModel> forwardChat(Params body) const;
    QCoro::Task<LockUnlockChat> detailChatDelete(Params body) const;
    QCoro::Task<core::BaseResponse<core::ChatInfo>> directChat(Params body) const;
    QCoro::Task<core::BaseResponse<core::ChatInfo>> createNewChat(
        foundation::net::MultipartBody form) const;
    QCoro::Task<core::BaseResponse<core::ChatInfo>> updateChat(
        foundation::net::MultipartBody form) const;
};

}  // namespace chatting
