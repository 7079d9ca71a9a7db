/*
 * Pins how failures of the shared HTTP client, and exceptions of other kinds, turn into the
 * AppException family. Bad HTTP answers come from a real request to a local fake server, while
 * transport failures are built by hand from their kind. mapException returns the mapped failure
 * for inspection, and rethrowMapped throws it. The last test covers ErrorModel, the record with
 * the code and message of an error body.
 */
#include <QtTest>

#include "core/data/models/error_model.h"
#include "core/data/remote/exception_mapper.h"
#include "foundation/json/codec.h"
#include "foundation/json/decode_error.h"
#include "foundation/net/http_client.h"
#include "testing/await.h"
#include "testing/fake_backend.h"

using namespace core;
using foundation::net::HttpError;
using foundation::net::HttpErrorKind;

namespace {

// A real failure of the shared client: the fake backend answers `status` with `body`.
std::exception_ptr failureFor(int status, const QByteArray& body) {
    // Server and client live for this call only; the returned exception_ptr owns the failure, so
    // it stays valid after both are gone.
    testing::FakeBackend backend;
    // The client asks for /x while the route is /apiv2/x: apiBase() supplies the prefix.
    backend.routeJson("GET", "/apiv2/x", body, status);
    foundation::net::HttpClient client;
    auto out = testing::await(client.get(backend.apiBase(), QStringLiteral("/x")));
    return out.error;
}

}  // namespace

