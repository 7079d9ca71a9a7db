#pragma once

#include <QObject>
#include <QTimer>

namespace foundation {

// A count-up stop-watch: counts the time it has run since start(), reads it at any
// moment (elapsedMs) and announces it every `tickMs` while running. Reads the
// process-wide Clock, so tests move it with a FakeClock. Once disposed it stays
// stopped; dispose() on a disposed watch does nothing and says so.
class StopWatch : public QObject {
    Q_OBJECT

  public:
    explicit StopWatch(QObject* parent = nullptr, int tickMs = 1000);

    void start();  // from where it stopped; nothing when running or disposed
    void stop();   // keeps the elapsed time
    void reset();  // back to zero, keeps running or stopped as it was
    // Stops for good. Returns false when it was disposed already.
    bool dispose();

    bool isRunning() const { return _running; }
    bool isDisposed() const { return _disposed; }
    qint64 elapsedMs() const;
    qint64 elapsedSeconds() const { return elapsedMs() / 1000; }

  Q_SIGNALS:
    void ticked(qint64 elapsedMs);

  private:
    QTimer _ticker;
    qint64 _accumulated = 0;
    qint64 _startedAt = 0;
    bool _running = false;
    bool _disposed = false;
};

}  // namespace foundation
