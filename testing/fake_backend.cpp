/*
 * Answers HTTPS requests on the loopback address with canned or computed replies and keeps a list
 * of what was asked. Routes sit in one hash under an upper-cased method plus path, and route and
 * routeJson both end in routeHandler, so the hash holds nothing but handlers. handleRequest
 * records the request, runs the matching handler, emits requestReceived, then writes the reply at
 * once or from a timer. The port found by the constructor stays in _port, from which addresses are
 * built and on which the server listens again.
 */
#include "testing/fake_backend.h"

#include <QFile>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QMetaEnum>
#include <QPointer>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <memory>
#include <stdexcept>

#include "testing/booking_routes.h"
#include "testing/calling_routes.h"
#include "testing/campaign_routes.h"
#include "testing/chatting_routes.h"
#include "testing/contact_routes.h"
#include "testing/contract_routes.h"
#include "testing/default_routes.h"
#include "testing/order_routes.h"
#include "testing/product_routes.h"
#include "testing/task_routes.h"
#include "testing/test_ca.h"
#include "testing/ticket_routes.h"

namespace testing {

// The first match wins when a header is repeated. nullopt means the header was absent, while an
// empty value means it was sent with nothing in it.
std::optional<QByteArray> RecordedRequest::header(const QByteArray& name) const {
    for (const auto& h : headers)
        if (h.first.compare(name, Qt::CaseInsensitive) == 0) return h.second;
    return std::nullopt;
}

FakeReply FakeReply::json(QByteArray body, int status) {
    FakeReply reply;
    reply.status = status;
    reply.body = std::move(body);
    return reply;
}

// Reads the file when called. Inside a handler a missing file therefore shows up as a 500 reply,
// not as an exception in the test.
FakeReply FakeReply::fixture(const QString& name, int status) {
    return json(FakeBackend::fixture(name), status);
}

FakeBackend::FakeBackend(QObject* parent, quint16 port, const TestCa* own)
    : QAbstractHttpServer(parent) {
    const TestCa& ca = own ? *own : TestCa::instance();
    TestCa::trust();
    QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
    conf.setLocalCertificate(ca.serverCertificate());
    conf.setPrivateKey(ca.serverKey());
    conf.setPeerVerifyMode(QSslSocket::VerifyNone);  // no client certificates
    // Has to come before listen(), because Qt applies the TLS configuration to the next listen()
    // call.
    sslSetup(conf);
    // With port 0 the system picks the port, and listen() returns the real number, or 0 on
    // failure.
    _port = listen(QHostAddress::LocalHost, port);
    if (_port == 0) throw std::runtime_error("the fake backend cannot listen");
}

FakeBackend::~FakeBackend() = default;

// close() stops a server without deleting it, so a non-empty servers() list proves nothing and
// each entry is asked.
bool FakeBackend::isListening() const {
    for (const QTcpServer* server : servers())
        if (server->isListening()) return true;
    return false;
}

void FakeBackend::setListening(bool listening) {
    // Without this check a second `true` would try to bind a port that is already taken, and
    // throw.
    if (listening == isListening()) return;
    if (!listening) {
        for (QTcpServer* server : servers()) server->close();
        // The open keep-alive connections go too: the next request must reconnect.
        for (QSslSocket* socket : findChildren<QSslSocket*>()) socket->abort();
        return;
    }
    // Uses the remembered port, so addresses handed out earlier work again. It throws if something
    // else has taken the port meanwhile.
    if (listen(QHostAddress::LocalHost, _port) == 0)
        throw std::runtime_error("the fake backend cannot listen again");
}

QString FakeBackend::domain() const { return QStringLiteral("127.0.0.1:%1").arg(_port); }

// `path` is appended as it stands and must start with a slash. The empty default gives the bare
// origin, which replaces {{BASE}} in replies.
QString FakeBackend::url(const QString& path) const {
    return QStringLiteral("https://") + domain() + path;
}

// "get" and "/apiv2/user/info" give "GET /apiv2/user/info". The path is compared exactly, case
// included, and carries no query.
QString FakeBackend::key(const QByteArray& method, const QString& path) {
    return QString::fromLatin1(method.toUpper()) + QLatin1Char(' ') + path;
}

void FakeBackend::route(const QByteArray& method, const QString& path, const QString& fixtureName,
                        int status) {
    const QByteArray body = fixture(fixtureName);  // read now: a missing file fails the test early
    routeJson(method, path, body, status);
}

void FakeBackend::routeJson(const QByteArray& method, const QString& path, QByteArray body,
                            int status) {
    routeHandler(method, path,
                 [body, status](const RecordedRequest&) { return FakeReply::json(body, status); });
}

void FakeBackend::routeHandler(const QByteArray& method, const QString& path, FakeHandler handler) {
    _routes.insert(key(method, path), std::move(handler));
}

// Returns a copy, so a wrapper registered under the same key can call the old handler without
// calling itself. For a missing route the function is empty, and calling it would throw.
FakeHandler FakeBackend::handler(const QByteArray& method, const QString& path) const {
    return _routes.value(key(method, path));
}

void FakeBackend::removeRoute(const QByteArray& method, const QString& path) {
    _routes.remove(key(method, path));
}

void FakeBackend::addDefaultRoutes() {
    // The table goes in first, so a handler added below replaces a table entry with the same
    // method and path.
    for (const DefaultRoute& r : defaultRoutes())
        route(r.method, QString::fromLatin1(r.path), QString::fromLatin1(r.fixture), r.status);
    addChattingRoutes(*this);
    addCallingRoutes(*this);
    addNotificationRoutes(*this);
    addMenuRoutes(*this);
    addCustomerRoutes(*this);
    addTicketRoutes(*this);
    addDashboardRoutes(*this);
    addTaskRoutes(*this);
    addCampaignRoutes(*this);
    addContactRoutes(*this);
    addContractRoutes(*this);
    addBookingRoutes(*this);
    addOrderRoutes(*this);
    addProductRoutes(*this);
}

QList<RecordedRequest> FakeBackend::requestsTo(const QString& path) const {
    QList<RecordedRequest> out;
    for (const RecordedRequest& r : _requests)
        if (r.path == path) out.append(r);
    return out;
}

QString FakeBackend::fixturesDir() { return QStringLiteral(PELM_TESTING_FIXTURES_DIR); }

QByteArray FakeBackend::fixture(const QString& name) {
    QFile file(fixturesDir() + QLatin1Char('/') + name);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("missing fixture " + name.toStdString());
    return file.readAll();
}

bool FakeBackend::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) {
    RecordedRequest rec;
    // The enum key is spelled like "Get"; upper-casing it gives the "GET" that key() builds.
    rec.method = QByteArray(QMetaEnum::fromType<QHttpServerRequest::Method>().valueToKey(
                                static_cast<int>(request.method())))
                     .toUpper();
    // path() is percent-decoded, so routes must be registered in decoded form.
    rec.path = request.url().path();
    rec.rawQuery = request.url().query(QUrl::FullyEncoded).toLatin1();
    // As a web server reads a query: a "+" is a space (a "+" itself comes as %2B).
    rec.query = QUrlQuery(QString::fromLatin1(QByteArray(rec.rawQuery).replace('+', "%20")));
    rec.headers = request.headers();
    rec.body = request.body();
    // Recorded before the lookup, so requests that end in a 404 or a 500 are in the list too.
    _requests.append(rec);

    FakeReply reply;
    const auto it = _routes.constFind(key(rec.method, rec.path));
    if (it == _routes.constEnd()) {
        reply = FakeReply::json(R"({"code":"NOT_FOUND","message":"Không tìm thấy"})", 404);
    } else {
        // Qt's event code is not made for exceptions passing through it, so a throwing handler
        // becomes a 500 that carries the message.
        try {
            reply = (*it)(rec);
        } catch (const std::exception& e) {
            reply = FakeReply::json(
                QByteArray(R"({"code":"FIXTURE","message":")") + e.what() + "\"}", 500);
        }
    }
    Q_EMIT requestReceived();
    // Addresses in the data set point back at this server, never at a host outside.
    if (reply.contentType.startsWith("application/json") && reply.body.contains("{{BASE}}"))
        reply.body.replace("{{BASE}}", url().toUtf8());

    // The responder can only be moved, but the timer's lambda copies `write`. The shared pointer
    // makes that possible and keeps the responder alive until a delayed reply is written.
    auto responder = std::make_shared<QHttpServerResponder>(makeResponder(request, socket));
    auto write = [responder, reply]() {
        responder->writeStatusLine(static_cast<QHttpServerResponder::StatusCode>(reply.status));
        responder->writeHeader("Content-Type", reply.contentType);
        // Measured after the {{BASE}} replacement, which changes the body's length.
        if (!reply.chunked)
            responder->writeHeader("Content-Length", QByteArray::number(reply.body.size()));
        else
            responder->writeHeader("Transfer-Encoding", "chunked");
        for (const auto& h : reply.headers) responder->writeHeader(h.first, h.second);
        if (!reply.chunked) {
            responder->writeBody(reply.body);
            return;
        }
        // 70000 bytes become a piece of 65536 with size line "10000" and one of 4464 with "1170",
        // both hexadecimal. A zero-size chunk ends the body, and is all that an empty body sends.
        QByteArray framed;
        constexpr qsizetype kChunk = 64 * 1024;
        for (qsizetype at = 0; at < reply.body.size(); at += kChunk) {
            const QByteArray piece = reply.body.mid(at, kChunk);
            framed += QByteArray::number(piece.size(), 16) + "\r\n" + piece + "\r\n";
        }
        framed += "0\r\n\r\n";
        responder->writeBody(framed);
    };
    if (reply.delayMs <= 0) {
        write();
    } else {
        // The client may give up first; then the socket is gone and nothing is written.
        QPointer<QTcpSocket> alive(socket);
        // `this` is the timer's context, so a destroyed backend cancels the reply. Other requests
        // are served during the delay.
        QTimer::singleShot(reply.delayMs, this, [alive, write]() {
            if (alive && alive->state() == QAbstractSocket::ConnectedState) write();
        });
    }
    // True on every path, since an unknown route has already had its 404.
    return true;
}

void FakeBackend::missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) {
    makeResponder(request, socket).write(QHttpServerResponder::StatusCode::NotFound);
}

}  // namespace testing

#include "moc_fake_backend.cpp"
