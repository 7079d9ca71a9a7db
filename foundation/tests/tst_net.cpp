#include <QSslSocket>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

#include "foundation/async/agent_session.h"
#include "foundation/async/guard.h"
#include "foundation/net/cancel_token.h"
#include "foundation/net/http_client.h"
#include "foundation/net/json_body.h"
#include "foundation/net/media_client.h"
#include "foundation/net/query_params.h"
#include "testing/await.h"
#include "testing/fake_backend.h"
#include "testing/ports.h"
#include "testing/test_ca.h"

using namespace foundation::net;
using testing::await;
using testing::FakeBackend;
using testing::FakeReply;

Q_DECLARE_METATYPE(foundation::net::QueryParams)
Q_DECLARE_METATYPE(foundation::net::HttpErrorKind)

namespace {

class HeaderInterceptor : public HttpInterceptor {
  public:
    QCoro::Task<HttpRequest> onRequest(HttpRequest request) override {
        request.setHeader("X-Trace", "abc");
        co_return request;
    }
};

// Answers every 418 failure with a canned answer.
class RescueInterceptor : public HttpInterceptor {
  public:
    int seen = 0;
    QCoro::Task<std::optional<HttpResponse>> onError(HttpError error) override {
        ++seen;
        if (error.status() != 418) co_return std::nullopt;
        HttpResponse response;
        response.status = 200;
        response.body = "rescued";
        co_return response;
    }
};

// Completes the TLS handshake with the test certificate, then never reads a byte.
class DeafTlsServer : public QTcpServer {
  protected:
    void incomingConnection(qintptr descriptor) override {
        auto* socket = new QSslSocket(this);
        socket->setSocketDescriptor(descriptor);
        socket->setLocalCertificate(testing::TestCa::instance().serverCertificate());
        socket->setPrivateKey(testing::TestCa::instance().serverKey());
        socket->setReadBufferSize(1);
        socket->startServerEncryption();
    }
};

// Completes the TLS handshake, answers every request with a status line and headers
// announcing a body, then never sends it.
class HeadersThenSilence : public QTcpServer {
  protected:
    void incomingConnection(qintptr descriptor) override {
        auto* socket = new QSslSocket(this);
        socket->setSocketDescriptor(descriptor);
        socket->setLocalCertificate(testing::TestCa::instance().serverCertificate());
        socket->setPrivateKey(testing::TestCa::instance().serverKey());
        connect(socket, &QSslSocket::readyRead, socket, [socket] {
            socket->readAll();
            socket->write(
                "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
                "Content-Length: 100\r\n\r\n{\"a\":");
        });
        socket->startServerEncryption();
    }
};

HttpRequest requestTo(const FakeBackend& backend, const QString& path, QByteArray method = "GET") {
    HttpRequest r;
    r.method = std::move(method);
    r.baseUrl = backend.apiBase();
    r.path = path;
    return r;
}

}  // namespace

