#include "testing/demo_world.h"

#include "testing/fake_backend.h"

namespace testing {

void DemoWorld::install(FakeBackend& backend, const QString& username, const QString& password) {
    backend.addDefaultRoutes();
    const QByteArray expected =
        "Basic " + (username + QLatin1Char(':') + password).toUtf8().toBase64();
    backend.routeHandler(
        "GET", QStringLiteral("/apiv2/auth/pelm"), [expected](const RecordedRequest& request) {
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
