/*
 * Follows a failure from the process-wide Logger through LogService and ApiService to an HTTP
 * endpoint, and checks which failures become a report, how its text is built and cut, what is kept
 * out of it and when it may be sent. Results are read in onReport, as requests arriving at a local
 * server, or from sendLog, whose answer is the HTTP status or 0 when there was no HTTP answer.
 * Logger, Clock, the environment variables and the Qt message handler are shared by the whole
 * process, so tests that replace them undo it before they end.
 */
#include <QCoro/QCoroTask>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>
#include <boost/json.hpp>
#include <stdexcept>

#include "core/services/log/api_service.h"
#include "core/services/log/error_log_settings.h"
#include "core/services/log/error_report.h"
#include "core/services/log/log_service.h"
#include "foundation/log/logger.h"
#include "foundation/time/clock.h"
#include "testing/demo_world.h"
#include "testing/fake_backend.h"
#include "testing/test_ca.h"

namespace {

// The one-digit parts show the padding in reportFormat: 9:05:03 120ms leaves the hour bare but
// pads minutes and seconds to two digits.
const QDateTime kTime(QDate(2024, 3, 1), QTime(9, 5, 3, 120));

// The exception is really thrown and caught, so the returned exception_ptr keeps it alive after
// the function ends. The number decides the outcome in classification: 1 is a logic_error
// (severity error), 2 a runtime_error (severity exception), 3 an int, which has no what() and
// yields no report.
std::exception_ptr thrown(int which) {
    try {
        switch (which) {
            case 1:
                throw std::logic_error("bad state");
            case 2:
                throw std::runtime_error("Sending new log at 2024-03-01T09:05:03");
            case 3:
                throw 7;
        }
    } catch (...) {
        return std::current_exception();
    }
    return nullptr;
}

// Installs a LogService on the process-wide logger and keeps what it reports.
struct ReportCapture {
    // Declared before service because the LogService is given its address; members are destroyed
    // in reverse order.
    core::ApiService api{core::ErrorLogSettings{}};
    std::shared_ptr<core::LogService> service = std::make_shared<core::LogService>(&api);
    std::vector<core::ErrorReport> reports;

    ReportCapture() {
        // The callback stores this, so a capture has to stay where it was built; in a copy it
        // would go on filling the first object's list.
        service->onReport = [this](const core::ErrorReport& r) { reports.push_back(r); };
        foundation::Logger::instance().addObserver(service);
    }
    // Logger outlives the test; a service left on it could still be called and write into a
    // capture that is gone.
    ~ReportCapture() { foundation::Logger::instance().removeObserver(service); }
};

}  // namespace

class TstErrorLog : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void initTestCase() {
        QCoreApplication::setApplicationName(QStringLiteral("PELM"));
        QCoreApplication::setApplicationVersion(QStringLiteral("1.2.3"));
    }
    void reportFormat();
    void description_data();
    void description();
    void classification_data();
    void classification();
    void noSecretInAReport();
    void settings_data();
    void settings();
    void onlyHttpsIsContacted();
    void reportReachesTheEndpoint_data();
    void reportReachesTheEndpoint();
    void theDemoTakesReportsWithItsToken_data();
    void theDemoTakesReportsWithItsToken();
    void endpointOfAnotherAuthorityIsRefused();
    void reportsAreThrottled();
    void debugLinesCarryNoRecordText();
};

void TstErrorLog::reportFormat() {
    const auto record = foundation::Logger::classify(QStringLiteral("Uncaught app exception"),
                                                     thrown(1), {}, kTime);
    const auto report = core::ErrorReport::forRecord(record, core::DeviceInfoService().getAppInfo(),
                                                     core::DeviceInfoService().getDeviceInfo());
    QVERIFY(report);
    const boost::json::object json = report->toJson();
    QStringList keys;
    // The walk gathers the keys in stored order. boost::json keeps insertion order, so the
    // comparison below fixes the order of the ten fields as well as their names.
    for (const auto& member : json) {
        keys << QString::fromUtf8(member.key().data(), member.key().size());
        QVERIFY(member.value().is_string());
    }
    QCOMPARE(keys, (QStringList{"app_version", "app_name", "app_bundle_id", "brand", "model", "os",
                                "os_version", "severity", "description", "log_string"}));
    QCOMPARE(json.at("app_version").as_string(), "1.2.3");
    QCOMPARE(json.at("app_name").as_string(), "PELM");
    QVERIFY(!json.at("app_bundle_id").as_string().empty());
    for (const char* empty : {"brand", "model", "os", "os_version"})
        QCOMPARE(json.at(empty).as_string(), "");
    QCOMPARE(json.at("severity").as_string(), "error");
    QCOMPARE(json.at("log_string").as_string(),
             "[error] | 9:05:03 120ms | Uncaught app exception\nbad state");
    // The limit of 30 includes the dots: "[error] | 9:05:03 120ms | U" is 27 characters, and three
    // dots complete it.
    QCOMPARE(json.at("description").as_string(), "[error] | 9:05:03 120ms | U...");
}

