#include "testing/demo_world.h"

#include "testing/fake_backend.h"

namespace testing {

namespace {
QString& password() {
    static QString value = DemoWorld::defaultPassword();
    return value;
}
}  // namespace

QString DemoWorld::currentPassword() { return password(); }
void DemoWorld::setCurrentPassword(const QString& value) { password() = value; }

void DemoWorld::install(FakeBackend& backend, const QString& username, const QString& pass) {
    backend.addDefaultRoutes();
    setCurrentPassword(pass);
    backend.routeHandler(
        "GET", QStringLiteral("/apiv2/auth/pelm"), [username](const RecordedRequest& request) {
            const QByteArray expected =
                "Basic " + (username + QLatin1Char(':') + currentPassword()).toUtf8().toBase64();
            if (request.header("Authorization").value_or(QByteArray()) != expected)
                return FakeReply::fixture(QStringLiteral("auth/user_invalid.json"), 400);
            return FakeReply::fixture(QStringLiteral("auth/login.json"));
        });
    // No live-event broker in the demo: the fixture's broker is a far host, and
    // the demo must not send its credentials anywhere but to this server.
    backend.routeJson("GET", QStringLiteral("/apiv2/v2/dashboard-config/mqtt"),
                      R"({"success": false, "errors": [], "data": null})");
}

}  // namespace testing
