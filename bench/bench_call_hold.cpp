// Far-end hold as the agent sees it: a TLS call placed through the app's SIP
// helper (the pelm-voip-engine process, kamailio, a scripted SIPp far end, in a
// private network), the in-call screen open on a root navigator; the far end
// holds the moment our key tone (an INFO) reaches it. Timed from the key: the
// helper's hold state, the screen's hold button, and the screen's next paint.
// The figures hold INFO → re-INVITE too, an upper bound of the hold's own.
// Needs root (a network namespace). Run from a Release build:
//   cmake --preset bench && cmake --build --preset bench && build/bench/bench/bench_call_hold
// Options: --rounds <default 10>.

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "bench_support.h"
#include "calling/presentation/screens/call_processing/call_processing.h"
#include "calling/presentation/screens/call_processing/call_screens.h"
#include "core/constants/global_vars.h"
#include "core/constants/navigation_keys.h"
#include "core/presentation/blocs/current_call_bloc.h"
#include "core/services/p2p/sip/sip_api.h"
#include "foundation/async/spawn.h"
#include "foundation/di/scope.h"
#include "foundation/nav/navigator.h"
#include "foundation/nav/route.h"
#include "testing/scripted_sip_peer.h"
#include "testing/sip_world.h"
#include "testing/test_ca.h"

