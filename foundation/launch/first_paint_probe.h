#pragma once

// Start-up measurement, used by bench/bench_start_up: with PELM_FIRST_PAINT_PROBE
// set in the environment, the first paint of the watched window prints one line
// to standard output and ends the process:
//
//     first-paint at-ns=<monotonic clock> rss-kib=<resident memory> libs=<shared objects
//     mapped> image-plugins=<n>
//
// `at-ns` is CLOCK_MONOTONIC (in nanoseconds) right after the paint, read before the
// figures are gathered, so a launcher can time the paint itself.
//
// Header-only and on Qt Widgets alone, so the bench's bare window carries
// nothing of the app with it.

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QSet>
#include <QWidget>
#include <cstdio>
#include <ctime>

namespace foundation {

class FirstPaintProbe : public QObject {
  public:
    static bool requested() { return !qEnvironmentVariableIsEmpty("PELM_FIRST_PAINT_PROBE"); }

    // Watches `window` when the probe is requested; does nothing otherwise.
    static void watch(QWidget* window) {
        if (requested()) window->installEventFilter(new FirstPaintProbe(window));
    }

    // The figures of the running process as the probe prints them.
    static QByteArray report(qint64 atNs = 0) {
        QByteArray rss = "0";
        QFile status(QStringLiteral("/proc/self/status"));
        if (status.open(QIODevice::ReadOnly)) {
            for (const QByteArray& line : status.readAll().split('\n'))
                if (line.startsWith("VmRSS:")) rss = line.mid(6).trimmed().split(' ').value(0);
        }
        QSet<QByteArray> libs;
        int imagePlugins = 0;
        QFile maps(QStringLiteral("/proc/self/maps"));
        if (maps.open(QIODevice::ReadOnly)) {
            for (const QByteArray& line : maps.readAll().split('\n')) {
                const int slash = line.indexOf('/');
                if (slash < 0) continue;
                const QByteArray path = line.mid(slash);
                if (!path.contains(".so") || libs.contains(path)) continue;
                libs.insert(path);
                if (path.contains("/imageformats/")) ++imagePlugins;
            }
        }
        return "first-paint at-ns=" + QByteArray::number(atNs) + " rss-kib=" + rss +
               " libs=" + QByteArray::number(libs.size()) +
               " image-plugins=" + QByteArray::number(imagePlugins);
    }

    static qint64 monotonicNs() {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && !_seen) {
            _seen = true;
            // Right after this paint has been done, ahead of whatever else the program
            // queued for the turns after it.
            QCoreApplication::postEvent(this, new QEvent(QEvent::User), Qt::HighEventPriority);
        }
        return false;
    }

    void customEvent(QEvent* event) override {
        if (event->type() != QEvent::User) return;
        const QByteArray line = report(monotonicNs()) + '\n';
        std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
        std::fflush(stdout);
        QCoreApplication::exit(0);
    }

  private:
    explicit FirstPaintProbe(QObject* parent) : QObject(parent) {}
    bool _seen = false;
};

}  // namespace foundation