class TestExceptionMapper : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void badResponses_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("message");
        const int userInvalid = int(NetworkExceptionType::userInvalid);
        const int moduleError = int(NetworkExceptionType::moduleError);
        const int expired = int(NetworkExceptionType::expiredToken);
        // Status 401 outweighs the code in the body, while the message is still taken from there.
        QTest::newRow("401 beats USER_INVALID")
            << 401 << QByteArray(R"({"code":"USER_INVALID","message":"Phiên hết hạn"})") << expired
            << QStringLiteral("Phiên hết hạn");
        QTest::newRow("403 USER_INVALID without message")
            << 403 << QByteArray(R"({"code":"USER_INVALID"})") << userInvalid << QString();
        QTest::newRow("code is case-sensitive")
            << 400 << QByteArray(R"({"code":"user_invalid","message":"x"})") << moduleError << "x";
        // A code that is not text does not make the body unreadable, so the message survives.
        QTest::newRow("numeric code")
            << 500 << QByteArray(R"({"code":500,"message":"Lỗi máy chủ"})") << moduleError
            << QStringLiteral("Lỗi máy chủ");
        // Mended: a body that is not a JSON object still yields a server failure.
        QTest::newRow("404 empty body") << 404 << QByteArray() << moduleError << QString();
        QTest::newRow("502 html page") << 502 << QByteArray("<html><body>Bad Gateway</body></html>")
                                       << moduleError << QString();
        QTest::newRow("json list") << 422 << QByteArray("[1,2]") << moduleError << QString();
        QTest::newRow("401 plain text")
            << 401 << QByteArray("Unauthorized") << expired << QString();
        // Unlike the code, a message of the wrong kind spoils the whole body. USER_INVALID is lost
        // with it, and the type falls back to moduleError.
        QTest::newRow("message not a text")
            << 400 << QByteArray(R"({"code":"USER_INVALID","message":42})") << moduleError
            << QString();
    }
    void badResponses() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(int, type);
        QFETCH(QString, message);
        const auto mapped = ExceptionMapper::mapException(failureFor(status, body));
        const auto* network = dynamic_cast<const NetworkException*>(mapped.get());
        QVERIFY2(network, qPrintable(mapped->toText()));
        QCOMPARE(int(network->type()), type);
        QCOMPARE(network->message(), message);
        // NetworkException has a message() of its own that hides the base one; read through the
        // base type, the text stays empty.
        QCOMPARE(static_cast<const AppException*>(network)->message(), QString());
    }

    void transportKinds_data() {
        // Enum values travel as int, a type that test data columns accept without registration,
        // and are cast back in the test.
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("noConnection");
        QTest::addColumn<int>("cause");  // what the agent is told
        using C = core::FailureCause;
        // The three time-outs share the cause noAnswer. A connection error maps to the same
        // exception class but keeps a cause of its own, so the class alone does not tell them
        // apart.
        QTest::newRow("connection time-out")
            << int(HttpErrorKind::connectionTimeout) << true << int(C::noAnswer);
        QTest::newRow("send time-out")
            << int(HttpErrorKind::sendTimeout) << true << int(C::noAnswer);
        QTest::newRow("receive time-out")
            << int(HttpErrorKind::receiveTimeout) << true << int(C::noAnswer);
        QTest::newRow("connection error")
            << int(HttpErrorKind::connectionError) << true << int(C::noConnection);
        QTest::newRow("cancelled") << int(HttpErrorKind::cancelled) << false << int(C::cancelled);
        QTest::newRow("bad certificate")
            << int(HttpErrorKind::badCertificate) << false << int(C::untrustedCertificate);
        QTest::newRow("unknown") << int(HttpErrorKind::unknown) << false << int(C::none);
    }
    void transportKinds() {
        QFETCH(int, kind);
        QFETCH(bool, noConnection);
        QFETCH(int, cause);
        const auto mapped = ExceptionMapper::mapException(std::make_exception_ptr(
            HttpError(static_cast<HttpErrorKind>(kind), foundation::net::HttpRequest{})));
        if (noConnection)
            QVERIFY(dynamic_cast<const NoConnectionException*>(mapped.get()));
        else
            QVERIFY(dynamic_cast<const UnknownException*>(mapped.get()));
        QCOMPARE(mapped->message(), QString());
        QCOMPARE(int(mapped->cause()), cause);
        // The cause survives a copy (a state holder keeps a clone).
        QCOMPARE(int(mapped->clone()->cause()), cause);
    }

    void otherFailuresAreUnknown() {
        const auto decode = ExceptionMapper::mapException(
            std::make_exception_ptr(foundation::json::DecodeError("wrong kind")));
        QVERIFY(dynamic_cast<const UnknownException*>(decode.get()));
        QVERIFY(dynamic_cast<const UnknownException*>(
            ExceptionMapper::mapException(std::make_exception_ptr(std::runtime_error("x"))).get()));
        // An int is not a std::exception, so this passes only if the mapper also handles unrelated
        // types.
        QVERIFY(dynamic_cast<const UnknownException*>(
            ExceptionMapper::mapException(std::make_exception_ptr(42)).get()));
        // An already mapped failure passes unchanged.
        const auto kept = ExceptionMapper::mapException(std::make_exception_ptr(
            NetworkException(NetworkExceptionType::userInvalid, QStringLiteral("Sai mật khẩu"))));
        // toText shows type and message together, so the loss of either would be seen here.
        QCOMPARE(
            kept->toText(),
            QStringLiteral("NetworkException(NetworkExceptionType.userInvalid, Sai mật khẩu)"));
        // The mapped object has to be thrown as its concrete class, or a handler for
        // NoConnectionException would not catch it.
        QVERIFY_THROWS_EXCEPTION(
            NoConnectionException,
            ExceptionMapper::rethrowMapped(std::make_exception_ptr(
                HttpError(HttpErrorKind::connectionError, foundation::net::HttpRequest{}))));
    }

    void errorModelReading() {
        using foundation::json::decode;
        // The code is forgiving: missing, null or an object gives the default text. The message is
        // not: missing gives nullopt, and a list throws.
        QCOMPARE(decode<ErrorModel>("{}").code, std::optional<QString>("SOMETHING WENT WRONG"));
        QCOMPARE(decode<ErrorModel>(R"({"code":null})").code,
                 std::optional<QString>("SOMETHING WENT WRONG"));
        QCOMPARE(decode<ErrorModel>(R"({"code":{"a":1}})").code,
                 std::optional<QString>("SOMETHING WENT WRONG"));
        QCOMPARE(decode<ErrorModel>(R"({"code":"E1"})").code, std::optional<QString>("E1"));
        QCOMPARE(decode<ErrorModel>("{}").message, std::nullopt);
        QVERIFY_THROWS_EXCEPTION(foundation::json::DecodeError,
                                 decode<ErrorModel>(R"({"message":[1]})"));
        ErrorModel m;
        // A new model already holds the default code, so it is emptied first to see null written.
        m.code.reset();
        QCOMPARE(QByteArray(foundation::json::encodeBytes(m)),
                 QByteArray(R"({"code":null,"message":null})"));
    }
};

QTEST_GUILESS_MAIN(TestExceptionMapper)
#include "tst_exception_mapper.moc"
