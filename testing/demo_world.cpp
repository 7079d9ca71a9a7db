#include "testing/demo_world.h"

#include <QJsonDocument>
#include <QJsonObject>

#include "testing/fake_backend.h"

namespace testing {

namespace {
QString& password() {
    static QString value = DemoWorld::defaultPassword();
    return value;
}
// The second agent: the first one's sign-in answer with its own person and token.
FakeReply secondProfile() {
    FakeReply reply = FakeReply::fixture(QStringLiteral("auth/login.json"));
    QJsonObject profile = QJsonDocument::fromJson(reply.body).object();
    profile[QStringLiteral("id_user")] = 1031;
    profile[QStringLiteral("username")] = DemoWorld::secondUsername();
    profile[QStringLiteral("full_name")] = QStringLiteral("Trần Minh Quân");
    profile[QStringLiteral("email")] = QStringLiteral("quan.tran@hoasen-spa.vn");
    profile[QStringLiteral("access_token")] = QStringLiteral("tok-2b61d0e94f7c4a35c8e1");
    profile[QStringLiteral("avatar")] = QStringLiteral("{{BASE}}/media/chat/avatar-2.png");
    reply.body = QJsonDocument(profile).toJson(QJsonDocument::Compact);
    return reply;
}

}  // namespace

QString DemoWorld::currentPassword() { return password(); }
void DemoWorld::setCurrentPassword(const QString& value) { password() = value; }

void DemoWorld::install(FakeBackend& backend, const QString& username, const QString& pass) {
    backend.addDefaultRoutes();
    setCurrentPassword(pass);
    backend.routeHandler(
        "GET", QStringLiteral("/apiv2/auth/pelm"), [username](const RecordedRequest& request) {
            const auto basic = [](const QString& name) {
                return "Basic " + (name + QLatin1Char(':') + currentPassword()).toUtf8().toBase64();
            };
            const QByteArray given = request.header("Authorization").value_or(QByteArray());
            if (given == basic(username))
                return FakeReply::fixture(QStringLiteral("auth/login.json"));
            if (username != secondUsername() && given == basic(secondUsername()))
                return secondProfile();
            return FakeReply::fixture(QStringLiteral("auth/user_invalid.json"), 400);
        });
    // A profile refresh answers the caller's own profile (the shared fixture is another
    // person with fewer rights, which took the agent's task and order rights away).
    // A name the agent changed in the menu stays: the menu's own route keeps it.
    const FakeHandler menuInfo = backend.handler("GET", QStringLiteral("/apiv2/user/info"));
    backend.routeHandler(
        "GET", QStringLiteral("/apiv2/user/info"), [&backend, menuInfo](const RecordedRequest& r) {
            const QByteArray given = r.header("Authorization").value_or(QByteArray());
            FakeReply reply = FakeReply::fixture(QStringLiteral("auth/login.json"));
            const FakeReply second = secondProfile();
            const auto tokenOf = [](const FakeReply& p) {
                return QJsonDocument::fromJson(p.body)
                    .object()
                    .value(QStringLiteral("access_token"))
                    .toString()
                    .toUtf8();
            };
            if (given == "Bearer " + tokenOf(second)) return second;
            if (menuInfo && !backend.requestsTo(QStringLiteral("/apiv2/user/update")).isEmpty()) {
                const QJsonValue edited = QJsonDocument::fromJson(menuInfo(r).body)
                                              .object()
                                              .value(QStringLiteral("full_name"));
                QJsonObject profile = QJsonDocument::fromJson(reply.body).object();
                if (edited.isString()) profile[QStringLiteral("full_name")] = edited;
                reply.body = QJsonDocument(profile).toJson(QJsonDocument::Compact);
            }
            return reply;
        });
    // No live-event broker in the demo: the fixture's broker is a far host, and
    // the demo must not send its credentials anywhere but to this server.
    backend.routeJson("GET", QStringLiteral("/apiv2/v2/dashboard-config/mqtt"),
                      R"({"success": false, "errors": [], "data": null})");
}

}  // namespace testing
