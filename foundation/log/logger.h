#pragma once

#include <QDateTime>
#include <QString>
#include <exception>
#include <memory>
#include <mutex>
#include <vector>

namespace foundation {

// What a record is: a plain log line, an error (a programming error: the
// std::logic_error family, or an error handed without an exception object) or an
// exception (every other std::exception).
enum class LogKind { Log, Error, Exception };

struct LogRecord {
    LogKind kind = LogKind::Log;
    QString title;  // "error" or "exception"
    QDateTime time;
    QString message;
    QString error;       // text form of the error or exception, empty when none
    QString stackTrace;  // empty when none

    // "[title] | 9:05:03 120ms | message", then "\n" + error when there is one,
    // then "\nStackTrace: " + stack trace + "}" when there is one.
    QString text() const;
};

// "9:05:03 120ms": hours without a leading zero, minutes and seconds of two digits,
// the milliseconds and "ms".
QString formatLogTime(const QDateTime& time);

// Receives every record of a logger. Called on the thread that logged.
class LogObserver {
  public:
    virtual ~LogObserver() = default;
    virtual void onLog(const LogRecord& record) { (void)record; }
    virtual void onError(const LogRecord& record) { (void)record; }
    virtual void onException(const LogRecord& record) { (void)record; }
};

// A logger with observers. Every text it is handed passes through redactSecrets,
// so a password or token that slipped into an exception message goes no further.
class Logger {
  public:
    Logger() = default;

    // The process-wide logger (the entry point gives it the remote error log).
    static Logger& instance();

    void addObserver(std::shared_ptr<LogObserver> observer);
    void removeObserver(const std::shared_ptr<LogObserver>& observer);
    void clearObservers();

    // Classifies what it is handed: no exception or a programming error gives an
    // error record, any other std::exception an exception record, and any other
    // thrown object a plain record whose message is that object's text form.
    void error(const QString& message, std::exception_ptr error = nullptr,
               const QString& stackTrace = {});
    // What escaped a handler, a coroutine or the event loop: an "Uncaught app
    // exception" record, except for outside input that does not read (a JSON
    // answer, live event or stored entry of the wrong form). That is a warning of
    // the "pelm.log" category only: no record, so no remote report a peer could
    // flood.
    void uncaught(std::exception_ptr error);
    // Whether `error` is outside input that does not read.
    static bool isBadInput(std::exception_ptr error);
    // Logs the exception currently being handled (inside a catch block).
    void currentException(const QString& message) { error(message, std::current_exception()); }
    void log(const QString& message);

    // Builds the record error() would give, without sending it anywhere.
    static LogRecord classify(const QString& message, std::exception_ptr error,
                              const QString& stackTrace, const QDateTime& time);

  private:
    void dispatch(const LogRecord& record);

    std::mutex _mutex;
    std::vector<std::shared_ptr<LogObserver>> _observers;
};

// Text form of a thrown object: what() of a std::exception, the text of a thrown
// string, otherwise "unknown exception".
QString describeException(std::exception_ptr error);

}  // namespace foundation