void TstErrorLog::description_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("description");
    // Thirty is the longest text kept whole. At 31 the last four characters go and three dots are
    // added, 27 + 3 = 30, so the result stays within the limit.
    QTest::newRow("30 characters: whole") << QString(30, u'a') << QString(30, u'a');
    QTest::newRow("31 characters: cut") << QString(31, u'b') << QString(27, u'b') + "...";
    QTest::newRow("short") << "x"
                           << "x";
    // This letter takes two bytes in UTF-8, so a limit counted in bytes would see 60 and cut the
    // text.
    QTest::newRow("non-ASCII counted as characters") << QString(30, u'đ') << QString(30, u'đ');
}

void TstErrorLog::description() {
    QFETCH(QString, text);
    QFETCH(QString, description);
    QCOMPARE(core::cutDescription(text), description);
    QVERIFY(core::cutDescription(text).size() <= 30);
}

void TstErrorLog::classification_data() {
    QTest::addColumn<int>("which");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("severity");  // empty: nothing reported
    QTest::addColumn<QString>("logStart");
    QTest::newRow("uncaught error") << 1 << "Uncaught app exception"
                                    << "error"
                                    << "[error] | ";
    // The message is empty here, so the reported text has to come from the exception itself.
    QTest::newRow("send-log action") << 2 << ""
                                     << "exception"
                                     << "[exception] | ";
    QTest::newRow("thrown non-exception") << 3 << "Uncaught app exception"
                                          << ""
                                          << "";
}

void TstErrorLog::classification() {
    QFETCH(int, which);
    QFETCH(QString, message);
    QFETCH(QString, severity);
    QFETCH(QString, logStart);
    ReportCapture capture;
    foundation::Logger::instance().error(message, thrown(which));
    // A line without an exception must add no report: rows 1 and 2 still end with one entry, and
    // row 3 with none.
    foundation::Logger::instance().log(QStringLiteral("a plain line"));
    if (severity.isEmpty()) {
        QVERIFY(capture.reports.empty());
        return;
    }
    QCOMPARE(capture.reports.size(), std::size_t(1));
    const auto& report = capture.reports.front();
    QCOMPARE(report.severity, severity);
    QVERIFY(report.logString.startsWith(logStart));
    if (which == 1) QVERIFY(report.logString.contains(QStringLiteral("Uncaught app exception")));
    if (which == 2) QVERIFY(report.logString.contains(QStringLiteral("Sending new log at ")));
}

// Plants three values in several forms: a query parameter, a bearer header, JSON members and
// token= in the message. The whole serialized report is searched, so description is covered as
// well as log_string.
void TstErrorLog::noSecretInAReport() {
    ReportCapture capture;
    try {
        throw std::runtime_error(
            R"(POST https://crm.example/apiv2/login?password=hunter2 failed; Authorization: Bearer tok3nV4lue; body {"password":"hunter2","sipPassword":"s1pS3cret"})");
    } catch (...) {
        // Called inside the handler, while the exception is still the current one; it is not
        // passed as an argument.
        foundation::Logger::instance().currentException(
            QStringLiteral("sign-in with token=tok3nV4lue"));
    }
    QCOMPARE(capture.reports.size(), std::size_t(1));
    const std::string json = boost::json::serialize(capture.reports.front().toJson());
    for (const char* secret : {"hunter2", "tok3nV4lue", "s1pS3cret"})
        QVERIFY2(json.find(secret) == std::string::npos, json.c_str());
    QVERIFY(json.find("crm.example/apiv2/login") != std::string::npos);  // the rest stays readable
}

