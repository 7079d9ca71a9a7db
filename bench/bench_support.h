#pragma once

// What the list benchmarks share: their figures' arithmetic and printing, and a data
// folder with the demo agent signed in.

#include <malloc.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QPointer>
#include <QScrollBar>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "auth/data/local/auth_hive_service_imp.h"
#include "auth/data/repositories/auth_repository_imp.h"
#include "auth/presentation/blocs/authentication/authentication_bloc.h"
#include "bench_figures.h"
#include "core/core_providers.h"
#include "foundation/di/locator.h"
#include "foundation/di/scope.h"
#include "foundation/json/codec.h"
#include "foundation/net/http_client.h"
#include "foundation/store/key_value_box.h"
#include "foundation/store/memory_secure_store.h"
#include "foundation/store/persisted_state_store.h"
#include "testing/fake_backend.h"

namespace bench {

// One figure against its target.
inline void row(const char* what, double value, const char* unit, const char* target, bool met,
                int width = 62, int decimals = 2) {
    std::printf("%-*s %10.*f %-3s target %-8s %s\n", width, what, decimals, value, unit, target,
                met ? "met" : "NOT MET");
}

// Longest gap between ticks of a 1 ms timer from `start` until `done` holds (a minute
// at most), then `settleMs` more; `finished` tells whether `done` held.
inline double longestStall(const std::function<void()>& start, const std::function<bool()>& done,
                           int settleMs, bool* finished = nullptr) {
    QElapsedTimer clock;
    qint64 last = 0, longest = 0;
    QTimer ticker;
    ticker.setInterval(1);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        longest = std::max(longest, now - last);
        last = now;
    });
    clock.start();
    ticker.start();
    start();
    QElapsedTimer limit;
    limit.start();
    while (!done() && limit.elapsed() < 60000) QCoreApplication::processEvents();
    if (finished) *finished = done();
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < settleMs) QCoreApplication::processEvents();
    longest = std::max(longest, clock.nsecsElapsed() - last);
    return double(longest) / 1e6;
}

// When a scroll bar's range last changed, on `clock`: made where the layout starts (the
// first screen), settled() waits until the range has stopped changing (`quietMs` without a
// change; 20 s at most) and gives the time of its last change: the end of a batched
// layout itself, not the wait that sees it ended.
class RangeWatch {
  public:
    RangeWatch(QScrollBar* bar, const QElapsedTimer& clock) : _clock(clock) {
        _last = clock.nsecsElapsed();
        _watch = QObject::connect(bar, &QAbstractSlider::rangeChanged,
                                  [this] { _last = _clock.nsecsElapsed(); });
    }
    ~RangeWatch() { QObject::disconnect(_watch); }
    RangeWatch(const RangeWatch&) = delete;
    RangeWatch& operator=(const RangeWatch&) = delete;

    double settled(int quietMs = 400) {
        QTimer wake;  // wakes the wait while nothing else happens
        wake.start(5);
        QElapsedTimer limit;
        limit.start();
        while (limit.elapsed() < 20000 && _clock.nsecsElapsed() - _last < qint64(quietMs) * 1000000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        return double(_last) / 1e6;
    }

  private:
    const QElapsedTimer& _clock;
    qint64 _last = 0;
    QMetaObject::Connection _watch;
};

// Counts the paints of `widget` (a list's viewport) that `counts` accepts (all when not
// given): waitForFrame() runs the event loop until one more has ended, so a figure taken
// then is the frame on screen as the app's own event loop makes it. With Reach::tree a
// paint of any widget inside `widget` counts as well: a page whose children move (a
// scroll area's content, a pager's pages) repaints them, not itself.
class PaintWatch : public QObject {
  public:
    enum class Reach { widget, tree };
    explicit PaintWatch(QWidget* widget, std::function<bool()> counts = {},
                        Reach reach = Reach::widget)
        : _counts(std::move(counts)) {
        if (reach == Reach::tree) {
            _tree = widget;
            _wholeTree = true;
            QCoreApplication::instance()->installEventFilter(this);
        } else {
            widget->installEventFilter(this);
        }
    }
    int paints() const { return _paints; }
    // False when none came within 10 s.
    bool waitForFrame() {
        const int before = _paints;
        QTimer wake;  // wakes the wait while nothing else happens
        wake.start(5);
        QElapsedTimer limit;
        limit.start();
        while (_paints == before && limit.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        return _paints != before;
    }

  protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::Paint) return false;
        if (_wholeTree) {
            auto* w = qobject_cast<QWidget*>(o);
            if (!w || !_tree || (w != _tree && !_tree->isAncestorOf(w))) return false;
        }
        if (!_counts || _counts()) ++_paints;
        return false;
    }

