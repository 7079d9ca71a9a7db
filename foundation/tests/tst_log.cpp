/*
 * Pins down what the logger makes of an error: how a thrown value is sorted into a kind, title,
 * message and error text, how the record is printed, and which errors reach the observers at all.
 * Most cases are table rows whose "which" number selects the value to throw, since an exception
 * cannot be stored in a table column. Separate tests cover the masking of secrets in text and the
 * default levels of the logging categories. The observer test works on the process-wide logger, so
 * it has to take its observer off again.
 */
#include <QtTest>
#include <stdexcept>

#include "foundation/json/decode_error.h"
#include "foundation/log/categories.h"
#include "foundation/log/logger.h"
#include "foundation/log/redact.h"
#include "foundation/net/json_body.h"

// The test table stores its columns by metatype, so the enum has to be known to it. The macro must
// stand outside any namespace.
Q_DECLARE_METATYPE(foundation::LogKind)

namespace {

// Throws and catches at once, because std::current_exception() gives a pointer only while an
// exception is being handled. A number without a case, such as 0, throws nothing and ends in the
// null pointer, which stands for "no error given".
std::exception_ptr thrown(int which) {
    try {
        switch (which) {
            case 1:
                throw std::logic_error("bad index");
            case 2:
                throw std::out_of_range("out of range");
            case 3:
                throw std::runtime_error("no connection");
            case 4:
                throw 42;
            case 5:
                throw QStringLiteral("a thrown text");
        }
    } catch (...) {
        return std::current_exception();
    }
    return nullptr;
}

// A fixed time keeps the printed text the same on every run. The single-digit hour, minute and
// second show which of them are padded.
const QDateTime kTime(QDate(2024, 3, 1), QTime(9, 5, 3, 120));

}  // namespace

class TstLog : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void classification_data();
    void classification();
    void recordText();
    void redaction_data();
    void redaction();
    void categoriesDefaultToInfo();
    void badInputIsAWarningNotAReport_data();
    void badInputIsAWarningNotAReport();
};

void TstLog::classification_data() {
    QTest::addColumn<int>("which");
    QTest::addColumn<foundation::LogKind>("kind");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("error");
    QTest::newRow("message only") << 0 << foundation::LogKind::Error << "error"
                                  << "Uncaught app exception"
                                  << "";
    QTest::newRow("programming error") << 1 << foundation::LogKind::Error << "error"
                                       << "Uncaught app exception"
                                       << "bad index";
    // std::out_of_range derives from std::logic_error, so this row fails if the classifier
    // compares exact types instead of catching by base class.
    QTest::newRow("programming error, derived") << 2 << foundation::LogKind::Error << "error"
                                                << "Uncaught app exception"
                                                << "out of range";
    // std::runtime_error is not a std::logic_error, and that alone moves the record from Error to
    // Exception.
    QTest::newRow("exception") << 3 << foundation::LogKind::Exception << "exception"
                               << "Uncaught app exception"
                               << "no connection";
    // A thrown value that is no std::exception has no what() text. The caller's message is then
    // replaced by a fixed one, and the error field stays empty.
    QTest::newRow("thrown int") << 4 << foundation::LogKind::Log << "error"
                                << "unknown exception"
                                << "";
    // A thrown QString takes the place of the caller's message instead of going into the error
    // field.
    QTest::newRow("thrown text") << 5 << foundation::LogKind::Log << "error"
                                 << "a thrown text"
                                 << "";
}

void TstLog::classification() {
    QFETCH(int, which);
    QFETCH(foundation::LogKind, kind);
    QFETCH(QString, title);
    QFETCH(QString, message);
    QFETCH(QString, error);
    const auto record = foundation::Logger::classify(QStringLiteral("Uncaught app exception"),
                                                     thrown(which), {}, kTime);
    QCOMPARE(record.kind, kind);
    QCOMPARE(record.title, title);
    QCOMPARE(record.message, message);
    QCOMPARE(record.error, error);
}

void TstLog::recordText() {
    auto record = foundation::Logger::classify(QStringLiteral("Uncaught app exception"), thrown(3),
                                               QStringLiteral("#0 main"), kTime);
    // The hour and the milliseconds are printed without padding, minutes and seconds with two
    // digits: 9, 5, 3 and 120 give "9:05:03 120ms".
    QCOMPARE(record.text(), QStringLiteral("[exception] | 9:05:03 120ms | Uncaught app exception\n"
                                           "no connection\nStackTrace: #0 main}"));
    // With no error and no stack trace the text ends after the message, with no empty lines for
    // the absent parts. 5 milliseconds print as "5ms", not "005ms".
    record = foundation::Logger::classify({}, nullptr, {},
                                          QDateTime(QDate(2024, 3, 1), QTime(23, 0, 0, 5)));
    QCOMPARE(record.text(), QStringLiteral("[error] | 23:00:00 5ms | "));
}

