#pragma once

#include <QDateTime>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <functional>
#include <vector>

namespace foundation {

// The time as the application sees it. Code that depends on the time reads
// Clock::instance(); tests install a FakeClock.
class Clock {
  public:
    virtual ~Clock() = default;

    // The wall-clock time, local.
    virtual QDateTime now() const;
    // A monotonic count of milliseconds (only differences mean anything).
    virtual qint64 monotonicMs() const;
    // Runs `fn` once, `ms` from now, on the event loop of `context`'s thread,
    // unless `context` is gone by then.
    virtual void schedule(qint64 ms, QObject* context, std::function<void()> fn);

    static Clock& instance();
    // Installs `clock` (not owned) as the process-wide clock; nullptr restores the
    // system clock.
    static void setInstance(Clock* clock);
};

// A clock that moves only when told to.
class FakeClock : public Clock {
  public:
    explicit FakeClock(QDateTime start = QDateTime(QDate(2024, 1, 1), QTime(9, 0)));

    QDateTime now() const override { return _now; }
    qint64 monotonicMs() const override { return _monotonic; }

    void setNow(const QDateTime& now) { _now = now; }
    // Moves the time on and runs, in time order, every scheduled step that is
    // due by then (also those the steps themselves schedule).
    void advance(qint64 ms);
    void schedule(qint64 ms, QObject* context, std::function<void()> fn) override;
    int pendingSteps() const { return int(_steps.size()); }

  private:
    struct Step {
        qint64 due;
        quint64 order;
        QPointer<QObject> context;
        std::function<void()> fn;
    };
    QDateTime _now;
    qint64 _monotonic = 0;
    quint64 _order = 0;
    std::vector<Step> _steps;
};

// Clock::instance().schedule(ms, context, fn).
inline void after(qint64 ms, QObject* context, std::function<void()> fn) {
    Clock::instance().schedule(ms, context, std::move(fn));
}

// Installs a clock for the lifetime of the guard (tests).
class ScopedClock {
  public:
    explicit ScopedClock(Clock& clock) { Clock::setInstance(&clock); }
    ~ScopedClock() { Clock::setInstance(nullptr); }
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;
};

}  // namespace foundation
