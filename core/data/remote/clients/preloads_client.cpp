#include "core/data/remote/clients/preloads_client.h"

#include "core/data/remote/clients/rest_call.h"

#include "foundation/json/codec.h"
#include "foundation/net/http_client.h"

namespace core {

using foundation::net::HttpRequest;

PreloadsClient::PreloadsClient(std::shared_ptr<foundation::net::HttpClient> http, QString baseUrl)
    : m_http(std::move(http)), m_baseUrl(std::move(baseUrl))
{
}

QCoro::Task<std::optional<SipAccount>> PreloadsClient::getSipAccount() const
{
    auto http = m_http;
    const auto response = co_await http->send(rest::get(m_baseUrl, QStringLiteral("/user/sip-account/index")));
    if (response.body.trimmed().isEmpty())
        co_return std::nullopt;
    const auto json = foundation::json::parse(response.body);
    if (json.is_null())
        co_return std::nullopt;
    co_return foundation::json::decode<SipAccount>(json);
}

QCoro::Task<void> PreloadsClient::registerToken(boost::json::object body) const
{
    auto http = m_http;
    co_await http->send(rest::postJson(m_baseUrl, QStringLiteral("/account/register-token"), body));
}

QCoro::Task<BaseListResponse<Preset>> PreloadsClient::getPresets() const
{
    auto http = m_http;
    const auto response = co_await http->send(rest::get(m_baseUrl, QStringLiteral("/feedback/get-presets")));
    co_return rest::decodeObject<BaseListResponse<Preset>>(response);
}

QCoro::Task<BaseResponse<Setting>> PreloadsClient::getCallSetting() const
{
    auto http = m_http;
    const auto response = co_await http->send(rest::get(m_baseUrl, QStringLiteral("/user/sip-account/setting")));
    co_return rest::decodeObject<BaseResponse<Setting>>(response);
}

QCoro::Task<BaseResponse<DnD>> PreloadsClient::updateDnDStatus(int enable) const
{
    auto http = m_http;
    boost::json::object body;
    body["enable"] = enable;
    const auto response =
        co_await http->send(rest::postJson(m_baseUrl, QStringLiteral("/user/sip-account/dnd-status"), body));
    co_return rest::decodeObject<BaseResponse<DnD>>(response);
}

QCoro::Task<BaseResponse<Setting>> PreloadsClient::updateForwardCallStatus(boost::json::object body) const
{
    auto http = m_http;
    const auto response =
        co_await http->send(rest::postJson(m_baseUrl, QStringLiteral("/user/sip-account/forward-status"), body));
    co_return rest::decodeObject<BaseResponse<Setting>>(response);
}

QCoro::Task<BaseResponse<DashboardSummary>> PreloadsClient::getDashboardSummary() const
{
    auto http = m_http;
    const auto response = co_await http->send(rest::get(m_baseUrl, QStringLiteral("/dashboard/summary")));
    co_return rest::decodeObject<BaseResponse<DashboardSummary>>(response);
}

QCoro::Task<BaseResponse<DailyTasks>> PreloadsClient::getDailyTasks(QDate date) const
{
    auto http = m_http;
    foundation::net::QueryParams query;
    query.add(QStringLiteral("date_from"), date.toString(QStringLiteral("yyyy-MM-dd")));
    const auto response =
        co_await http->send(rest::get(m_baseUrl, QStringLiteral("/dashboard/daily-chart"), std::move(query)));
    co_return rest::decodeObject<BaseResponse<DailyTasks>>(response);
}

QCoro::Task<MqttModel> PreloadsClient::getConfigMqtt() const
{
    auto http = m_http;
    const auto response = co_await http->send(rest::get(m_baseUrl, QStringLiteral("/v2/dashboard-config/mqtt")));
    co_return rest::decodeObject<MqttModel>(response);
}

} // namespace core
