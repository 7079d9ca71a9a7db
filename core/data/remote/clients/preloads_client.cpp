#include "core/data/remote/clients/preloads_client.h"

#include "core/data/remote/clients/rest_call.h"
#include "foundation/json/codec.h"
#include "foundation/net/http_client.h"

namespace core {

using foundation::net::HttpRequest;

namespace {
// Any thread: no body or a JSON null is "no SIP account"; anything else must
// read as one (readBody moves a large answer off the user-interface thread).
std::optional<SipAccount> readSipAccount(const QByteArray& body) {
    if (body.trimmed().isEmpty()) return std::nullopt;
    const auto json = foundation::json::parse(body);
    if (json.is_null()) return std::nullopt;
    return foundation::json::decode<SipAccount>(json);
}
}  // namespace

PreloadsClient::PreloadsClient(std::shared_ptr<foundation::net::HttpClient> http, QString baseUrl)
    : _http(std::move(http)), _baseUrl(std::move(baseUrl)) {}

QCoro::Task<std::optional<SipAccount>> PreloadsClient::getSipAccount() const {
    auto http = _http;
    const auto response =
        co_await http->send(rest::get(_baseUrl, QStringLiteral("/user/sip-account/index")));
    co_return co_await foundation::net::readBody<std::optional<SipAccount>>(response.body,
                                                                            &readSipAccount);
}

QCoro::Task<void> PreloadsClient::registerToken(boost::json::object body) const {
    auto http = _http;
    co_await http->send(rest::postJson(_baseUrl, QStringLiteral("/account/register-token"), body));
}

QCoro::Task<BaseListResponse<Preset>> PreloadsClient::getPresets() const {
    return rest::fetch<BaseListResponse<Preset>>(
        _http, rest::get(_baseUrl, QStringLiteral("/feedback/get-presets")));
}

QCoro::Task<BaseResponse<Setting>> PreloadsClient::getCallSetting() const {
    return rest::fetch<BaseResponse<Setting>>(
        _http, rest::get(_baseUrl, QStringLiteral("/user/sip-account/setting")));
}

QCoro::Task<BaseResponse<DnD>> PreloadsClient::updateDnDStatus(int enable) const {
    boost::json::object body;
    body["enable"] = enable;
    return rest::fetch<BaseResponse<DnD>>(
        _http, rest::postJson(_baseUrl, QStringLiteral("/user/sip-account/dnd-status"), body));
}

QCoro::Task<BaseResponse<Setting>> PreloadsClient::updateForwardCallStatus(
    boost::json::object body) const {
    return rest::fetch<BaseResponse<Setting>>(
        _http, rest::postJson(_baseUrl, QStringLiteral("/user/sip-account/forward-status"), body));
}

QCoro::Task<BaseResponse<DashboardSummary>> PreloadsClient::getDashboardSummary() const {
    return rest::fetch<BaseResponse<DashboardSummary>>(
        _http, rest::get(_baseUrl, QStringLiteral("/dashboard/summary")));
}

QCoro::Task<BaseResponse<DailyTasks>> PreloadsClient::getDailyTasks(QDate date) const {
    foundation::net::QueryParams query;
    query.add(QStringLiteral("date_from"), date.toString(QStringLiteral("yyyy-MM-dd")));
    return rest::fetch<BaseResponse<DailyTasks>>(
        _http, rest::get(_baseUrl, QStringLiteral("/dashboard/daily-chart"), std::move(query)));
}

QCoro::Task<MqttModel> PreloadsClient::getConfigMqtt() const {
    return rest::fetch<MqttModel>(_http,
                                  rest::get(_baseUrl, QStringLiteral("/v2/dashboard-config/mqtt")));
}

}  // namespace core
