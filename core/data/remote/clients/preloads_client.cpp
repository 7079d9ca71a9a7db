/*
 * Fetches the settings and summaries needed at start and sends changes to call handling. Most
 * methods hand a path and an answer type to the base class. The SIP account and token calls are
 * coroutines of their own, since one accepts an empty answer and the other ignores the answer's
 * content.
 */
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
    // Checked before parsing, because a blank body is not valid JSON and would fail instead of
    // meaning "no account".
    if (body.trimmed().isEmpty()) return std::nullopt;
    const auto json = foundation::json::parse(body);
    if (json.is_null()) return std::nullopt;
    return foundation::json::decode<SipAccount>(json);
}
}  // namespace

QCoro::Task<std::optional<SipAccount>> PreloadsClient::getSipAccount() const {
    // The coroutine keeps its own reference, so the HTTP client outlives the suspension even if
    // this object does not. No member is read after the send.
    auto http = _http;
    const auto response =
        co_await http->send(rest::get(_baseUrl, QStringLiteral("/user/sip-account/index")));
    co_return co_await foundation::net::readBody<std::optional<SipAccount>>(response.body,
                                                                            &readSipAccount);
}

// The body is taken by value so that the coroutine owns it. The answer is dropped; an exception
// from the send reaches whoever awaits.
QCoro::Task<void> PreloadsClient::registerToken(boost::json::object body) const {
    auto http = _http;
    co_await http->send(rest::postJson(_baseUrl, QStringLiteral("/account/register-token"), body));
}

QCoro::Task<BaseListResponse<Preset>> PreloadsClient::getPresets() const {
    return _get<BaseListResponse<Preset>>(QStringLiteral("/feedback/get-presets"));
}

QCoro::Task<BaseResponse<Setting>> PreloadsClient::getCallSetting() const {
    return _get<BaseResponse<Setting>>(QStringLiteral("/user/sip-account/setting"));
}

QCoro::Task<BaseResponse<DnD>> PreloadsClient::updateDnDStatus(int enable) const {
    boost::json::object body;
    // Sent as a number, so 1 gives {"enable":1} and not true.
    body["enable"] = enable;
    return _postJson<BaseResponse<DnD>>(QStringLiteral("/user/sip-account/dnd-status"), body);
}

// The caller chooses the keys; the object is passed on unchanged.
QCoro::Task<BaseResponse<Setting>> PreloadsClient::updateForwardCallStatus(
    boost::json::object body) const {
    return _postJson<BaseResponse<Setting>>(QStringLiteral("/user/sip-account/forward-status"),
                                            body);
}

QCoro::Task<BaseResponse<DashboardSummary>> PreloadsClient::getDashboardSummary() const {
    return _get<BaseResponse<DashboardSummary>>(QStringLiteral("/dashboard/summary"));
}

QCoro::Task<BaseResponse<DailyTasks>> PreloadsClient::getDailyTasks(QDate date) const {
    foundation::net::QueryParams query;
    // Zero-padded, so March is sent as 03. The date must be valid, as an invalid one formats to an
    // empty text. No end date is sent.
    query.add(QStringLiteral("date_from"), date.toString(QStringLiteral("yyyy-MM-dd")));
    return _get<BaseResponse<DailyTasks>>(QStringLiteral("/dashboard/daily-chart"),
                                          std::move(query));
}

// Decoded directly as the model, without the BaseResponse envelope used by the calls above.
QCoro::Task<MqttModel> PreloadsClient::getConfigMqtt() const {
    return _get<MqttModel>(QStringLiteral("/v2/dashboard-config/mqtt"));
}

}  // namespace core
