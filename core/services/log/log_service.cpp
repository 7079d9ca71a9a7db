/*
 * Receives log records and passes errors and exceptions on as reports, while plain records only
 * leave a debug line. _send asks _admit first, builds the report, hands it to onReport and starts
 * ApiService::sendLog on that service's thread without waiting for the result. _admit keeps its
 * limits in _recent and _lastSent under a mutex, since records may come from several threads.
 */
#include "core/services/log/log_service.h"

#include <QMetaObject>
#include <QThread>

#include "foundation/async/spawn.h"
#include "foundation/log/categories.h"
#include "foundation/time/clock.h"

using foundation::lcCore;

namespace core {

namespace {

// Both parameters are taken by value so that the coroutine frame owns them after the caller has
// returned.
QCoro::Task<> sendDetached(QPointer<ApiService> api, ErrorReport report) {
    if (api) co_await api->sendLog(std::move(report));
}

// What a debug line may say of a record: its kind and the sizes of its parts,
// never their text (a message can carry a phone number or a chat message).
QString outline(const foundation::LogRecord& record) {
    QString line = QStringLiteral("%1 record, message of %2 characters")
                       .arg(record.title.isEmpty() ? QStringLiteral("log") : record.title)
                       .arg(record.message.size());
    if (!record.error.isEmpty())
        line += QStringLiteral(", error of %1 characters").arg(record.error.size());
    if (!record.stackTrace.isEmpty()) line += QStringLiteral(", with a stack trace");
    return line;
}

}  // namespace

LogService::LogService(ApiService* api, DeviceInfoService device) : _api(api), _device(device) {}

void LogService::onLog(const foundation::LogRecord& record) {
    qCDebug(lcCore).noquote() << "[LogService] onLog:" << outline(record);
}

void LogService::onError(const foundation::LogRecord& record) {
    qCDebug(lcCore).noquote() << "[LogService] onError:" << outline(record);
    _send(record);
}

void LogService::onException(const foundation::LogRecord& record) {
    qCDebug(lcCore).noquote() << "[LogService] onException:" << outline(record);
    _send(record);
}

bool LogService::_admit(const foundation::LogRecord& record) {
    const qint64 now = foundation::Clock::instance().monotonicMs();
    // The separator keeps the parts apart: title "ab" with message "c" and title "a" with message
    // "bc" give different keys.
    const QString key = record.title + QChar(0x1f) + record.message + QChar(0x1f) + record.error;
    std::lock_guard lock(_throttleMutex);
    while (!_recent.empty() && now - _recent.front() >= kRepeatWindowMs) _recent.pop_front();
    const auto last = _lastSent.constFind(key);
    // A refused repeat does not renew its time, so a constantly recurring error can pass again
    // once the window since its last admission is over.
    if (last != _lastSent.constEnd() && now - *last < kRepeatWindowMs) return false;
    // _recent counts the admitted reports of all keys together, so many different errors share
    // this limit.
    if (int(_recent.size()) >= kMaxReportsPerWindow) return false;
    // Expired keys are swept only when the map has outgrown four times the limit, which bounds its
    // size without a walk on each call.
    if (_lastSent.size() > 4 * kMaxReportsPerWindow) {
        for (auto it = _lastSent.begin(); it != _lastSent.end();)
            it = now - *it >= kRepeatWindowMs ? _lastSent.erase(it) : std::next(it);
    }
    _lastSent.insert(key, now);
    _recent.push_back(now);
    return true;
}

void LogService::_send(const foundation::LogRecord& record) {
    if (!_admit(record)) {
        qCDebug(lcCore) << "[LogService] A report was held back (repeated or too many)";
        return;
    }
    auto report = ErrorReport::forRecord(record, _device.getAppInfo(), _device.getDeviceInfo());
    if (!report) return;
    // Runs on the logging thread, and also when there is no ApiService.
    if (onReport) onReport(*report);
    if (!_api) return;
    // The network manager lives on the ApiService's thread: a record logged on
    // another thread is sent from there.
    QPointer<ApiService> api = _api;
    if (QThread::currentThread() == api->thread()) {
        foundation::spawn(sendDetached(api, std::move(*report)));
        return;
    }
    // With the service as context, Qt drops the queued call if the service is destroyed first. The
    // captured report is const inside the lambda, so it is copied into the coroutine.
    QMetaObject::invokeMethod(
        api.data(),
        [api, report = std::move(*report)] { foundation::spawn(sendDetached(api, report)); },
        Qt::QueuedConnection);
}

}  // namespace core
