// What the app costs while the agent does nothing: the whole shell signed in to
// the demo data set (the fake backend on loopback, in this process), left
// alone once its first loads are in. Over the measured span: the CPU time of the
// process as a share of one core, and its wake-ups a second (context switches
// of all its threads, the backend's included). With no broker the window wakes
// only for what it schedules itself.
// Beside the two figures, what woke: the threads that switched, the events the
// UI thread took by kind and receiver (a timer's owner and interval), and the
// child processes (the call engine), which getrusage(RUSAGE_SELF) leaves out.
//   cmake --preset bench && cmake --build --preset bench --target bench_idle
//   build/bench/bench/bench_idle
// Options: --seconds <measured span, default 60>, --settle <seconds before, default 5>,
// --caret (the staff chat tab shown with its search field focused, as an agent
// leaves the window in front), --no-sip-account (an agent without calls: no
// engine, no registration).

#include <cxxabi.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QFile>
#include <QHash>
#include <QLineEdit>
#include <QMap>
#include <QMetaEnum>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <typeinfo>

#include "bench_support.h"
#include "pelm/presentation/screens/home/home.h"
#include "pelm/presentation/window/main_window.h"
#include "shell_world.h"

namespace {

double cpuSeconds(int who = RUSAGE_SELF) {
    rusage usage{};
    getrusage(who, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Context switches of the process, voluntary or not, summed over its threads
// (those that ended too).
long long switches(int who = RUSAGE_SELF) {
    rusage usage{};
    getrusage(who, &usage);
    return usage.ru_nvcsw + usage.ru_nivcsw;
}

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The context switches a task's status file counts.
long long taskSwitches(const QString& taskDir) {
    long long sum = 0;
    for (const QByteArray& line : readAll(taskDir + QStringLiteral("/status")).split('\n'))
        if (line.startsWith("voluntary_ctxt_switches") ||
            line.startsWith("nonvoluntary_ctxt_switches"))
            sum += line.mid(line.indexOf(':') + 1).trimmed().toLongLong();
    return sum;
}

struct Task {
    QByteArray name;
    long long switches = 0;
};

// The threads of this process now, by id.
QHash<QString, Task> threads() {
    QHash<QString, Task> out;
    const QString base = QStringLiteral("/proc/self/task");
    for (const QString& tid : QDir(base).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString dir = base + QLatin1Char('/') + tid;
        out.insert(tid, {readAll(dir + QStringLiteral("/comm")).trimmed(), taskSwitches(dir)});
    }
    return out;
}

struct Child {
    QByteArray name;
    double cpu = 0;  // seconds, its whole life
    long long switches = 0;
};

// The running child processes, by process id (their CPU from their stat file,
// their switches summed over their threads).
QHash<QString, Child> children() {
    QHash<QString, Child> out;
    const double tick = double(sysconf(_SC_CLK_TCK));
    const QString base = QStringLiteral("/proc/self/task");
    for (const QString& tid : QDir(base).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QByteArray list =
            readAll(base + QLatin1Char('/') + tid + QStringLiteral("/children")).trimmed();
        for (const QByteArray& pid : list.split(' ')) {
            if (pid.isEmpty()) continue;
            const QString dir = QStringLiteral("/proc/") + QString::fromLatin1(pid);
            const QByteArray stat = readAll(dir + QStringLiteral("/stat"));
            const qsizetype close = stat.lastIndexOf(')');
            if (close < 0) continue;
            // After the name: state, then fields 4…; utime and stime are 14 and 15.
            const QList<QByteArray> fields = stat.mid(close + 2).split(' ');
            Child child;
            child.name = stat.mid(stat.indexOf('(') + 1, close - stat.indexOf('(') - 1);
            if (fields.size() > 12)
                child.cpu = double(fields[11].toLongLong() + fields[12].toLongLong()) / tick;
            for (const QString& t :
                 QDir(dir + QStringLiteral("/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
                child.switches += taskSwitches(dir + QStringLiteral("/task/") + t);
            out.insert(QString::fromLatin1(pid), child);
        }
    }
    return out;
}

// Counts the events the UI thread delivers, by kind and receiver; a timer's
// event names the timer's owner and interval.
class EventCounter : public QObject {
  public:
    bool eventFilter(QObject* receiver, QEvent* event) override {
        if (counting) counts[describe(receiver, event)] += 1;
        return false;
    }
    bool counting = false;
    QMap<QByteArray, int> counts;

  private:
    static QByteArray demangled(const char* name) {
        int status = 0;
        char* text = abi::__cxa_demangle(name, nullptr, nullptr, &status);
        const QByteArray out = status == 0 ? QByteArray(text) : QByteArray(name);
        std::free(text);
        return out;
    }
    static QByteArray describe(QObject* receiver, QEvent* event) {
        static const QMetaEnum kinds = QMetaEnum::fromType<QEvent::Type>();
        const char* kind = kinds.valueToKey(event->type());
        QByteArray text = kind ? QByteArray(kind) : QByteArray::number(int(event->type()));
        text += " -> ";
        text += receiver->metaObject()->className();
        // A class without its own meta-object shows its C++ type.
        const QByteArray type = demangled(typeid(*receiver).name());
        if (!type.endsWith(receiver->metaObject()->className())) text += " (" + type + ')';
        if (!receiver->objectName().isEmpty())
            text += " \"" + receiver->objectName().toUtf8() + '"';
        if (auto* timer = qobject_cast<QTimer*>(receiver))
            text += " every " + QByteArray::number(timer->interval()) + " ms";
        for (QObject* up = receiver->parent(); up; up = up->parent()) {
            text += " in ";
            text += up->metaObject()->className();
            if (!up->objectName().isEmpty()) text += " \"" + up->objectName().toUtf8() + '"';
            if (up->isWidgetType()) break;  // the nearest widget says enough
        }
        return text;
    }
};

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
    bench::offscreenByDefault();
    bench::useBuiltVoipEngine();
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
    if (args.contains(QStringLiteral("--no-sip-account")))
        world.backend.routeJson("GET", QStringLiteral("/apiv2/user/sip-account/index"), "{}");
    if (!world.signInDemo(false)) {
        std::printf("idle: the demo sign-in did not reach the home window\n");
        return 1;
    }
    const bool caret = args.contains(QStringLiteral("--caret"));
    if (caret) {
        // The staff chat tab (second on the rail), its search field focused.
        world.waitForHome()->onRailTapped(1);
        wait(2);
        QLineEdit* field = nullptr;
        for (QLineEdit* edit : world.window()->findChildren<QLineEdit*>())
            if (edit->isVisible() && !field) field = edit;
        world.window()->activateWindow();
        if (!field || !QTest::qWaitForWindowActive(world.window())) {
            std::printf("idle: no focused text field in the window in front\n");
            return 1;
        }
        field->setFocus();
    }
    EventCounter events;
    app.installEventFilter(&events);
    wait(settle);
    const QHash<QString, Task> threads0 = threads();
    const QHash<QString, Child> children0 = children();
    const double childCpu0 = cpuSeconds(RUSAGE_CHILDREN);
    const long long childWakes0 = switches(RUSAGE_CHILDREN);
    const double cpu0 = cpuSeconds();
    const long long wakes0 = switches();
    events.counting = true;
    QElapsedTimer span;
    span.start();
    wait(seconds);
    const double elapsed = double(span.nsecsElapsed()) / 1e9;
    const double cpu = (cpuSeconds() - cpu0) / elapsed * 100.0;
    const long long wakeCount = switches() - wakes0;
    events.counting = false;
    const double wakes = double(wakeCount) / elapsed;
    const QHash<QString, Task> threads1 = threads();
    const QHash<QString, Child> children1 = children();

    std::printf("Signed-in window over the demo data, idle for %.0f s%s%s\n", elapsed,
                caret ? ", the caret in a focused field" : "",
                args.contains(QStringLiteral("--no-sip-account")) ? ", no SIP account" : "");
    row("idle CPU of the process (share of one core)", cpu, "%", "<= 0.05", cpu <= 0.05);
    row("idle wake-ups a second (all threads)", wakes, "/s", "<= 2", wakes <= 2);

    // Which threads switched (a thread that began or ended in the span counts
    // from its start or up to the last look at it).
    std::printf("\nwake-ups in the span by thread (of %lld):\n", wakeCount);
    QList<std::pair<long long, QByteArray>> byThread;
    long long counted = 0;
    for (auto it = threads1.cbegin(); it != threads1.cend(); ++it) {
        const long long n = it->switches - threads0.value(it.key()).switches;
        counted += n;
        if (n > 0) byThread.append({n, it->name + " (" + it.key().toLatin1() + ")"});
    }
    std::sort(byThread.begin(), byThread.end(), std::greater<>());
    for (const auto& [n, name] : byThread) std::printf("  %6lld  %s\n", n, name.constData());
    if (wakeCount - counted > 0)
        std::printf("  %6lld  threads that ended in the span\n", wakeCount - counted);

    std::printf("\nevents the UI thread delivered in the span:\n");
    QList<std::pair<int, QByteArray>> byEvent;
    for (auto it = events.counts.cbegin(); it != events.counts.cend(); ++it)
        byEvent.append({it.value(), it.key()});
    std::sort(byEvent.begin(), byEvent.end(), std::greater<>());
    for (const auto& [n, what] : byEvent) std::printf("  %6d  %s\n", n, what.constData());

    // Child processes: those reaped in the span (RUSAGE_CHILDREN, their whole
    // lives) and those running at its end (from their start, or from the span's
    // start when they ran then already).
    double childCpu = cpuSeconds(RUSAGE_CHILDREN) - childCpu0;
    long long childWakes = switches(RUSAGE_CHILDREN) - childWakes0;
    for (auto it = children1.cbegin(); it != children1.cend(); ++it) {
        const Child before = children0.value(it.key());
        childCpu += it->cpu - before.cpu;
        childWakes += it->switches - before.switches;
    }
    QList<QByteArray> started;
    for (auto it = children1.cbegin(); it != children1.cend(); ++it)
        if (!children0.contains(it.key())) started.append(it->name + " " + it.key().toLatin1());
    std::printf(
        "\nchild processes (the call engine): CPU %.3f %% of one core, %.2f wake-ups/s;"
        " running at the start %lld, at the end %lld (new: %s)\n",
        childCpu / elapsed * 100.0, double(childWakes) / elapsed, (long long)children0.size(),
        (long long)children1.size(), started.isEmpty() ? "none" : started.join(", ").constData());
    return 0;
}
