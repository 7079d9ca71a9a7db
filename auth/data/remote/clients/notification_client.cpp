#include "auth/data/remote/clients/notification_client.h"

#include <boost/json/object.hpp>
#include <boost/json/serialize.hpp>

#include "foundation/json/codec.h"
#include "foundation/net/http_client.h"
#include "foundation/net/json_body.h"

namespace auth {

namespace {
using CallbackAnswer = core::BaseResponse<boost::json::value>;

// Any thread: the answer's object read (readBody moves a large one off the
// user-interface thread).
CallbackAnswer readCallbackAnswer(const QByteArray& body) {
    boost::json::value value = foundation::net::parseJsonObject(body);
    return foundation::json::decode<CallbackAnswer>(value);
}
}  // namespace

NotificationClient::NotificationClient(foundation::net::HttpClient& http, QString baseUrl)
    : _http(http), _baseUrl(std::move(baseUrl)) {}

QCoro::Task<core::BaseResponse<boost::json::value>> NotificationClient::notificationCallback(
    QString idNotification, QString action) {
    boost::json::object body;
    body["id_notification"] = idNotification.toStdString();
    body["action"] = action.toStdString();
    foundation::net::HttpRequest r;
    r.method = "POST";
    r.baseUrl = _baseUrl;
    r.path = QStringLiteral("/user/notification/callback");
    r.setJsonBody(QByteArray::fromStdString(boost::json::serialize(body)));
    r.expectsJson = true;
    const auto response = co_await _http.send(std::move(r));
    co_return co_await foundation::net::readBody<CallbackAnswer>(response.body,
                                                                 &readCallbackAnswer);
}

}  // namespace auth