namespace {

using S = core::CallSipState;

// Collects what the helper reports while `main` polls the fields. `clock` must be set before the
// listener is added, since the hold branch dereferences it. `states` and `heldAt` are reset for
// each round; `registered` lasts the whole run.
struct Moments : core::SIPHelperListener {
    QElapsedTimer* clock = nullptr;
    qint64 heldAt = -1;
    bool registered = false;
    QList<S> states;
    void callStateChanged(const core::SipCall&, S state) override {
        states.append(state);
        // The first hold after a reset sets the time; repeated hold reports leave it alone, so
        // they can't lengthen the figure.
        if (state == S::hold && heldAt < 0) heldAt = clock->elapsed();
    }
    void registrationStateChanged(core::SipRegisterStatus status) override {
        // Latches: a later status other than registered doesn't clear it.
        registered = registered || status == core::SipRegisterStatus::registered;
    }
};

// The first paint of a widget after `armed` is set.
class PaintWatch : public QObject {
  public:
    QElapsedTimer* clock = nullptr;
    bool armed = false;
    // Only a paint once the screen shows the hold counts (the running time repaints the
    // line every second before it).
    const qint64* after = nullptr;
    // Milliseconds on the shared clock, -1 until a paint has counted.
    qint64 paintedAt = -1;
    bool eventFilter(QObject* o, QEvent* e) override {
        // A filter runs before the widget handles the event, so this is the moment the paint
        // begins, not when it is done.
        if (armed && paintedAt < 0 && e->type() == QEvent::Paint && after && *after >= 0)
            paintedAt = clock->elapsed();
        return QObject::eventFilter(o, e);
    }
};

// Takes a copy because it sorts, which leaves the caller's round order intact. An even count gives
// the upper middle value: 10, 20, 30, 40 gives 30. An empty list gives -1, which no real delay can
// be.
double median(std::vector<double> v) {
    if (v.empty()) return -1;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double worst(const std::vector<double>& v) {
    return v.empty() ? -1 : *std::max_element(v.begin(), v.end());
}

}  // namespace

int main(int argc, char** argv) {
    bench::useBuiltVoipEngine();
    QString why;
    // Comes before QApplication and the switchboard: on Linux, threads and processes started later
    // inherit the network namespace of the thread that starts them.
    if (!testing::enterPrivateNetwork(&why)) {
        std::fprintf(stderr, "bench_call_hold: %s\n", qPrintable(why));
        return 1;
    }
    bench::offscreenByDefault();
    QApplication app(argc, argv);
    int rounds = 10;
    // A value that isn't a number reads as 0 and is raised to 1, so at least one round is tried.
    for (int i = 1; i + 1 < argc; ++i)
        if (QByteArray(argv[i]) == "--rounds") rounds = std::max(1, atoi(argv[i + 1]));
    if (const QString missing = testing::SipWorld::missingTools(); !missing.isEmpty()) {
        std::fprintf(stderr, "bench_call_hold: %s\n", qPrintable(missing));
        return 1;
    }
    testing::TestCa::trust();
    testing::SipWorld world;
    if (!world.start()) {
        std::fprintf(stderr, "bench_call_hold: the switchboard did not start\n");
        return 1;
    }

    QWidget host;
    host.resize(480, 800);
    foundation::Scope::attach(&host).provide(foundation::Provider::of<core::CurrentCallBloc>(
        [](QWidget*) { return std::make_unique<core::CurrentCallBloc>(); }));
    auto* nav = new foundation::Navigator(&host);
    nav->resize(host.size());
    // A blank bottom route for the call screen to open over. `screen()` finds no CallProcessing in
    // it, which is how a round can tell that the call screen has closed.
    nav->push(new foundation::PageRoute(new QWidget));
    core::NavigationKeys::navState().attach(nav);
    host.show();

    // The hooks capture `host` by reference and `nav` by pointer, so both must outlive any call
    // the api makes to them.
    core::SipCallHooks hooks;
    hooks.currentCall = [&host] {
        return foundation::Scope::of(&host).findOrBuild<core::CurrentCallBloc>();
    };
    hooks.rootCanPop = [nav] { return nav->canPop(); };
    hooks.rootPop = [nav] { nav->pop(); };
    hooks.openCallScreen = [nav](const core::SipCall& call) {
        calling::CallScreens::openSipCall(nav, call);
    };
    core::SipApi& api = core::SipApi::instance();
    api.setHooks(hooks);
    core::SipAccount account;
    account.sipServer = QStringLiteral("127.0.0.1");
    account.sipPort = world.port();
    account.username = account.authUsername = world.agentUser();
    account.password = world.agentPassword();
    account.protocol = QStringLiteral("tls");

    // One clock serves the listener, the button handler and the paint watch. It is never
    // restarted, so their times can be subtracted from one another.
    QElapsedTimer clock;
    clock.start();
    Moments moments;
    moments.clock = &clock;
    foundation::spawn(api.initWith(account));
    // Both waits below share these 8 seconds: an engine that takes 3 leaves 5 for the
    // registration. `qWait` keeps the event loop running meanwhile.
    QDeadlineTimer ready(8000);
    while (!api.helper() && !ready.hasExpired()) QTest::qWait(5);
    if (!api.helper()) {
        std::fprintf(stderr, "bench_call_hold: the engine did not start\n");
        return 1;
    }
    api.helper()->addSIPHelperListener(&moments);
    while (!moments.registered && !ready.hasExpired()) QTest::qWait(5);
    if (!moments.registered) {
        std::fprintf(stderr, "bench_call_hold: no registration\n");
        return 1;
    }
    // Looks the screen up afresh at every poll, as it comes and goes with the call. It may be the
    // route's page itself or a descendant of it; null means no call screen is on top.
    const auto screen = [nav]() -> calling::CallProcessing* {
        auto* page = qobject_cast<foundation::PageRoute*>(nav->currentRoute());
        if (!page || !page->page()) return nullptr;
        if (auto* s = qobject_cast<calling::CallProcessing*>(page->page())) return s;
        return page->page()->findChild<calling::CallProcessing*>();
    };

    QTemporaryDir scripts;
    std::vector<double> toHelper, toButton, toPaint;
    const QString media = QStringLiteral("m=audio 40000 RTP/AVP 0");
    for (int round = 0; round < rounds; ++round) {
        const QString dir = scripts.path() + QStringLiteral("/round-%1").arg(round);
        QDir().mkpath(dir);
        testing::ScriptedSipPeer far(dir);
        // The far end must be up before the call is placed. Its script answers, waits for the INFO
        // that our key sends, then re-invites with `a=sendonly`, the SDP direction that signals
        // hold.
        if (!far.start(testing::calleeScenario(
                {QStringLiteral("answer:") + media, QStringLiteral("info"),
                 QStringLiteral("reinvite:") + media + QStringLiteral("\na=sendonly")}))) {
            std::fprintf(stderr, "round %d: sipp did not start\n", round);
            continue;
        }
        // Cleared before dialling, or the `accepted` of the round before would satisfy the wait
        // below at once.
        moments.states.clear();
        moments.heldAt = -1;
        foundation::spawn(api.helper()->call(QStringLiteral("9001")));
        QDeadlineTimer deadline(6000);
        // The accepted state and the screen can arrive in either order, so the loop waits for
        // both, 6 seconds at most.
        while (!deadline.hasExpired() && !(screen() && moments.states.contains(S::accepted)))
            QTest::qWait(2);
        calling::CallProcessing* shown = screen();
        if (!shown || !moments.states.contains(S::accepted)) {
            std::fprintf(stderr, "round %d: no call\n", round);
            continue;
        }
        // This pause ends before `keyed` is read, so it is in none of the figures.
        QTest::qWait(300);
        qint64 checkedAt = -1;
        // `toggled` fires for switching off as well, so `on` is checked, and the first switch to
        // held is the one kept.
        QObject::connect(shown->holdButton(), &QPushButton::toggled, shown, [&](bool on) {
            if (on && checkedAt < 0) checkedAt = clock.elapsed();
        });
        PaintWatch paint;
        paint.clock = &clock;
        paint.after = &checkedAt;
        shown->statusLabel()->installEventFilter(&paint);
        // Read before the key is sent, so the figures include the sending itself.
        const qint64 keyed = clock.elapsed();
        paint.armed = true;
        api.helper()->sendDtmf(QStringLiteral("1"));
        QDeadlineTimer held(3000);
        // Runs until the button has switched and a paint has followed. With `checkedAt` at 5042
        // and `paintedAt` still -1 it goes on; a paint at 5050 ends it.
        while (!held.hasExpired() && (checkedAt < 0 || paint.paintedAt < checkedAt))
            QTest::qWait(1);
        // With `keyed` at 5000, the helper at 5040, the button at 5042 and the paint at 5050, the
        // round adds 40, 42 and 50.
        if (moments.heldAt >= 0 && checkedAt >= 0) {
            toHelper.push_back(double(moments.heldAt - keyed));
            toButton.push_back(double(checkedAt - keyed));
            // If the wait ran out before a paint, the round still counts in the other two lists,
            // so `toPaint` can be shorter than they are.
            if (paint.paintedAt >= checkedAt) toPaint.push_back(double(paint.paintedAt - keyed));
        } else {
            std::fprintf(stderr, "round %d: no hold seen\n", round);
        }
        shown->statusLabel()->removeEventFilter(&paint);
        QCoro::waitFor(api.helper()->hangUp());
        // The old screen has to be gone before the next round, whose `screen()` would otherwise
        // find it and take it for the new call's.
        QDeadlineTimer closed(3000);
        while (!closed.hasExpired() && screen()) QTest::qWait(2);
        far.finished(3000);
        core::GlobalVars::reset();
    }
    std::printf("far-end hold on the in-call screen, %d rounds (TLS engine, kamailio, SIPp)\n",
                rounds);
    // A figure of -1 here or below means that no round gave a value.
    std::printf("key -> INFO -> re-INVITE -> helper's hold state: %.0f ms median, %.0f worst\n",
                median(toHelper), worst(toHelper));
    std::printf("key -> ... -> the screen's hold button: %.0f ms median, %.0f worst\n",
                median(toButton), worst(toButton));
    std::printf(
        "key -> ... -> the screen's status line painted: %.0f ms median, %.0f worst "
        "(target <= 200 ms)\n",
        median(toPaint), worst(toPaint));
    // `moments` is a local, so it is taken off the helper while that still exists, before
    // `dispose`.
    api.helper()->removeSIPHelperListener(&moments);
    QCoro::waitFor(api.dispose());
    core::NavigationKeys::navState().detach();
    // Success means at least one paint was timed; a median above the 200 ms target doesn't change
    // the exit code.
    return toPaint.empty() ? 1 : 0;
}
