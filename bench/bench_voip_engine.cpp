// The VoIP engine of TLS accounts at its own socket, against kamailio (TLS,
// digest authentication) and a scripted far end (SIPp) in a private network:
// TLS set-up (register → registered: connection, handshake, challenge and
// answer), call set-up (startAudioCall → call_connected), and far-end hold
// (the far end's re-INVITE → on_hold_state). Needs root (a network namespace).
// Run from a Release build:
//   cmake --preset bench && cmake --build --preset bench && build/bench/bench/bench_voip_engine
// Options: --rounds <default 10>.

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QUdpSocket>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "bench_figures.h"
#include "core/services/p2p/sip/voip_engine_process.h"
#include "testing/scripted_sip_peer.h"
#include "testing/sip_world.h"
#include "testing/test_ca.h"

using namespace core;

namespace {

QCoro::Task<> invokeInto(QPointer<VoipEngineProcess> engine, QString method, QJsonValue args,
                         QString* error) {
    try {
        if (engine) co_await engine->invoke(method, args);
    } catch (const std::exception& e) {
        *error = QString::fromUtf8(e.what());
    }
}

// The engine over its socket, with the moment of each report.
struct Engine {
    Engine() {
        QObject::connect(&process, &VoipChannel::report, &process,
                         [this](const QString& name, const QJsonValue&) {
                             reports.push_back({clock.elapsed(), name});
                         });
        clock.start();
        process.open();
    }
    ~Engine() { process.close(); }
    bool call(const QString& method, const QJsonValue& args = {}) {
        QString error;
        QCoro::waitFor(invokeInto(&process, method, args, &error));
        return error.isEmpty();
    }
    // The moment of the first report `name` after `afterMs` (-1 on time-out).
    qint64 wait(const QString& name, qint64 afterMs, int timeoutMs) {
        QDeadlineTimer deadline(timeoutMs);
        for (;;) {
            for (const auto& r : reports)
                if (r.second == name && r.first >= afterMs) return r.first;
            if (deadline.hasExpired()) return -1;
            QTest::qWait(1);
        }
    }
    VoipEngineProcess process;
    std::vector<std::pair<qint64, QString>> reports;
    QElapsedTimer clock;
};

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
    if (!testing::enterPrivateNetwork(&why)) {
        std::fprintf(stderr, "bench_voip_engine: %s\n", qPrintable(why));
        return 1;
    }
    QCoreApplication app(argc, argv);
    int rounds = 10;
    for (int i = 1; i + 1 < argc; ++i)
        if (QByteArray(argv[i]) == "--rounds") rounds = std::max(1, atoi(argv[i + 1]));
    if (const QString missing = testing::SipWorld::missingTools(); !missing.isEmpty()) {
        std::fprintf(stderr, "bench_voip_engine: %s\n", qPrintable(missing));
        return 1;
    }
    testing::TestCa::trust();
    qputenv("PELM_VOIP_TONE_HZ", "1000");
    testing::SipWorld world;
    if (!world.start()) {
        std::fprintf(stderr, "bench_voip_engine: the switchboard did not start\n");
        return 1;
    }
    QUdpSocket media;  // the far end's media port: takes the engine's RTP
    media.bind(QHostAddress::LocalHost, 40000);
    QTemporaryDir scripts;
    const QJsonArray account{QStringLiteral("127.0.0.1:%1").arg(world.port()),
                             QString(),
                             world.agentUser(),
                             world.agentPassword(),
                             world.agentUser(),
                             world.agentUser(),
                             QStringLiteral("600")};
    std::vector<double> tls, callSetUp, hold;
    for (int round = 0; round < rounds; ++round) {
        Engine engine;
        engine.call(QStringLiteral("setConfigs"),
                    QJsonObject{{QStringLiteral("DtmfMode"), QStringLiteral("info")}});
        const qint64 asked = engine.clock.elapsed();
        engine.call(QStringLiteral("register"), account);
        const qint64 registered = engine.wait(QStringLiteral("registered"), asked, 5000);
        if (registered < 0) {
            std::fprintf(stderr, "round %d: no registration\n", round);
            continue;
        }
        tls.push_back(double(registered - asked));

        const QString dir = scripts.path() + QStringLiteral("/round-%1").arg(round);
        QDir().mkpath(dir);
        testing::ScriptedSipPeer far(dir);
        if (!far.start(testing::calleeScenario(
                {QStringLiteral("answer:m=audio 40000 RTP/AVP 0"), QStringLiteral("info"),
                 QStringLiteral("reinvite:m=audio 40000 RTP/AVP 0\na=sendonly")}))) {
            std::fprintf(stderr, "round %d: sipp did not start\n", round);
            continue;
        }
        const qint64 dialled = engine.clock.elapsed();
        engine.call(QStringLiteral("startAudioCall"), QStringLiteral("9001"));
        const qint64 connected = engine.wait(QStringLiteral("call_connected"), dialled, 5000);
        if (connected < 0) {
            std::fprintf(stderr, "round %d: no call\n", round);
            continue;
        }
        callSetUp.push_back(double(connected - dialled));
        QTest::qWait(200);
        // The far end holds as soon as our key (an INFO) reaches it: the figure
        // is key → INFO → re-INVITE → report, an upper bound of the hold's own.
        const qint64 keyed = engine.clock.elapsed();
        engine.call(QStringLiteral("sendDtmf"), QStringLiteral("1"));
        const qint64 held = engine.wait(QStringLiteral("on_hold_state"), keyed, 3000);
        if (held >= 0) hold.push_back(double(held - keyed));
        engine.call(QStringLiteral("endCall"));
        far.finished(3000);
    }
    std::printf("pelm-voip-engine against kamailio and SIPp, %d rounds (%s)\n", rounds,
                qPrintable(VoipEngineProcess::enginePath()));
    std::printf(
        "TLS set-up, register -> registered: %.0f ms median, %.0f worst (target <= 300 ms)\n",
        median(tls), worst(tls));
    std::printf("call set-up, startAudioCall -> call_connected: %.0f ms median, %.0f worst\n",
                median(callSetUp), worst(callSetUp));
    std::printf(
        "far-end hold -> on_hold_state at the engine's socket: %.0f ms median, %.0f worst "
        "(target <= 200 ms with the screen)\n",
        median(hold), worst(hold));
    return tls.empty() || hold.empty() ? 1 : 0;
}
