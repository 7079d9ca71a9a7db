/*
 * Sends the three profile and password requests and decodes each answer into its model. The two
 * password calls post a JSON object, while the profile update posts a multipart form. All three go
 * through rest::fetch with the shared HTTP client and the one base address given at construction.
 */
#include "menu/data/remote/clients/change_password_client/change_password_client.h"

#include "core/data/remote/clients/rest_call.h"

namespace menu {

namespace rest = core::rest;

ChangePasswordClient::ChangePasswordClient(std::shared_ptr<foundation::net::HttpClient> http,
                                           QString baseUrl)
    : _http(std::move(http)), _baseUrl(std::move(baseUrl)) {}

QCoro::Task<ValidationInformation> ChangePasswordClient::validationInformation(
    boost::json::object body) const {
    auto request = rest::postJson(_baseUrl, QStringLiteral("/user/check-password"), body);
    co_return co_await rest::fetch<ValidationInformation>(_http, std::move(request));
}

QCoro::Task<ChangeInformation> ChangePasswordClient::changeInformation(
    foundation::net::MultipartBody form) const {
    // postJson takes a JSON object, so the multipart request is filled field by field; the form is
    // moved in, not copied.
    foundation::net::HttpRequest request;
    request.method = "POST";
    request.baseUrl = _baseUrl;
    request.path = QStringLiteral("/user/update");
    request.multipart = std::move(form);
    co_return co_await rest::fetch<ChangeInformation>(_http, std::move(request));
}

QCoro::Task<ChangePassword> ChangePasswordClient::changePassword(boost::json::object body) const {
    auto request = rest::postJson(_baseUrl, QStringLiteral("/user/change-password"), body);
    co_return co_await rest::fetch<ChangePassword>(_http, std::move(request));
}

}  // namespace menu
