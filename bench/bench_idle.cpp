// What the app costs while the agent does nothing: the whole shell signed in to
// the demo data set (the fake backend on loopback, in this process), left
// alone once its first loads are in. Over the measured span: the CPU time of the
// process as a share of one core, and its wake-ups a second (context switches
// of all its threads, the backend's included). With no broker the window wakes
// only for what it schedules itself.
//   cmake --preset bench && cmake --build --preset bench --target bench_idle
//   build/bench/bench/bench_idle
// Options: --seconds <measured span, default 60>, --settle <seconds before, default 5>.

#include <sys/resource.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTimer>
#include <cstdio>

#include "shell_world.h"

namespace {

double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Context switches of the process, voluntary or not, summed over its threads
// (those that ended too).
long long switches() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_nvcsw + usage.ru_nivcsw;
}

void wait(double seconds) {
    // The app's own event loop, blocked until something wakes it: the measure sees
    // only what the app wakes for (one timer of this bench ends the span).
    QEventLoop loop;
    QTimer::singleShot(int(seconds * 1000), &loop, &QEventLoop::quit);
    loop.exec();
}

void row(const char* what, double value, const char* unit, const char* target, bool met) {
    std::printf("%-58s %10.3f %-3s target %-10s %s\n", what, value, unit, target,
                met ? "met" : "NOT MET");
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    double seconds = 60;
    double settle = 5;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--seconds")) seconds = args[i + 1].toDouble();
        if (args[i] == QLatin1String("--settle")) settle = args[i + 1].toDouble();
    }
    ShellWorld world;
    if (!world.signInDemo(false)) {
        std::printf("idle: the demo sign-in did not reach the home window\n");
        return 1;
    }
    wait(settle);
    const double cpu0 = cpuSeconds();
    const long long wakes0 = switches();
    QElapsedTimer span;
    span.start();
    wait(seconds);
    const double elapsed = double(span.nsecsElapsed()) / 1e9;
    const double cpu = (cpuSeconds() - cpu0) / elapsed * 100.0;
    const double wakes = double(switches() - wakes0) / elapsed;
    std::printf("Signed-in window over the demo data, idle for %.0f s\n", elapsed);
    row("idle CPU of the process (share of one core)", cpu, "%", "<= 0.05", cpu <= 0.05);
    row("idle wake-ups a second (all threads)", wakes, "/s", "<= 2", wakes <= 2);
    return 0;
}