void TstErrorLog::settings_data() {
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("token");
    QTest::addColumn<bool>("usable");
    const QString token = QStringLiteral("A1b2C3d4E5f6G7h8I9j0K1l2M3n4O5p6");
    QTest::newRow("https") << "https://log.example.com/apiv2/log/send" << token << true;
    QTest::newRow("http refused") << "http://log.example.com/apiv2/log/send" << token << false;
    QTest::newRow("no address") << "" << token << false;
    QTest::newRow("no token") << "https://log.example.com/apiv2/log/send"
                              << "" << false;
    // A line break inside the token would end the Authorization header and start another one, so
    // such a token makes the settings unusable.
    QTest::newRow("token with a line break") << "https://log.example.com/apiv2/log/send"
                                             << "abc\r\nX-Evil: 1" << false;
    QTest::newRow("not an address") << "https:///nohost" << token << false;
}

void TstErrorLog::settings() {
    QFETCH(QString, url);
    QFETCH(QString, token);
    QFETCH(bool, usable);
    QTemporaryDir dir;
    // The settings file is read where the environment gives nothing.
    const QString file = dir.filePath(QStringLiteral("installation.ini"));
    {
        // The inner scope matters: QSettings writes its pending values when it is destroyed, so
        // the file is complete before fromInstallation reads it.
        QSettings ini(file, QSettings::IniFormat);
        ini.setValue(QStringLiteral("errorLog/url"), url);
        ini.setValue(QStringLiteral("errorLog/token"), token);
    }
    qputenv("PELM_SETTINGS_FILE", file.toUtf8());
    qunsetenv("PELM_ERROR_LOG_URL");
    qunsetenv("PELM_ERROR_LOG_TOKEN");
    auto settings = core::ErrorLogSettings::fromInstallation();
    QCOMPARE(settings.isUsable(), usable);
    QVERIFY(!settings.problem().contains(QStringLiteral("A1b2C3")));

    // The environment wins over the file.
    qputenv("PELM_ERROR_LOG_URL", "http://elsewhere.example/apiv2/log/send");
    // The variable now holds an http address. In the https row the file alone gave usable
    // settings, so the change to unusable shows that the variable was taken.
    settings = core::ErrorLogSettings::fromInstallation();
    QVERIFY(!settings.isUsable());
    qunsetenv("PELM_ERROR_LOG_URL");
    qunsetenv("PELM_SETTINGS_FILE");
}

void TstErrorLog::onlyHttpsIsContacted() {
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    const QString token = QStringLiteral("A1b2C3d4E5f6G7h8I9j0K1l2M3n4O5p6");
    const QString path = QStringLiteral("127.0.0.1:%1/apiv2/log/send").arg(server.serverPort());
    core::ErrorReport report;
    report.severity = QStringLiteral("error");

    // http: never contacted, the token never leaves the process
    core::ApiService plain(core::ErrorLogSettings{QUrl(QStringLiteral("http://") + path), token});
    QCOMPARE(QCoro::waitFor(plain.sendLog(report)), 0);
    // Runs the event loop for a moment, so that a connection, had one been made, would be
    // registered before the check.
    QTest::qWait(50);
    QVERIFY(!server.hasPendingConnections());

    // https: the endpoint is reached with a TLS handshake; a peer that is not a
    // trusted TLS server ends the report quietly, without a failure for the caller
    core::ApiService secure(core::ErrorLogSettings{QUrl(QStringLiteral("https://") + path), token});
    QByteArray firstBytes;
    // Connected after the http check, because the slot takes connections out of the pending queue.
    // waitFor below keeps the event loop turning, so client and server can both work in this
    // thread.
    connect(&server, &QTcpServer::newConnection, this, [&] {
        QTcpSocket* socket = server.nextPendingConnection();
        connect(socket, &QTcpSocket::readyRead, socket, [&, socket] {
            firstBytes += socket->readAll();
            socket->close();  // not a TLS server
        });
    });
    QCOMPARE(QCoro::waitFor(secure.sendLog(report)), 0);
    // An empty buffer would pass the search for the token without the endpoint having been
    // contacted.
    QVERIFY(!firstBytes.isEmpty());
    QCOMPARE(firstBytes.at(0), char(0x16));  // a TLS handshake record, not clear text
    QVERIFY(!firstBytes.contains(token.toLatin1()));
}

