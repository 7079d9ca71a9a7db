#pragma once

#include <QDateTime>
#include <QElapsedTimer>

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
    void advance(qint64 ms) {
        _now = _now.addMSecs(ms);
        _monotonic += ms;
    }

  private:
    QDateTime _now;
    qint64 _monotonic = 0;
};

// Installs a clock for the lifetime of the guard (tests).
class ScopedClock {
  public:
    explicit ScopedClock(Clock& clock) { Clock::setInstance(&clock); }
    ~ScopedClock() { Clock::setInstance(nullptr); }
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;
};

}  // namespace foundation
