/*
 * Turns each staff-chat call into one HTTP request and returns the task that decodes its answer.
 * Maps go through _get as a query string or through _post as JSON, and multipart forms go through
 * rest::fetchUpload. The methods are plain functions, not coroutines: the request is built from
 * the parameters before they return, so the by-value maps need not outlive the call. The template
 * argument alone decides what the answer is decoded into, so it has to match the endpoint.
 */
#include "chatting/data/remote/clients/internal_chat/internal_chat_client.h"

#include "core/data/remote/clients/rest_call.h"
#include "foundation/net/http_client.h"
#include "foundation/net/multipart_body.h"

namespace chatting {

QCoro::Task<core::MetaListResponse<core::ChatInfo>> InternalChatClient::getInternalChat(
    Params query) const {
    return _get<core::MetaListResponse<core::ChatInfo>>("/internal-chat", query);
}

QCoro::Task<core::MetaListResponse<core::ChatDetail>> InternalChatClient::getInternalChatDetail(
    Params query) const {
    return _get<core::MetaListResponse<core::ChatDetail>>("/internal-chat/details", query);
}

// The answer is the chat object itself, without the envelope that directChat decodes, so the
// caller has no data member to unwrap.
QCoro::Task<core::ChatInfo> InternalChatClient::getInternalChatInfo(Params query) const {
    return _get<core::ChatInfo>("/internal-chat/info", query);
}

// Takes no map, so _get falls back to its empty default and the request carries no parameters.
QCoro::Task<core::BaseListResponse<core::ChatUserSuggested>>
InternalChatClient::getSuggestedUsers1() const {
    return _get<core::BaseListResponse<core::ChatUserSuggested>>("/internal-chat/get-users");
}

QCoro::Task<core::BaseResponse<core::UserInfo>> InternalChatClient::getUser(Params query) const {
    return _get<core::BaseResponse<core::UserInfo>>("/internal-chat/get-user", query);
}

// Goes out as a GET although its path sets a read state, so the chat id belongs in the query
// string, not in a JSON body.
QCoro::Task<core::BaseListResponse<boost::json::value>> InternalChatClient::readMessage(
    Params query) const {
    return _get<core::BaseListResponse<boost::json::value>>("/internal-chat/set-read", query);
}

QCoro::Task<PinListModel> InternalChatClient::pinList(Params query) const {
    return _get<PinListModel>("/internal-chat/get-pin", query);
}

QCoro::Task<core::BaseResponse<core::ChatDetail>> InternalChatClient::sendInternalMessage(
    Params body) const {
    return _post<core::BaseResponse<core::ChatDetail>>("/internal-chat/send-msg", body);
}

// The form moves into the request, and the upload coroutine holds its own shared pointer to the
// HTTP client until the answer is in. With a callback, 512 of 2048 bytes is reported as 25.
QCoro::Task<core::BaseResponse<core::ChatDetail>> InternalChatClient::sendInternalImageMessage(
    foundation::net::MultipartBody form, ProgressCallback progress) const {
    return rest::fetchUpload<core::BaseResponse<core::ChatDetail>>(
        _http,
        rest::postForm(_baseUrl, QStringLiteral("/internal-chat/send-image"), std::move(form)),
        std::move(progress));
}

QCoro::Task<core::BaseResponse<core::ChatDetail>> InternalChatClient::sendInternalFileMessage(
    foundation::net::MultipartBody form, ProgressCallback progress) const {
    return rest::fetchUpload<core::BaseResponse<core::ChatDetail>>(
        _http,
        rest::postForm(_baseUrl, QStringLiteral("/internal-chat/send-file"), std::move(form)),
        std::move(progress));
}

QCoro::Task<PinChatModel> InternalChatClient::addPinChat(Params body) const {
    return _post<PinChatModel>("/internal-chat/add-pin", body);
}

QCoro::Task<UnPinModel> InternalChatClient::removePin(Params body) const {
    return _post<UnPinModel>("/internal-chat/remove-pin", body);
}

QCoro::Task<core::SendReactModel> InternalChatClient::sendEmote(Params body) const {
    return _post<core::SendReactModel>("/internal-chat/send-react", body);
}

QCoro::Task<ForwardChatModel> InternalChatClient::forwardChat(Params body) const {
    return _post<ForwardChatModel>("/internal-chat/forward-internal-chat", body);
}

QCoro::Task<LockUnlockChat> InternalChatClient::detailChatDelete(Params body) const {
    return _post<LockUnlockChat>("/internal-chat/detail-delete", body);
}

QCoro::Task<core::BaseResponse<core::ChatInfo>> InternalChatClient::directChat(Params body) const {
    return _post<core::BaseResponse<core::ChatInfo>>("/internal-chat/direct-chat", body);
}

// The empty braces mean no progress callback: fetchUpload then installs no upload hook and reports
// nothing. The call still takes the upload route because its body is a multipart form, which _post
// does not accept.
QCoro::Task<core::BaseResponse<core::ChatInfo>> InternalChatClient::createNewChat(
    foundation::net::MultipartBody form) const {
    return rest::fetchUpload<core::BaseResponse<core::ChatInfo>>(
        _http, rest::postForm(_baseUrl, QStringLiteral("/internal-chat/create"), std::move(form)),
        {});
}

// Takes the same kind of form as createNewChat; the chat to change is named by a form field, not
// by the path.
QCoro::Task<core::BaseResponse<core::ChatInfo>> InternalChatClient::updateChat(
    foundation::net::MultipartBody form) const {
    return rest::fetchUpload<core::BaseResponse<core::ChatInfo>>(
        _http, rest::postForm(_baseUrl, QStringLiteral("/internal-chat/update"), std::move(form)),
        {});
}

}  // namespace chatting