void TstErrorLog::reportReachesTheEndpoint_data() {
    QTest::addColumn<int>("status");
    QTest::newRow("accepted") << 200;
    QTest::newRow("server error: no second attempt") << 500;
}

void TstErrorLog::reportReachesTheEndpoint() {
    QFETCH(int, status);
    // Trusted only through the installation's extra CA file, as the app's backend is.
    testing::FakeBackend endpoint;
    endpoint.routeJson("POST", QStringLiteral("/apiv2/log/send"), R"({"success":true})", status);
    const QString token = QStringLiteral("A1b2C3d4E5f6G7h8I9j0K1l2M3n4O5p6");
    core::ApiService api(
        core::ErrorLogSettings{QUrl(endpoint.url(QStringLiteral("/apiv2/log/send"))), token});
    auto service = std::make_shared<core::LogService>(&api);
    foundation::Logger::instance().addObserver(service);
    foundation::Logger::instance().error(QStringLiteral("Uncaught app exception"), thrown(1));
    foundation::Logger::instance().error(QStringLiteral("Uncaught app exception"),
                                         thrown(3));  // not sent
    // Taken off before the wait, so later log lines cannot add a request; the one started by the
    // first error still arrives.
    foundation::Logger::instance().removeObserver(service);

    // This returns as soon as the count is 1, so the pause and the second comparison are what
    // catch a retry or a late report for the thrown int.
    QTRY_COMPARE_WITH_TIMEOUT(endpoint.requestCount(), 1, 10000);
    QTest::qWait(100);
    QCOMPARE(endpoint.requestCount(), 1);
    const auto request = endpoint.requests().first();
    QCOMPARE(request.method, QByteArray("POST"));
    QCOMPARE(request.path, QStringLiteral("/apiv2/log/send"));
    QCOMPARE(request.header("content-type"), std::optional<QByteArray>("application/json"));
    QCOMPARE(request.header("authorization"),
             std::optional<QByteArray>("Bearer " + token.toLatin1()));
    const auto json =
        boost::json::parse(std::string_view(request.body.constData(), request.body.size()))
            .as_object();
    QCOMPARE(json.size(), std::size_t(10));
    QCOMPARE(json.at("severity").as_string(), "error");
    QVERIFY(json.at("log_string").as_string().starts_with("[error] | "));
    QVERIFY(json.at("log_string").as_string().find("Uncaught app exception") !=
            boost::json::string::npos);
}

void TstErrorLog::theDemoTakesReportsWithItsToken_data() {
    QTest::addColumn<bool>("ownToken");
    QTest::addColumn<int>("status");
    QTest::newRow("its token") << true << 200;
    QTest::newRow("another token") << false << 401;
}

// The demo backend stands in for the remote log too, for a run started by scripts/run.
void TstErrorLog::theDemoTakesReportsWithItsToken() {
    QFETCH(bool, ownToken);
    QFETCH(int, status);
    testing::FakeBackend demo;
    testing::DemoWorld::install(demo);
    const QString token = ownToken ? testing::DemoWorld::errorLogToken()
                                   : QStringLiteral("Z9y8X7w6V5u4T3s2R1q0P9o8N7m6L5k4");
    core::ApiService api(
        core::ErrorLogSettings{QUrl(demo.url(testing::DemoWorld::errorLogPath())), token});
    // Settings turned down locally would give 0 instead of the 401 the second row expects, so this
    // check separates the two causes.
    QVERIFY(api.settings().isUsable());
    core::ErrorReport report;
    const int answered = QCoro::waitFor(api.sendLog(report));
    QCOMPARE(answered, status);
}

void TstErrorLog::endpointOfAnotherAuthorityIsRefused() {
    const testing::TestCa foreign = testing::TestCa::makeForeign();
    testing::FakeBackend endpoint(nullptr, 0, &foreign);
    endpoint.routeJson("POST", QStringLiteral("/apiv2/log/send"), R"({"success":true})");
    core::ApiService api(
        core::ErrorLogSettings{QUrl(endpoint.url(QStringLiteral("/apiv2/log/send"))),
                               QStringLiteral("A1b2C3d4E5f6G7h8I9j0K1l2M3n4O5p6")});
    core::ErrorReport report;
    report.severity = QStringLiteral("error");
    QCOMPARE(QCoro::waitFor(api.sendLog(report)), 0);
    // No request, and so no token, got through to the server: the connection ended before HTTP
    // began.
    QCOMPARE(endpoint.requestCount(), 0);
}

