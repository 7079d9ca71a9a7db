// Calls over SIP/WebSocket with WebRTC media, optimised build: the app's user
// agent (the web-calls module's hidden page) registers with kamailio over wss in
// a private network namespace and calls an auto-answering baresip peer through
// rtpengine. Prints the call set-up time (call to confirmed, median), where it
// goes (the page's reports on the way: its peer connection, the INVITE sent, the
// first answer, the 200, the ACK), and the memory of this process and its web
// engine processes (PSS) before the page, with the page loaded, and with a call
// up. Incoming calls, on both engines, are bench_incoming_calls.
//   cmake --preset bench && cmake --build --preset bench --target bench_web_calls
//   build/bench/bench/bench_web_calls [--calls N]   (as root: it makes its own network)
// Target: set-up <= 300 ms (median); memory is printed, with no target.

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

#include "bench_figures.h"
#include "core/services/p2p/webRTC/sip_webrtc_page.h"
#include "core/services/p2p/webRTC/sip_webrtc_ua.h"
#include "foundation/async/spawn.h"
#include "testing/sip_wss_world.h"
#include "testing/test_ca.h"
#include "web_call_bench.h"

#if defined(__SANITIZE_ADDRESS__)
// The web engine's own code frees some objects through a base without a virtual
// destructor; that is not ours to mend, and every other check stays on.
extern "C" const char* __asan_default_options() { return "new_delete_type_mismatch=0"; }
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libQt6WebEngineCore.so\nleak:libfontconfig.so\n";
}
#endif

namespace {

using namespace core;

class CallStates : public SipWebRTCUAListener {
  public:
    void callStateChanged(SipWebRTCCall* call, WebRtcCallState state) override {
        last = call;
        states.push_back(state);
        if (clock && !at.count(state)) at[state] = clock->elapsed();
    }
    bool saw(WebRtcCallState state) const {
        return std::find(states.begin(), states.end(), state) != states.end();
    }
    QPointer<SipWebRTCCall> last;
    std::vector<WebRtcCallState> states;
    // When each state was first reported in this call, on the call's clock.
    const QElapsedTimer* clock = nullptr;
    std::map<WebRtcCallState, qint64> at;
};

qint64 median(std::vector<qint64> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : v[v.size() / 2];
}

double mib(qint64 kb) { return double(kb) / 1024.0; }

}  // namespace

int main(int argc, char* argv[]) {
    QTemporaryDir toneDir;
    if (!bench::prepareWebCallProcess(toneDir)) return 0;
    QApplication app(argc, argv);
    int calls = 5;
    const QStringList args = QApplication::arguments();
    if (const qsizetype i = args.indexOf(QStringLiteral("--calls")); i >= 0 && i + 1 < args.size())
        calls = std::max(1, args[i + 1].toInt());

    if (const QString missing = testing::SipWssWorld::missingTools(); !missing.isEmpty()) {
        std::printf("skipped: %s\n", qPrintable(missing));
        return 0;
    }
    testing::TestCa::trust();
    testing::SipWssWorld world;
    if (!world.start()) {
        std::fprintf(stderr, "the world did not start\n");
        return 1;
    }
    testing::SipPeer* bob = world.addPeer({QStringLiteral("bob"), {}, 440, true});
    if (!bob) return 1;
    const qint64 pid = QCoreApplication::applicationPid();
    const qint64 beforePage = testing::processTreePssKb(pid);

    SipWebRTCUA ua;
    CallStates heard;
    ua.addListener(&heard);
    SipWebRTCSettings settings;
    settings.webSocketUrl = world.wsUrl();
    settings.uri = QStringLiteral("sip:%1@127.0.0.1").arg(world.agentUser());
    settings.authorizationUser = world.agentUser();
    settings.password = world.agentPassword();
    foundation::spawn(ua.start(settings));
    if (!bench::waitInLoop([&] { return ua.isRegistered(); }, 15000)) {
        std::fprintf(stderr, "the user agent did not register\n");
        return 1;
    }
    QTest::qWait(500);
    const qint64 pageLoaded = testing::processTreePssKb(pid);

    std::vector<qint64> setUps;
    // The stages of a set-up as the page reports them: the offer on its way
    // (connecting), the first answer (progress), the 200 (accepted), confirmed.
    const std::vector<std::pair<WebRtcCallState, const char*>> stages{
        {WebRtcCallState::connecting, "offer under way"},
        {WebRtcCallState::progress, "first answer"},
        {WebRtcCallState::accepted, "200 OK"},
        {WebRtcCallState::confirmed, "confirmed"}};
    std::map<WebRtcCallState, std::vector<qint64>> stageTimes;
    qint64 inCall = 0;
    for (int i = 0; i < calls; ++i) {
        heard.states.clear();
        heard.at.clear();
        QElapsedTimer clock;
        clock.start();
        heard.clock = &clock;
        if (!ua.call(QStringLiteral("sip:bob@127.0.0.1"))) return 1;
        if (!bench::waitInLoop([&] { return heard.saw(WebRtcCallState::confirmed); }, 8000)) {
            std::fprintf(stderr, "call %d was not confirmed\n", i + 1);
            return 1;
        }
        setUps.push_back(clock.elapsed());
        for (const auto& [state, name] : stages)
            if (heard.at.count(state)) stageTimes[state].push_back(heard.at[state]);
        QTest::qWait(1500);  // media flowing both ways
        inCall = std::max(inCall, testing::processTreePssKb(pid));
        if (heard.last) heard.last->hangup();
        if (!bench::waitInLoop([&] { return heard.saw(WebRtcCallState::ended); }, 4000)) {
            std::fprintf(stderr, "call %d did not end\n", i + 1);
            return 1;
        }
        QTest::qWait(300);
    }
    std::sort(setUps.begin(), setUps.end());
    std::printf("Calls over wss on loopback, %d calls (optimised build)\n", calls);
    std::printf(
        "call set-up (call to confirmed): median %lld ms, worst %lld ms (target <= 300 ms)\n",
        setUps[setUps.size() / 2], setUps.back());
    std::printf("  where it goes, median from the call:");
    for (const auto& [state, name] : stages)
        std::printf(" %s %lld ms;", name, median(stageTimes[state]));
    std::printf("\n");
    std::printf("memory, PSS of this process and its web engine processes:\n");
    std::printf("  before the page        %7.1f MiB\n", mib(beforePage));
    std::printf("  page loaded, idle      %7.1f MiB\n", mib(pageLoaded));
    std::printf("  with a call up         %7.1f MiB (no target)\n", mib(inCall));
    ua.removeListener(&heard);
    ua.stop();
    QTest::qWait(300);
    world.stop();
    return 0;
}
