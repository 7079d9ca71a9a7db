#pragma once

// Start-up measurement, used by bench/bench_start_up: with PELM_FIRST_PAINT_PROBE
// set in the environment, the first paint of the watched window prints one line
// to standard output and ends the process:
//
//     first-paint rss-kib=<resident memory> libs=<shared objects mapped> image-plugins=<n>
//
// Header-only and on Qt Widgets alone, so the bench's bare window carries
// nothing of the app with it.

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QSet>
#include <QTimer>
#include <QWidget>
#include <cstdio>

namespace foundation {

class FirstPaintProbe : public QObject {
  public:
    static bool requested() { return !qEnvironmentVariableIsEmpty("PELM_FIRST_PAINT_PROBE"); }

    // Watches `window` when the probe is requested; does nothing otherwise.
    static void watch(QWidget* window) {
        if (requested()) window->installEventFilter(new FirstPaintProbe(window));
    }

    // The figures of the running process as the probe prints them.
    static QByteArray report() {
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
        return "first-paint rss-kib=" + rss + " libs=" + QByteArray::number(libs.size()) +
               " image-plugins=" + QByteArray::number(imagePlugins);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !_seen) {
            _seen = true;
            // Right after this paint has been done.
            QTimer::singleShot(0, watched, [] {
                const QByteArray line = report() + '\n';
                std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
                std::fflush(stdout);
                QCoreApplication::exit(0);
            });
        }
        return false;
    }

  private:
    explicit FirstPaintProbe(QObject* parent) : QObject(parent) {}
    bool _seen = false;
};

}  // namespace foundation