class TestNet : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void initTestCase() { testing::TestCa::trust(); }

    void queryEncoding_data() {
        QTest::addColumn<QueryParams>("params");
        QTest::addColumn<QByteArray>("encoded");
        QTest::newRow("ordered pairs")
            << QueryParams().add("b", "2").add("a", "1") << QByteArray("b=2&a=1");
        QTest::newRow("bare key") << QueryParams().addBare("unread").add("page", 1)
                                  << QByteArray("unread&page=1");
        QTest::newRow("list repeats its key") << QueryParams().addList("status", {"open", "closed"})
                                              << QByteArray("status=open&status=closed");
        QTest::newRow("plus, space, ampersand, equals")
            << QueryParams().add("q", "a+b c&d=e") << QByteArray("q=a%2Bb%20c%26d%3De");
        QTest::newRow("phone with plus")
            << QueryParams().add("phone", "+84901234567") << QByteArray("phone=%2B84901234567");
        QTest::newRow("vietnamese")
            << QueryParams().add(QStringLiteral("tên"), QStringLiteral("Lan Anh"))
            << QByteArray("t%C3%AAn=Lan%20Anh");
        QTest::newRow("form text: space as plus, plus kept apart")
            << QueryParams().addFormText("q", QStringLiteral("Thị Bích+1")).add("r", "a b")
            << QByteArray("q=Th%E1%BB%8B+B%C3%ADch%2B1&r=a%20b");
        QTest::newRow("empty value is not bare") << QueryParams().add("q", "") << QByteArray("q=");
        QTest::newRow("unreserved kept")
            << QueryParams().add("k", "A-z_0.9~") << QByteArray("k=A-z_0.9~");
    }
    void queryEncoding() {
        QFETCH(QueryParams, params);
        QFETCH(QByteArray, encoded);
        QCOMPARE(params.encoded(), encoded);
    }

    void baseJoin_data() {
        QTest::addColumn<QString>("shared");
        QTest::addColumn<QString>("own");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("url");
        QTest::newRow("blank own base") << "https://a.vn/apiv2"
                                        << "  "
                                        << "/user/info"
                                        << "https://a.vn/apiv2/user/info";
        QTest::newRow("absolute own base") << ""
                                           << "https://b.vn:8443/apiv2"
                                           << "/auth/pelm"
                                           << "https://b.vn:8443/apiv2/auth/pelm";
        QTest::newRow("relative own base") << "https://a.vn/x/"
                                           << "apiv2"
                                           << "/user/info"
                                           << "https://a.vn/x/apiv2/user/info";
        QTest::newRow("absolute path replaces base") << ""
                                                     << "https://b.vn/apiv2"
                                                     << "https://p.vn/pelm/auto-provision"
                                                     << "https://p.vn/pelm/auto-provision";
        QTest::newRow("one slash between") << ""
                                           << "https://b.vn/apiv2/"
                                           << "/a"
                                           << "https://b.vn/apiv2/a";
    }
    void baseJoin() {
        QFETCH(QString, shared);
        QFETCH(QString, own);
        QFETCH(QString, path);
        QFETCH(QString, url);
        HttpOptions options;
        options.baseUrl = shared;
        HttpClient client(options);
        HttpRequest r;
        r.baseUrl = own;
        r.path = path;
        QCOMPARE(client.resolveUrl(r).toString(), url);
    }

    void getSendsQueryAndReturnsBody() {
        FakeBackend backend;
        backend.route("GET", "/apiv2/user/info", "auth/user_info.json");
        HttpClient client;
        HttpRequest r = requestTo(backend, "/user/info");
        r.query.add("q", QStringLiteral("Trần +84")).addBare("full").addList("id", {"1", "2"});
        auto out = await(client.send(r));
        QVERIFY(out.ok());
        QCOMPARE(out.value->status, 200);
        QCOMPARE(out.value->body, FakeBackend::fixture("auth/user_info.json")
                                      .replace("{{BASE}}", backend.url().toUtf8()));
        QCOMPARE(backend.requests().size(), 1);
        QCOMPARE(backend.requests()[0].rawQuery,
                 QByteArray("q=Tr%E1%BA%A7n%20%2B84&full&id=1&id=2"));
        QCOMPARE(backend.requests()[0].query.queryItemValue("q", QUrl::FullyDecoded),
                 QStringLiteral("Trần +84"));
    }

    void statusRules_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("200") << 200 << true;
        QTest::newRow("201") << 201 << true;
        QTest::newRow("204") << 204 << true;
        QTest::newRow("302 not followed") << 302 << false;
        QTest::newRow("400") << 400 << false;
        QTest::newRow("401") << 401 << false;
        QTest::newRow("404") << 404 << false;
        QTest::newRow("500") << 500 << false;
    }
    void statusRules() {
        QFETCH(int, status);
        QFETCH(bool, accepted);
        FakeBackend backend;
        const QByteArray body =
            status == 204 ? QByteArray() : QByteArray(R"({"code":"X","message":"lỗi"})");
        backend.routeHandler("POST", "/apiv2/x", [&](const testing::RecordedRequest&) {
            FakeReply reply = FakeReply::json(body, status);
            if (status == 302)
                reply.headers.append(
                    {QByteArray("Location"), QByteArray("https://127.0.0.1:1/elsewhere")});
            return reply;
        });
        HttpClient client;
        HttpRequest r = requestTo(backend, "/x", "POST");
        r.setJsonBody(R"({"a":1})");
        auto out = await(client.send(r));
        QVERIFY(out.finished);
        QCOMPARE(backend.requestCount(), 1);
        QCOMPARE(backend.requests()[0].body, QByteArray(R"({"a":1})"));
        if (accepted) {
            QVERIFY(out.ok());
            QCOMPARE(out.value->status, status);
        } else {
            auto error = out.errorAs<HttpError>();
            QVERIFY(error);
            QCOMPARE(error->kind(), HttpErrorKind::badResponse);
            QCOMPARE(error->status(), status);
            QCOMPARE(error->body(), body);
        }
    }

    // One rule for every answer read as JSON: a JSON content type (or none) is read, any
    // other fails the request, JSON body or not; a request not read as JSON takes any.
    void jsonAnswersByContentType_data() {
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<bool>("expectsJson");
        QTest::addColumn<bool>("taken");
        QTest::newRow("json") << QByteArray("application/json") << true << true;
        QTest::newRow("json, charset")
            << QByteArray("Application/JSON; charset=utf-8") << true << true;
        QTest::newRow("+json") << QByteArray("application/problem+json") << true << true;
        QTest::newRow("text/json") << QByteArray("text/json") << true << true;
        QTest::newRow("none named") << QByteArray() << true << true;
        QTest::newRow("html") << QByteArray("text/html; charset=UTF-8") << true << false;
        QTest::newRow("plain text") << QByteArray("text/plain") << true << false;
        QTest::newRow("html, not read as JSON") << QByteArray("text/html") << false << true;
    }
    void jsonAnswersByContentType() {
        QFETCH(QByteArray, contentType);
        QFETCH(bool, expectsJson);
        QFETCH(bool, taken);
        FakeBackend backend;
        backend.routeHandler("GET", "/apiv2/x", [contentType](const testing::RecordedRequest&) {
            FakeReply reply = FakeReply::json(R"({"success":true,"data":[]})");
            reply.contentType = contentType;
            return reply;
        });
        HttpClient client;
        HttpRequest r = requestTo(backend, "/x");
        r.expectsJson = expectsJson;
        auto out = await(client.send(r));
        QVERIFY(out.finished);
        QCOMPARE(out.ok(), taken);
        if (!taken) QVERIFY(out.errorAs<BadJsonBody>());
        HttpResponse answer;
        answer.headers = {{"Content-Type", contentType}};
        answer.body = R"({"a":1})";
        if (expectsJson) {
            const bool read = [&] {
                try {
                    return jsonObjectBody(answer).contains("a");
                } catch (const BadJsonBody&) {
                    return false;
                }
            }();
            QCOMPARE(read, taken);
        }
    }

    void interceptorsSeeRequestsAndFailures() {
        FakeBackend backend;
        backend.routeJson("GET", "/apiv2/teapot", "{}", 418);
        backend.routeJson("GET", "/apiv2/broken", "{}", 500);
        HttpClient client;
        auto rescue = std::make_shared<RescueInterceptor>();
        client.interceptors().append(std::make_shared<HeaderInterceptor>());
        client.interceptors().append(rescue);
        auto rescued = await(client.send(requestTo(backend, "/teapot")));
        QVERIFY(rescued.ok());
        QCOMPARE(rescued.value->body, QByteArray("rescued"));
        QCOMPARE(backend.requests()[0].header("X-Trace"), std::optional<QByteArray>("abc"));
        auto failed = await(client.send(requestTo(backend, "/broken")));
        QCOMPARE(failed.errorAs<HttpError>()->status(), 500);
        QCOMPARE(rescue->seen, 2);
    }

    // A request belongs to the agent's session it was made in. The end of that
    // session cancels it at once (a held answer is not waited for, nor is the next
    // session's request queued behind it), and no interceptor sees its failure.
    // A ticket of the ended session turns false; one taken across sessions does not.
    void sessionEndCancelsItsRequests() {
        FakeBackend backend;
        backend.routeHandler("GET", "/apiv2/held", [](const testing::RecordedRequest&) {
            FakeReply reply = FakeReply::json("{}", 401);
            reply.delayMs = 4000;
            return reply;
        });
        backend.routeJson("GET", "/apiv2/quick", R"({"ok":true})");
        HttpClient client;
        auto rescue = std::make_shared<RescueInterceptor>();
        client.interceptors().append(rescue);
        QObject owner;
        foundation::Generation generation;
        const foundation::Ticket ticket = generation.current(&owner);
        const foundation::Ticket across = generation.currentAcrossSessions(&owner);
        std::vector<QCoro::Task<HttpResponse>> held;
        for (int i = 0; i < 8; ++i) held.push_back(client.send(requestTo(backend, "/held")));
        QTRY_VERIFY(backend.requestsTo("/apiv2/held").size() >= 6);

        QElapsedTimer clock;
        clock.start();
        foundation::AgentSession::end();
        QVERIFY(!ticket && across);
        auto quick = await(client.send(requestTo(backend, "/quick")), 3000);
        QVERIFY(quick.ok());
        for (auto& task : held)
            QCOMPARE(await(std::move(task), 3000).errorAs<HttpError>()->kind(),
                     HttpErrorKind::cancelled);
        QVERIFY2(clock.elapsed() < 2000, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(rescue->seen, 0);
    }

    // A server that takes the TCP connection and never answers the TLS hello.
    void connectTimeoutIsNotCancelled() {
        QTcpServer silent;
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        HttpOptions options;
        options.connectTimeout = std::chrono::milliseconds(300);
        HttpClient client(options);
        HttpRequest r;
        r.path = QStringLiteral("https://127.0.0.1:%1/apiv2/x").arg(silent.serverPort());
        QElapsedTimer timer;
        timer.start();
        auto out = await(client.send(r));
        QCOMPARE(out.errorAs<HttpError>()->kind(), HttpErrorKind::connectionTimeout);
        QVERIFY(timer.elapsed() < 5000);
    }

    void receiveTimeoutAndCancel() {
        FakeBackend backend;
        backend.routeHandler("GET", "/apiv2/slow", [](const testing::RecordedRequest&) {
            FakeReply reply = FakeReply::json("{}");
            reply.delayMs = 1500;
            return reply;
        });
        HttpClient client;
        HttpRequest slow = requestTo(backend, "/slow");
        slow.receiveTimeout = std::chrono::milliseconds(200);
        QCOMPARE(await(client.send(slow)).errorAs<HttpError>()->kind(),
                 HttpErrorKind::receiveTimeout);

        CancelToken token;
        HttpRequest cancelled = requestTo(backend, "/slow");
        cancelled.cancelToken = &token;
        QTimer::singleShot(100, &token, &CancelToken::cancel);
        QCOMPARE(await(client.send(cancelled)).errorAs<HttpError>()->kind(),
                 HttpErrorKind::cancelled);
    }

    void sendTimeoutWhenPeerStopsReading() {
        DeafTlsServer deaf;
        QVERIFY(deaf.listen(QHostAddress::LocalHost));
        HttpClient client;
        HttpRequest r;
        r.method = "POST";
        r.path = QStringLiteral("https://127.0.0.1:%1/apiv2/upload").arg(deaf.serverPort());
        r.body = QByteArray(64 * 1024 * 1024, 'x');
        r.contentType = "application/octet-stream";
        r.sendTimeout = std::chrono::milliseconds(500);
        r.receiveTimeout = std::chrono::milliseconds(100);  // must not apply while sending
        auto out = await(client.send(r), 20000);
        QVERIFY(out.finished);
        QCOMPARE(out.errorAs<HttpError>()->kind(), HttpErrorKind::sendTimeout);
    }

    void connectionRefused() {
        const quint16 port = testing::closedPort();
        HttpClient client;
        HttpRequest r;
        r.path = QStringLiteral("https://127.0.0.1:%1/apiv2/x").arg(port);
        QCOMPARE(await(client.send(r)).errorAs<HttpError>()->kind(),
                 HttpErrorKind::connectionError);
    }

    void untrustedCertificateIsRefused() {
        const testing::TestCa foreign = testing::TestCa::makeForeign();
        FakeBackend other(nullptr, 0, &foreign);
        testing::TestCa::trust();  // the app trusts only the usual test CA
        other.routeJson("GET", "/apiv2/x", "{}");
        HttpClient client;
        auto out = await(client.send(requestTo(other, "/x")));
        QCOMPARE(out.errorAs<HttpError>()->kind(), HttpErrorKind::badCertificate);
        QCOMPARE(other.requestCount(), 0);

        // Without the installation setting the test CA is not trusted either.
        FakeBackend backend;
        backend.routeJson("GET", "/apiv2/x", "{}");
        qunsetenv("PELM_EXTRA_CA_FILE");
        out = await(client.send(requestTo(backend, "/x")));
        testing::TestCa::trust();
        QCOMPARE(out.errorAs<HttpError>()->kind(), HttpErrorKind::badCertificate);
    }

    void multipartFileNames_data() {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("sent");
        QTest::newRow("plain") << "báo cáo.pdf"
                               << "báo cáo.pdf";
        QTest::newRow("quote") << "a\"b.txt"
                               << "a_b.txt";
        QTest::newRow("header injection") << "x.txt\r\nX-Evil: 1"
                                          << "x.txt__X-Evil: 1";
        QTest::newRow("unix path") << "../../etc/passwd"
                                   << "passwd";
        QTest::newRow("windows path") << "C:\\Users\\lan\\anh.png"
                                      << "anh.png";
        QTest::newRow("only dots") << ".."
                                   << "file";
    }
    void multipartFileNames() {
        QFETCH(QString, given);
        QFETCH(QString, sent);
        QCOMPARE(safeFileName(given), sent);
    }

    void multipartStreamsFile() {
        QTemporaryDir dir;
        const QString path = dir.filePath("hop-dong.txt");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        const QByteArray content = QByteArray("Hợp đồng số 12/2026\n").repeated(2000);
        file.write(content);
        file.close();

        FakeBackend backend;
        backend.routeJson("POST", "/apiv2/upload", R"({"success":true})");
        HttpClient client;
        HttpRequest r = requestTo(backend, "/upload", "POST");
        r.multipart.addField("chat_id", "42").addFile("file", path, "a\"b\r\n.txt", "text/plain");
        auto out = await(client.send(r));
        QVERIFY(out.ok());
        const testing::RecordedRequest rec = backend.requests().at(0);
        QVERIFY(rec.header("Content-Type")->startsWith("multipart/form-data; boundary="));
        QVERIFY(rec.body.contains(
            "Content-Disposition: form-data; name=\"file\"; filename=\"a_b__.txt\"\r\n"));
        QVERIFY(rec.body.contains("name=\"chat_id\"\r\n\r\n42\r\n"));
        QVERIFY(rec.body.contains(content));

        HttpRequest missing = requestTo(backend, "/upload", "POST");
        missing.multipart.addFile("file", dir.filePath("none.bin"));
        QCOMPARE(await(client.send(missing)).errorAs<HttpError>()->kind(), HttpErrorKind::unknown);
    }

    void answerThatStopsAfterItsHeadersTimesOut() {
        QVERIFY(HttpOptions{}.receiveTimeout.count() > 0);  // no request waits for ever
        HeadersThenSilence server;
        QVERIFY(server.listen(QHostAddress::LocalHost));
        HttpOptions options;
        options.receiveTimeout = std::chrono::milliseconds(300);
        HttpClient client(options);
        HttpRequest r;
        r.path = QStringLiteral("https://127.0.0.1:%1/apiv2/x").arg(server.serverPort());
        auto out = await(client.send(r), 10000);
        QVERIFY(out.finished);
        QCOMPARE(out.errorAs<HttpError>()->kind(), HttpErrorKind::receiveTimeout);
    }

    void bodyBound_data() {
        QTest::addColumn<bool>("announced");
        QTest::newRow("length announced") << true;
        QTest::newRow("chunked, no length") << false;
    }
    void bodyBound() {
        QFETCH(bool, announced);
        const QByteArray big(3 * 1024 * 1024, 'x');
        FakeBackend backend;
        backend.routeHandler("GET", "/apiv2/big", [&](const testing::RecordedRequest&) {
            FakeReply reply = FakeReply::json(big);
            reply.chunked = !announced;
            return reply;
        });
        backend.routeJson("GET", "/apiv2/small", "{\"ok\":true}");
        HttpOptions options;
        options.maxBodyBytes = 1024 * 1024;
        HttpClient client(options);
        auto out = await(client.send(requestTo(backend, "/big")), 20000);
        QVERIFY(out.finished);
        const auto error = out.errorAs<HttpError>();
        QVERIFY(error);
        QVERIFY(error->tooLarge());
        QVERIFY(QString::fromUtf8(error->what()).contains(QStringLiteral("larger than")));
        QVERIFY(await(client.send(requestTo(backend, "/small"))).ok());
    }

    void mediaStreamsToDiskPastTheBound() {
        QByteArray video(5 * 1024 * 1024, '\0');
        for (qsizetype i = 0; i < video.size(); ++i) video[i] = char(i * 7 % 251);
        FakeBackend backend;
        backend.routeHandler("GET", "/media/v.mp4", [&](const testing::RecordedRequest&) {
            FakeReply reply = FakeReply::json(video);
            reply.contentType = "video/mp4";
            return reply;
        });
        backend.routeJson("GET", "/media/gone.mp4", "{}", 404);
        QTemporaryDir dir;
        HttpOptions options;
        options.maxBodyBytes = 1024 * 1024;  // the file is five times the in-memory bound
        MediaClient media(options);
        const QString path = dir.filePath("v.mp4");
        auto out = await(media.downloadTo(QUrl(backend.url("/media/v.mp4")), path), 20000);
        QVERIFY(out.ok());
        QCOMPARE(*out.value, video.size());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll() == video);
        QVERIFY(!backend.requests().at(0).header("Authorization"));

        // A refused answer writes nothing, and an earlier file is left as it was.
        const QString gone = dir.filePath("gone.mp4");
        auto missing = await(media.downloadTo(QUrl(backend.url("/media/gone.mp4")), gone));
        QCOMPARE(missing.errorAs<HttpError>()->status(), 404);
        QVERIFY(!QFile::exists(gone));
        auto again = await(media.downloadTo(QUrl(backend.url("/media/gone.mp4")), path));
        QVERIFY(!again.ok());
        QCOMPARE(QFileInfo(path).size(), video.size());
    }

    void errorTextsCarryNoQueryNorMediaAddress() {
        FakeBackend backend;
        backend.routeJson("GET", "/media/private/a.jpg", "{}", 403);
        backend.routeJson("GET", "/apiv2/x", "{}", 500);
        MediaClient media;
        auto out = await(media.get(QUrl(backend.url("/media/private/a.jpg?X-Signature=s3cr3t"))));
        const QString mediaText = QString::fromUtf8(out.errorAs<HttpError>()->what());
        QVERIFY2(!mediaText.contains(QStringLiteral("s3cr3t")), qPrintable(mediaText));
        QVERIFY2(!mediaText.contains(QStringLiteral("private")), qPrintable(mediaText));
        QVERIFY(mediaText.contains(QStringLiteral("403")));

        HttpClient client;
        HttpRequest r = requestTo(backend, "/x?sig=s3cr3t");
        const QString restText =
            QString::fromUtf8(await(client.send(r)).errorAs<HttpError>()->what());
        QVERIFY2(!restText.contains(QStringLiteral("s3cr3t")), qPrintable(restText));
        QVERIFY(restText.contains(QStringLiteral("/x")));
    }

    void largeBodiesAreReadOffTheCallingThread() {
        struct Seen {
            QThread* thread = nullptr;
        };
        static Seen seen;
        const auto read = [](const QByteArray& body) {
            seen.thread = QThread::currentThread();
            const auto object = parseJsonObject(body);
            if (!object.contains("items")) throw BadJsonBody("no items");
            return int(object.at("items").as_array().size());
        };
        QByteArray big = "{\"items\":[";
        for (int i = 0; i < 200000; ++i) big += i ? ",1" : "1";
        big += "]}";
        auto out = await(readBody<int>(big, read));
        QVERIFY(out.ok());
        QCOMPARE(*out.value, 200000);
        QVERIFY(seen.thread != QThread::currentThread());

        QByteArray wrong = "{\"other\":\"" + QByteArray(kBackgroundReadBytes, 'y') + "\"}";
        auto failed = await(readBody<int>(wrong, read));
        QVERIFY(failed.finished);
        QVERIFY(failed.errorAs<BadJsonBody>());

        auto small = await(readBody<int>(QByteArray("{\"items\":[1,2]}"), read));
        QCOMPARE(*small.value, 2);
        QCOMPARE(seen.thread, QThread::currentThread());
    }

    // Media follow a redirect; a request carrying its own credentials (the error
    // report's token) never does, so the token reaches no other host.
    void mediaRedirects() {
        FakeBackend first, second;
        second.routeJson("GET", "/media/real.jpg", "JPEG");
        second.routeJson("POST", "/apiv2/log/send", "{}");
        const auto moved = [&](const QString& to) {
            return [&second, to](const testing::RecordedRequest&) {
                FakeReply reply = FakeReply::json("");
                reply.status = 302;
                reply.headers.append({"Location", second.url(to).toLatin1()});
                return reply;
            };
        };
        first.routeHandler("GET", "/media/a.jpg", moved("/media/real.jpg"));
        first.routeHandler("POST", "/apiv2/log/send", moved("/apiv2/log/send"));
        MediaClient media;
        auto picture = await(media.get(QUrl(first.url("/media/a.jpg"))));
        QVERIFY(picture.ok());
        QCOMPARE(picture.value->body, QByteArray("JPEG"));

        HttpRequest report;
        report.method = "POST";
        report.path = first.url("/apiv2/log/send");
        report.setHeader("Authorization", "Bearer A1b2C3d4E5f6G7h8I9j0K1l2M3n4O5p6");
        report.setJsonBody("{}");
        auto sent = await(media.send(report));
        QCOMPARE(sent.errorAs<HttpError>()->status(), 302);
        QCOMPARE(second.requestsTo("/apiv2/log/send").size(), 0);
    }

    void mediaClientCarriesNoCredentials() {
        FakeBackend backend;
        backend.routeJson("GET", "/media/a.jpg", "JPEG");
        MediaClient media;
        auto out = await(media.download(QUrl(backend.url("/media/a.jpg"))));
        QVERIFY(out.ok());
        QCOMPARE(*out.value, QByteArray("JPEG"));
        const auto rec = backend.requests().at(0);
        QVERIFY(!rec.header("Authorization"));
        QVERIFY(!rec.header("Cookie"));
        auto local = await(media.download(QUrl("file:///etc/passwd")));
        QCOMPARE(local.errorAs<HttpError>()->kind(), HttpErrorKind::unknown);
    }
};

QTEST_GUILESS_MAIN(TestNet)
#include "tst_net.moc"
