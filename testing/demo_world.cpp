#include "testing/demo_world.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>

#include "testing/fake_backend.h"
#include "testing/form_parts.h"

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

QString DemoWorld::errorLogToken() {
    // The one given to the demo (as to the app), else 32 letters and digits made now.
    static const QString token = [] {
        const QString given = qEnvironmentVariable("PELM_ERROR_LOG_TOKEN");
        if (!given.isEmpty()) return given;
        static const char alphabet[] =
            "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
        QString t;
        for (int i = 0; i < 32; ++i)
            t += QLatin1Char(alphabet[QRandomGenerator::system()->bounded(62)]);
        return t;
    }();
    return token;
}

QString DemoWorld::currentPassword() { return password(); }
void DemoWorld::setCurrentPassword(const QString& value) { password() = value; }

void DemoWorld::install(FakeBackend& backend, const QString& username, const QString& pass) {
    backend.addDefaultRoutes();
    setCurrentPassword(pass);
    // What the agent changed in the menu (the name, the interface locale) stays in the
    // profile the server answers: the menu's own profile route keeps it.
    const FakeHandler menuInfo = backend.handler("GET", QStringLiteral("/apiv2/user/info"));
    const auto edited = [&backend, menuInfo](FakeReply reply, const RecordedRequest& r) {
        const auto updates = backend.requestsTo(QStringLiteral("/apiv2/user/update"));
        if (!menuInfo || updates.isEmpty()) return reply;
        QJsonObject profile = QJsonDocument::fromJson(reply.body).object();
        const QJsonObject menuProfile = QJsonDocument::fromJson(menuInfo(r).body).object();
        const QJsonValue name = menuProfile.value(QStringLiteral("full_name"));
        if (name.isString()) profile[QStringLiteral("full_name")] = name;
        // a picture the agent sent (the menu's own record has another one)
        const QJsonValue avatar = menuProfile.value(QStringLiteral("avatar"));
        if (avatar.toString().contains(QStringLiteral("/media/profile/")))
            profile[QStringLiteral("avatar")] = avatar;
        const QString localePart = QStringLiteral("locale=");
        for (const auto& update : updates)
            for (const QString& part : formParts(update.body))
                if (part.startsWith(localePart) && part.size() > localePart.size())
                    profile[QStringLiteral("locale")] = part.mid(localePart.size());
        reply.body = QJsonDocument(profile).toJson(QJsonDocument::Compact);
        return reply;
    };
    backend.routeHandler(
        "GET", QStringLiteral("/apiv2/auth/pelm"),
        [username, edited](const RecordedRequest& request) {
            const auto basic = [](const QString& name) {
                return "Basic " + (name + QLatin1Char(':') + currentPassword()).toUtf8().toBase64();
            };
            const QByteArray given = request.header("Authorization").value_or(QByteArray());
            if (given == basic(username))
                return edited(FakeReply::fixture(QStringLiteral("auth/login.json")), request);
            if (username != secondUsername() && given == basic(secondUsername()))
                return secondProfile();
            return FakeReply::fixture(QStringLiteral("auth/user_invalid.json"), 400);
        });
    // A profile refresh answers the caller's own profile (the shared fixture is another
    // person with fewer rights, which took the agent's task and order rights away).
    backend.routeHandler(
        "GET", QStringLiteral("/apiv2/user/info"), [edited](const RecordedRequest& r) {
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
            return edited(std::move(reply), r);
        });
    // A profile update answers the caller's own profile as it now reads (the menu's route
    // keeps the change; its answer is the shared fixture, another person with fewer rights,
    // which the agent's profile became after a few updates).
    if (const FakeHandler menuUpdate =
            backend.handler("POST", QStringLiteral("/apiv2/user/update")))
        backend.routeHandler(
            "POST", QStringLiteral("/apiv2/user/update"),
            [&backend, menuUpdate](const RecordedRequest& r) {
                FakeReply reply = menuUpdate(r);
                QJsonObject answer = QJsonDocument::fromJson(reply.body).object();
                const FakeHandler info = backend.handler("GET", QStringLiteral("/apiv2/user/info"));
                if (!info || !answer.value(QStringLiteral("success")).toBool()) return reply;
                answer[QStringLiteral("data")] = QJsonDocument::fromJson(info(r).body).object();
                reply.body = QJsonDocument(answer).toJson(QJsonDocument::Compact);
                return reply;
            });
    // The error log takes a report that carries this run's token.
    backend.routeHandler("POST", errorLogPath(), [](const RecordedRequest& request) {
        if (request.header("Authorization").value_or(QByteArray()) !=
            "Bearer " + errorLogToken().toLatin1())
            return FakeReply::json(R"({"success":false,"message":"Unauthorized"})", 401);
        return FakeReply::json(R"({"success":true})");
    });
    // No live-event broker in the demo: the fixture's broker is a far host, and
    // the demo must not send its credentials anywhere but to this server.
    backend.routeJson("GET", QStringLiteral("/apiv2/v2/dashboard-config/mqtt"),
                      R"({"success": false, "errors": [], "data": null})");
}

}  // namespace testing
