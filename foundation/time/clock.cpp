/*
 * Serves the time either from the machine or from a fake clock that stands still until told to
 * move. Callers go through Clock::instance(), which gives the installed clock or, with none
 * installed, a system clock built on first use. The base schedule() leaves the work to a Qt timer,
 * while FakeClock queues its steps and runs them inside advance().
 */
#include "foundation/time/clock.h"

#include <QTimer>
#include <algorithm>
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

void Clock::schedule(qint64 ms, QObject* context, std::function<void()> fn) {
    if (!context) return;
    QTimer::singleShot(std::chrono::milliseconds(std::max<qint64>(0, ms)), context, std::move(fn));
}

FakeClock::FakeClock(QDateTime start) : _now(std::move(start)) {}

void FakeClock::schedule(qint64 ms, QObject* context, std::function<void()> fn) {
    if (!context) return;
    _steps.push_back(Step{_monotonic + std::max<qint64>(0, ms), ++_order, context, std::move(fn)});
}

void FakeClock::advance(qint64 ms) {
    const qint64 target = _monotonic + std::max<qint64>(0, ms);
    // From 0, with steps due at 100 and 250, advance(200) runs the first with the clock at 100,
    // leaves the second queued and ends at 200.
    for (;;) {
        auto next =
            std::min_element(_steps.begin(), _steps.end(), [](const Step& a, const Step& b) {
                return a.due != b.due ? a.due < b.due : a.order < b.order;
            });
        if (next == _steps.end() || next->due > target) break;
        // Moved out and erased before it runs, since fn may call schedule() and so reallocate
        // _steps.
        Step step = std::move(*next);
        _steps.erase(next);
        _now = _now.addMSecs(step.due - _monotonic);
        _monotonic = step.due;
        if (step.context) step.fn();
    }
    _now = _now.addMSecs(target - _monotonic);
    _monotonic = target;
}

}  // namespace foundation
