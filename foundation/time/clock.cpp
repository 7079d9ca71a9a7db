#include "foundation/time/clock.h"

#include <atomic>

namespace foundation {

namespace {

class SystemClock final : public Clock {
  public:
    SystemClock() { _timer.start(); }
    QDateTime now() const override { return QDateTime::currentDateTime(); }
    qint64 monotonicMs() const override { return _timer.elapsed(); }

  private:
    QElapsedTimer _timer;
};

SystemClock& systemClock() {
    static SystemClock clock;
    return clock;
}

std::atomic<Clock*> g_clock{nullptr};

}  // namespace

QDateTime Clock::now() const { return systemClock().now(); }

qint64 Clock::monotonicMs() const { return systemClock().monotonicMs(); }

Clock& Clock::instance() {
    Clock* clock = g_clock.load();
    return clock ? *clock : systemClock();
}

void Clock::setInstance(Clock* clock) { g_clock.store(clock); }

FakeClock::FakeClock(QDateTime start) : _now(std::move(start)) {}

}  // namespace foundation