void TstLog::redaction_data() {
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("out");
    // After the Authorization header name both the scheme and the credentials are masked, while
    // the next row keeps the word Bearer when it stands in running text.
    QTest::newRow("bearer") << "Authorization: Bearer abc.DEF-123"
                            << "Authorization: *** ***";
    QTest::newRow("bearer in text") << "sent Bearer abcdef to host"
                                    << "sent Bearer *** to host";
    QTest::newRow("basic") << "Basic dXNlcjpwYXNz failed"
                           << "Basic *** failed";
    // The value holds an escaped quote. A pattern that stopped at the first quote would leave the
    // rest of the password, w, in the log.
    QTest::newRow("json password") << R"({"user":"an","password":"p\"w"})"
                                   << R"({"user":"an","password":"***"})";
    QTest::newRow("json token") << R"({"access_token": "xyz", "n": 1})"
                                << R"({"access_token": "***", "n": 1})";
    // A bare number is replaced by a quoted string, so the result still reads as JSON.
    QTest::newRow("json number secret") << R"({"sipPassword":12345})"
                                        << R"({"sipPassword":"***"})";
    QTest::newRow("json inside a string") << R"(body: "{\"token\":\"abc\"}")"
                                          << R"(body: "{\"token\":"***"}")";
    // The mask ends at the ampersand, so x=1 survives, and the empty value of pass gets no stars.
    QTest::newRow("query") << "GET /login?user=an&pass=&password=hunter2&x=1"
                           << "GET /login?user=an&pass=&password=***&x=1";
    QTest::newRow("plain text kept") << "Connection refused by host 10.0.0.1"
                                     << "Connection refused by host 10.0.0.1";
    // The word token alone is no secret; without a value attached to it the text must stay as it
    // is.
    QTest::newRow("words kept") << "the token expired"
                                << "the token expired";
}

void TstLog::redaction() {
    QFETCH(QString, in);
    QFETCH(QString, out);
    QCOMPARE(foundation::redactSecrets(in), out);
}

// The macro needs only the class declaration, so test bodies may still follow it.
QTEST_GUILESS_MAIN(TstLog)
// Debug lines (which may name what an agent did) are written only when asked for.
void TstLog::categoriesDefaultToInfo() {
    // Rules from the environment override the built-in levels, so the defaults could not be seen.
    if (qEnvironmentVariableIsSet("QT_LOGGING_RULES")) QSKIP("rules given from outside");
    using Category = const QLoggingCategory& (*)();
    // The list is kept by hand: a category left out of it is not checked.
    const Category categories[] = {
        foundation::lcFoundation,    foundation::lcBloc,    foundation::lcLog,
        foundation::lcCore,          foundation::lcAuth,    foundation::lcUserInterface,
        foundation::lcChatting,      foundation::lcCalling, foundation::lcDashboard,
        foundation::lcNotifications, foundation::lcMenu,    foundation::lcShell};
    for (Category category : categories) {
        QVERIFY2(!category().isDebugEnabled(), category().categoryName());
        QVERIFY2(category().isInfoEnabled(), category().categoryName());
        QVERIFY2(category().isWarningEnabled(), category().categoryName());
    }
}

void TstLog::badInputIsAWarningNotAReport_data() {
    QTest::addColumn<int>("which");
    QTest::addColumn<bool>("reported");
    QTest::newRow("a record that does not decode") << 0 << false;
    QTest::newRow("an answer that is not JSON") << 1 << false;
    QTest::newRow("a failure of our own") << 2 << true;
}

void TstLog::badInputIsAWarningNotAReport() {
    QFETCH(int, which);
    QFETCH(bool, reported);
    // Counts errors and exceptions together, since the test asks only whether a report was made
    // and not of which kind.
    struct Count : foundation::LogObserver {
        int records = 0;
        void onError(const foundation::LogRecord&) override { ++records; }
        void onException(const foundation::LogRecord&) override { ++records; }
    };
    auto count = std::make_shared<Count>();
    foundation::Logger::instance().addObserver(count);
    std::exception_ptr error;
    try {
        if (which == 0) throw foundation::json::DecodeError("expected a string");
        if (which == 1) throw foundation::net::BadJsonBody("the answer is not JSON");
        throw std::runtime_error("state broken");
    } catch (...) {
        error = std::current_exception();
    }
    // Registered before the call that logs. Qt Test fails the row if the warning does not come, so
    // these rows prove both halves: a warning is written and no record is sent.
    if (!reported) QTest::ignoreMessage(QtWarningMsg, QRegularExpression("does not read"));
    foundation::Logger::instance().uncaught(error);
    // Comes before the comparison, because a failing QCOMPARE returns from the function at once
    // and would leave the observer on the shared logger for later rows.
    foundation::Logger::instance().removeObserver(count);
    QCOMPARE(count->records, reported ? 1 : 0);
}

#include "tst_log.moc"
