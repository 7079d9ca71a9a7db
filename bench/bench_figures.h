#pragma once

// The arithmetic and printing the benchmarks share (no app module needed).

#include <QByteArray>
#include <QEventLoop>
#include <QImage>
#include <QString>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace bench {

// A benchmark that starts the VoIP engine runs the one this build made, unless
// PELM_VOIP_ENGINE names another (the app looks only beside itself).
inline void useBuiltVoipEngine() {
#ifdef PELM_BUILT_VOIP_ENGINE
    if (qEnvironmentVariableIsEmpty("PELM_VOIP_ENGINE"))
        qputenv("PELM_VOIP_ENGINE", PELM_BUILT_VOIP_ENGINE);
#endif
}

// Waits in a running event loop, as the app does (QTest::qWaitFor sleeps 10 ms
// between its turns, which a web engine's chain of tasks pays at every hop),
// checking `done` every millisecond; false when `timeoutMs` passed first.
template <class Done>
bool waitInLoop(Done done, int timeoutMs) {
    if (done()) return true;
    QEventLoop loop;
    QTimer poll;
    poll.setTimerType(Qt::PreciseTimer);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done()) loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    poll.start(1);
    loop.exec();
    return done();
}

// The sample at quantile `p` (0 to 1, nearest rank); 0 without samples.
inline double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, std::size_t(p * double(v.size() - 1) + 0.5))];
}

// The CPU time the calling thread has used, in ms: on a loaded machine a frame's wall time
// includes the time it waited for a core, this does not.
inline double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// The UI thread's own CPU time per frame (95th percentile and worst), beside the wall figures.
inline void cpuRow(const std::vector<double>& cpu) {
    const double worst = cpu.empty() ? 0 : *std::max_element(cpu.begin(), cpu.end());
    std::printf(
        "  UI thread's CPU time a frame (waits for a core left out): p95 %.2f ms, worst "
        "%.2f ms\n",
        percentile(cpu, 0.95), worst);
}

// With PELM_BENCH_GRAB naming a folder, `frame` is saved there as <name>-<index>.png (the
// same frames before and after a change of the painters can be compared).
inline void grabFrame(const QImage& frame, const char* name, int index) {
    const QByteArray folder = qgetenv("PELM_BENCH_GRAB");
    if (folder.isEmpty()) return;
    frame.save(QString::fromLocal8Bit(folder) + QLatin1Char('/') + QString::fromUtf8(name) +
               QLatin1Char('-') + QString::number(index) + QStringLiteral(".png"));
}

}  // namespace bench
