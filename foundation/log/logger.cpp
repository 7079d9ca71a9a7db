/*
 * Turns messages and thrown objects into redacted records and passes them to observers. error()
 * classifies its input and log() builds a plain record; both end in dispatch(), which copies the
 * observer list under the mutex and calls the observers after releasing it. With no observer
 * registered, the record goes to the "pelm.log" category instead. uncaught() sits in front of
 * error() and keeps unreadable input out of the records.
 */
#include "foundation/log/logger.h"

#include <QTime>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>

#include "foundation/json/decode_error.h"
#include "foundation/log/categories.h"
#include "foundation/log/redact.h"
#include "foundation/net/json_body.h"
#include "foundation/time/clock.h"

namespace foundation {

QString formatLogTime(const QDateTime& time) {
    const QTime t = time.time();
    // The milliseconds are not padded: 7 ms past 9:05:03 gives "9:05:03 7ms".
    return t.toString(QStringLiteral("H:mm:ss")) + QLatin1Char(' ') + QString::number(t.msec()) +
           QStringLiteral("ms");
}

QString LogRecord::text() const {
    QString out = QStringLiteral("[") + title + QStringLiteral("] | ") + formatLogTime(time) +
                  QStringLiteral(" | ") + message;
    if (!error.isEmpty()) out += QLatin1Char('\n') + error;
    if (!stackTrace.isEmpty())
        out += QStringLiteral("\nStackTrace: ") + stackTrace + QLatin1Char('}');
    return out;
}

Logger& Logger::instance() {
    static Logger logger;
    return logger;
}

void Logger::addObserver(std::shared_ptr<LogObserver> observer) {
    std::lock_guard lock(_mutex);
    _observers.push_back(std::move(observer));
}

void Logger::removeObserver(const std::shared_ptr<LogObserver>& observer) {
    // Drops every entry that holds this pointer, so an observer added twice is gone after one
    // call; an unknown one changes nothing.
    std::lock_guard lock(_mutex);
    std::erase(_observers, observer);
}

void Logger::clearObservers() {
    std::lock_guard lock(_mutex);
    _observers.clear();
}

QString describeException(std::exception_ptr error) {
    if (!error) return {};
    try {
        // An exception_ptr reveals its object only by being thrown again. The text comes back
        // unmasked, so callers pass it through redactSecrets(), as classify() and uncaught() do.
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (const QString& s) {
        return s;
    } catch (const std::string& s) {
        return QString::fromStdString(s);
    } catch (const char* s) {
        return QString::fromUtf8(s);
    } catch (...) {
        return QStringLiteral("unknown exception");
    }
}

LogRecord Logger::classify(const QString& message, std::exception_ptr error,
                           const QString& stackTrace, const QDateTime& time) {
    LogRecord record;
    record.time = time;
    record.stackTrace = redactSecrets(stackTrace);
    enum class Kind { None, Programming, Exception, Other } kind = Kind::None;
    if (error) {
        try {
            // Handlers are tried in order, so the programming errors must stand before
            // std::exception, which is their base and would take them all. A std::out_of_range
            // ends as Programming, a std::runtime_error as Exception.
            std::rethrow_exception(error);
        } catch (const std::logic_error&) {
            kind = Kind::Programming;
        } catch (const std::bad_variant_access&) {
            kind = Kind::Programming;
        } catch (const std::bad_optional_access&) {
            kind = Kind::Programming;
        } catch (const std::exception&) {
            kind = Kind::Exception;
        } catch (...) {
            kind = Kind::Other;
        }
    }
    switch (kind) {
        case Kind::None:
        case Kind::Programming:
            record.kind = LogKind::Error;
            record.title = QStringLiteral("error");
            record.message = redactSecrets(message);
            record.error = redactSecrets(describeException(error));
            break;
        case Kind::Exception:
            record.kind = LogKind::Exception;
            record.title = QStringLiteral("exception");
            record.message = redactSecrets(message);
            record.error = redactSecrets(describeException(error));
            break;
        // The caller's message is not kept here: a thrown QString "x" logged with message "m"
        // gives a record with message "x" and an empty error.
        case Kind::Other:
            record.kind = LogKind::Log;
            record.title = QStringLiteral("error");
            record.message = redactSecrets(describeException(error));
            break;
    }
    return record;
}

void Logger::error(const QString& message, std::exception_ptr error, const QString& stackTrace) {
    dispatch(classify(message, std::move(error), stackTrace, Clock::instance().now()));
}

void Logger::log(const QString& message) {
    LogRecord record;
    record.kind = LogKind::Log;
    record.title = QStringLiteral("log");
    record.time = Clock::instance().now();
    record.message = redactSecrets(message);
    dispatch(record);
}

void Logger::dispatch(const LogRecord& record) {
    std::vector<std::shared_ptr<LogObserver>> observers;
    {
        std::lock_guard lock(_mutex);
        // Working on a copy lets an observer log, or add and remove observers, from its callback
        // without locking the held mutex again. The shared pointers keep a removed observer alive
        // until the loop ends, so it may still get this record.
        observers = _observers;
    }
    if (observers.empty()) {
        if (record.kind == LogKind::Log)
            qCDebug(lcLog).noquote() << record.text();
        else
            qCWarning(lcLog).noquote() << record.text();
        return;
    }
    for (const auto& observer : observers) {
        // An observer that fails must not turn logging into a new failure.
        try {
            switch (record.kind) {
                case LogKind::Log:
                    observer->onLog(record);
                    break;
                case LogKind::Error:
                    observer->onError(record);
                    break;
                case LogKind::Exception:
                    observer->onException(record);
                    break;
            }
        } catch (...) {
            // Written straight to the category, since a new record would come back to the failing
            // observer.
            qCWarning(lcLog) << "A log observer failed";
        }
    }
}

bool Logger::isBadInput(std::exception_ptr error) {
    if (!error) return false;
    try {
        // Goes by type alone; the message plays no part.
        std::rethrow_exception(error);
    } catch (const json::DecodeError&) {
        return true;
    } catch (const net::BadJsonBody&) {
        return true;
    } catch (...) {
        return false;
    }
}

void Logger::uncaught(std::exception_ptr error) {
    if (isBadInput(error)) {
        qCWarning(lcLog).noquote()
            << "Dropped input that does not read:" << redactSecrets(describeException(error));
        return;
    }
    // The parameter hides the method of the same name, hence this->.
    this->error(QStringLiteral("Uncaught app exception"), error);
}

}  // namespace foundation