// A failure repeating in a loop reaches the endpoint once per window, and a
// storm of different failures no more than the window's share.
void TstErrorLog::reportsAreThrottled() {
    // Installed before the service exists, so that its windows run on time which the test moves by
    // hand.
    foundation::FakeClock clock;
    foundation::Clock::setInstance(&clock);
    // There is no ApiService, so onReport alone shows which records pass the throttle. onError is
    // called directly, and the service need not be registered on Logger.
    core::LogService service(nullptr);
    QStringList sent;
    service.onReport = [&](const core::ErrorReport& report) { sent.append(report.logString); };
    const auto record = [](const QString& message) {
        return foundation::Logger::classify(message, thrown(1), {}, QDateTime::currentDateTime());
    };
    // Fifty steps of 100 ms move the fake clock by 5000 ms; the check after the loop relies on
    // that span fitting into one window.
    for (int i = 0; i < 50; ++i) {
        service.onError(record(QStringLiteral("Uncaught app exception")));
        clock.advance(100);  // a different time stamp every time, the same failure
    }
    QCOMPARE(sent.size(), 1);
    clock.advance(core::LogService::kRepeatWindowMs);

    // The clock stands still and each text is new, so the total per window is what stops them. The
    // first report lies in an earlier window and takes nothing from this share.
    for (int i = 0; i < 200; ++i) service.onError(record(QStringLiteral("failure %1").arg(i)));
    QCOMPARE(sent.size(), 1 + core::LogService::kMaxReportsPerWindow);
    clock.advance(core::LogService::kRepeatWindowMs);
    service.onError(record(QStringLiteral("Uncaught app exception")));  // its window has passed
    // One report from the first loop, the full share from the storm, and one for the old failure,
    // which may be reported again.
    QCOMPARE(sent.size(), 2 + core::LogService::kMaxReportsPerWindow);
    // The fake clock is a local variable, so the global pointer has to be cleared before it goes
    // out of scope.
    foundation::Clock::setInstance(nullptr);
}

namespace {
// A Qt message handler is a plain function pointer and cannot capture, so it reaches the list
// through this global. While the pointer is null the handler drops the line.
QStringList* g_debugLines = nullptr;
void keepDebugLine(QtMsgType, const QMessageLogContext&, const QString& line) {
    if (g_debugLines) *g_debugLines << line;
}
}  // namespace

// With debug asked for, every record still gets its line, but what it says of
// a record is its kind and sizes: no number, message text or error text.
void TstErrorLog::debugLinesCarryNoRecordText() {
    QStringList lines;
    g_debugLines = &lines;
    QLoggingCategory::setFilterRules(QStringLiteral("pelm.core.debug=true"));
    const QtMessageHandler previous = qInstallMessageHandler(keepDebugLine);
    {
        // The scope ends the capture while the test handler is still in place; the handler, the
        // rules and the pointer are reset after that.
        ReportCapture capture;
        auto& logger = foundation::Logger::instance();
        logger.log(QStringLiteral("Gọi lại cho khách 0901234567"));
        logger.error(QStringLiteral("Tin nhắn \"hẹn 9 giờ\" không gửi được"),
                     std::make_exception_ptr(std::runtime_error("to 0912345678")));
        logger.error(QStringLiteral("Uncaught app exception"), thrown(1));
    }
    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules(QString());
    g_debugLines = nullptr;

    // Other code may log meanwhile, so the count is limited to lines with the service's tag, one
    // for each of the three logger calls.
    const QStringList ours = lines.filter(QStringLiteral("[LogService]"));
    QCOMPARE(ours.size(), 3);
    for (const QString& line : ours)
        for (const char* text : {"0901234567", "0912345678", "hẹn 9 giờ", "Gọi lại", "bad state"})
            QVERIFY2(!line.contains(QString::fromUtf8(text)), qPrintable(line));
    QVERIFY(ours.at(0).contains(QStringLiteral("characters")));
}

QTEST_MAIN(TstErrorLog)
#include "tst_error_log.moc"