  private:
    QPointer<QWidget> _tree;  // the widget whose whole tree is watched
    bool _wholeTree = false;
    std::function<bool()> _counts;
    int _paints = 0;
};

// The fake backend answering from a thread of its own: what is measured is the app's
// work on the user-interface thread, not the writing of the answers. `stop()` ends it
// (the destructor does, if not done before).
class ServedBackend {
  public:
    ServedBackend() {
        _thread.start();
        _inThread.moveToThread(&_thread);
        QMetaObject::invokeMethod(
            &_inThread, [this] { _served = std::make_unique<testing::FakeBackend>(); },
            Qt::BlockingQueuedConnection);
    }
    ~ServedBackend() { stop(); }
    ServedBackend(const ServedBackend&) = delete;
    ServedBackend& operator=(const ServedBackend&) = delete;

    testing::FakeBackend& backend() { return *_served; }
    void stop() {
        if (!_thread.isRunning()) return;
        QMetaObject::invokeMethod(
            &_inThread, [this] { _served.reset(); }, Qt::BlockingQueuedConnection);
        _thread.quit();
        _thread.wait();
    }

  private:
    QThread _thread;
    QObject _inThread;
    std::unique_ptr<testing::FakeBackend> _served;
};

// The process's resident memory in MiB once the allocator has given back the free memory
// it keeps (what a bench freed, its own test data among it, is not the app's memory).
inline double residentMb() {
    malloc_trim(0);
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    const QList<QByteArray> parts = f.readAll().split(' ');
    return parts.size() > 1 ? parts[1].toDouble() * 4096.0 / (1024 * 1024) : 0;
}

// The memory the allocator has handed out and not had back, in MiB.
inline double heapInUseMb() { return double(mallinfo2().uordblks) / (1024.0 * 1024.0); }

// The value after `name` on the command line, else `fallback`.
inline int intOption(const QStringList& args, const char* name, int fallback) {
    for (int i = 1; i + 1 < args.size(); ++i)
        if (args[i] == QLatin1String(name)) return args[i + 1].toInt();
    return fallback;
}

// Every bench calls this before its QApplication: the offscreen platform unless another is
// asked for (QT_QPA_PLATFORM), so a bench run without a display measures instead of aborting.
inline void offscreenByDefault() {
    if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
}

// A data folder of its own with the stores reset, the shared HTTP client registered and
// the demo agent's sign-in stored, as a signed-in start finds them.
struct SignedInStorage {
    QTemporaryDir dir;
    SignedInStorage() {
        qputenv("PELM_DATA_DIR", dir.path().toUtf8());
        foundation::PersistedStateStore::resetForTests();
        foundation::KeyValueBox::resetForTests();
        foundation::Locator::instance().registerSingleton<foundation::net::HttpClient>(
            std::make_shared<foundation::net::HttpClient>());
        const QByteArray login = testing::FakeBackend::fixture(QStringLiteral("auth/login.json"));
        foundation::PersistedStateStore::instance().write(
            "AuthenticationBloc",
            foundation::json::parse(std::string("{\"information\":") + login.toStdString() + "}"));
    }
};

// A scope on `host` with the core holders and the sign-in holder over the stored entry;
// the benchmark adds its feature's providers.
inline foundation::Scope& provideSignedIn(QWidget* host) {
    auto& scope = foundation::Scope::attach(host);
    scope.provide(core::coreRepositoryProviders());
    scope.provide(core::coreBlocProviders());
    static auto secure = std::make_shared<foundation::MemorySecureStore>();
    static auth::AuthHiveServiceImp local(*secure);
    static auth::AuthRepositoryImp repository(
        local, foundation::Locator::instance().get<foundation::net::HttpClient>());
    scope.provide(foundation::Provider::of<auth::AuthenticationBloc>(
        [](QWidget*) { return std::make_unique<auth::AuthenticationBloc>(repository); }));
    return scope;
}

}  // namespace bench
