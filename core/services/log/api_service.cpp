#include "core/services/log/api_service.h"

#include <QCoro/QCoroNetworkReply>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <boost/json/serialize.hpp>

#include "foundation/async/guard.h"
#include "foundation/log/categories.h"
#include "foundation/log/redact.h"
#include "foundation/net/tls_trust.h"

using foundation::lcCore;

namespace core {

ApiService::ApiService(ErrorLogSettings settings, QObject* parent)
    : QObject(parent), _settings(std::move(settings)) {}

QCoro::Task<int> ApiService::sendLog(ErrorReport report) {
    if (!_settings.isUsable()) {
        if (!_warned) {
            _warned = true;
            qCDebug(lcCore).noquote()
                << "[ApiService] Reports are not sent:" << _settings.problem();
        }
        co_return 0;
    }
    const auto alive = foundation::guard(this);
    int status = 0;
    try {
        QNetworkRequest request(_settings.endpoint);
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
        request.setRawHeader("Authorization", "Bearer " + _settings.token.toLatin1());
        // The token goes to the configured host only, never along a redirect.
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                             QNetworkRequest::ManualRedirectPolicy);
        request.setTransferTimeout(30'000);
        // The same trust as every other connection of the app: the system store and
        // the installation's extra CA file.
        request.setSslConfiguration(foundation::net::TlsTrust::configuration());
        const std::string body = boost::json::serialize(report.toJson());
        QNetworkReply* reply =
            _network.post(request, QByteArray(body.data(), static_cast<qsizetype>(body.size())));
        co_await qCoro(reply).waitForFinished();
        if (!alive) co_return 0;
        reply->deleteLater();
        status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (reply->error() != QNetworkReply::NoError && status == 0) {
            qCDebug(lcCore).noquote()
                << "[ApiService] Error sending log to backend:" << reply->errorString();
            co_return 0;
        }
        qCDebug(lcCore).noquote() << "[ApiService] Response:"
                                  << foundation::redactSecrets(QString::fromUtf8(reply->readAll()));
        if (status == 200)
            qCDebug(lcCore) << "[ApiService] Log successfully sent to backend.";
        else
            qCDebug(lcCore) << "[ApiService] Failed to send log. Status code:" << status;
    } catch (const std::exception& e) {
        qCDebug(lcCore) << "[ApiService] Error sending log to backend:" << e.what();
    }
    co_return status;
}

}  // namespace core
