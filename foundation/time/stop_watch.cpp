/*
 * Sums the finished runs in _accumulated and adds the open run, measured on the Clock from
 * _startedAt, only when read, so a late or missed tick never alters the count.
 */
#include "foundation/time/stop_watch.h"

#include "foundation/time/clock.h"

namespace foundation {

StopWatch::StopWatch(QObject* parent, int tickMs) : QObject(parent) {
    _ticker.setInterval(tickMs);
    connect(&_ticker, &QTimer::timeout, this, [this] { Q_EMIT ticked(elapsedMs()); });
}

void StopWatch::start() {
    if (_running || _disposed) return;
    _startedAt = Clock::instance().monotonicMs();
    _running = true;
    _ticker.start();
}

void StopWatch::stop() {
    if (!_running) return;
    _accumulated += Clock::instance().monotonicMs() - _startedAt;
    _running = false;
    _ticker.stop();
}

void StopWatch::reset() {
    _accumulated = 0;
    // Moves the start of an open run as well; otherwise its time before the reset would still be
    // counted.
    _startedAt = Clock::instance().monotonicMs();
}

bool StopWatch::dispose() {
    if (_disposed) return false;
    stop();
    _disposed = true;
    return true;
}

qint64 StopWatch::elapsedMs() const {
    qint64 ms = _accumulated;
    if (_running) ms += Clock::instance().monotonicMs() - _startedAt;
    return ms;
}

}  // namespace foundation

#include "moc_stop_watch.cpp"
