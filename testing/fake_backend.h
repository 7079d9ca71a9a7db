#pragma once

#include <QAbstractHttpServer>
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrlQuery>
#include <functional>
#include <optional>

namespace testing {

class TestCa;

// One request as the fake backend received it.
struct RecordedRequest {
    QByteArray method;
    QString path;
    QByteArray rawQuery;  // as it came on the wire, percent-encoded
    QUrlQuery query;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;

    std::optional<QByteArray> header(const QByteArray& name) const;
};

// What a route answers.
struct FakeReply {
    int status = 200;
    QByteArray body;
    QByteArray contentType = "application/json";
    int delayMs = 0;       // answer only after this long
    bool chunked = false;  // the body in chunks, with no length announced
    QList<QPair<QByteArray, QByteArray>> headers;

    static FakeReply json(QByteArray body, int status = 200);
    static FakeReply fixture(const QString& name, int status = 200);
};

using FakeHandler = std::function<FakeReply(const RecordedRequest&)>;

// A real HTTPS server on 127.0.0.1 (certificate of the test CA) answering canned
// JSON by method and path, and recording every request. Adding an endpoint is
// one line: backend.route("GET", "/apiv2/user/info", "auth/user_info.json");
// a later route for the same method and path replaces the earlier one.
class FakeBackend : public QAbstractHttpServer {
    Q_OBJECT

  public:
    // `port` 0 takes a free port. Also trusts the test CA (TestCa::trust). With
    // `ca` given, the server shows that CA's certificate instead (an untrusted one).
    explicit FakeBackend(QObject* parent = nullptr, quint16 port = 0, const TestCa* ca = nullptr);
    ~FakeBackend() override;

    quint16 port() const { return _port; }
    // "127.0.0.1:<port>": the domain the app stores.
    QString domain() const;
    // "https://127.0.0.1:<port>" + path
    QString url(const QString& path = {}) const;
    // "https://127.0.0.1:<port>/apiv2"
    QString apiBase() const { return url(QStringLiteral("/apiv2")); }

    void route(const QByteArray& method, const QString& path, const QString& fixture,
               int status = 200);
    void routeJson(const QByteArray& method, const QString& path, QByteArray body,
                   int status = 200);
    void routeHandler(const QByteArray& method, const QString& path, FakeHandler handler);
    void removeRoute(const QByteArray& method, const QString& path);
    // The handler of a route (none when the route is missing), to wrap it.
    FakeHandler handler(const QByteArray& method, const QString& path) const;

    // false: the port is closed, as when the server is down (a request finds no one
    // there); true: it listens again on the same port.
    void setListening(bool listening);
    bool isListening() const;

    // The routes of every fixture the test worlds and the demo server serve.
    void addDefaultRoutes();

    QList<RecordedRequest> requests() const { return _requests; }
    QList<RecordedRequest> requestsTo(const QString& path) const;
    int requestCount() const { return _requests.size(); }
    void clearRequests() { _requests.clear(); }

    // The bytes of testing/fixtures/<name>; throws when it is missing.
    static QByteArray fixture(const QString& name);
    static QString fixturesDir();

  Q_SIGNALS:
    void requestReceived();

  protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

  private:
    static QString key(const QByteArray& method, const QString& path);
    QHash<QString, FakeHandler> _routes;
    QList<RecordedRequest> _requests;
    quint16 _port = 0;
};

}  // namespace testing
