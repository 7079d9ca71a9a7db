// The calling tab's first screen over a large cached call log (the first frame the event
// loop paints with the cached calls), the user-interface thread's longest stall while the
// rest of the log lands, and how soon the in-call screen paints once the engine reports a
// call. Run from a Release build:
//   cmake --preset bench && cmake --build --preset bench && build/bench/bench/bench_calling
// Options: --rows <cached calls, default 5000>, --rounds <default 5>.

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <boost/json.hpp>
#include <cstdio>
#include <vector>

#include "bench_support.h"
#include "calling/data/repositories/calling_repository_imp.h"
#include "calling/presentation/blocs/my_calls_bloc.h"
#include "calling/presentation/screens/call_processing/call_processing.h"
#include "calling/presentation/screens/calling/my_calls_list.h"
#include "calling/presentation/widgets/lists/call_log_rows.h"
#include "foundation/json/codec.h"
#include "foundation/store/persisted_state_store.h"

using namespace calling;

namespace {

// Waits for the first paint of `w` after it is shown.
class FirstPaint : public QObject {
  public:
    explicit FirstPaint(QWidget* w) { w->installEventFilter(this); }
    bool painted = false;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) painted = true;
        return false;
    }
};

void storeLog(int rows) {
    boost::json::array calls;
    for (int i = 0; i < rows; ++i) {
        MyCall c;
        c.callDate = 1798761600 - qint64(i) * 600;
        c.callerInfo = {QStringLiteral("09%1").arg(81230000 + i), QStringLiteral("Nguyễn Văn An")};
        c.receiverInfo = {QStringLiteral("101"), QStringLiteral("Lê Thu Trang")};
        c.typeInfo.callType = i % 3 ? QStringLiteral("IN") : QStringLiteral("OUT");
        c.statusInfo.status = i % 4 ? QStringLiteral("ANSWERED") : QStringLiteral("NO ANSWER");
        c.time.duration = i % 400;
        c.dial = c.callerInfo.src;
        calls.push_back(foundation::json::encode(c));
    }
    boost::json::object entry{{"myCalls", calls},       {"page", rows / 20},
                              {"hasReachedMax", false}, {"myMissedCalls", boost::json::array()},
                              {"missedCallPage", 0},    {"missedCallHasReachedMax", false}};
    foundation::PersistedStateStore::instance().write("MyCallsBloc", entry);
    foundation::PersistedStateStore::instance().flush();
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

// The calls a call-log model lists (its other rows are day headers and the placeholder).
static qsizetype callRows(const CallLogModel& model) {
    return std::count_if(model.items().begin(), model.items().end(),
                         [](const CallLogRow& r) { return r.kind == CallLogRow::Kind::call; });
}

int main(int argc, char** argv) {
    bench::offscreenByDefault();
    QApplication app(argc, argv);
    int rows = 5000, rounds = 5;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--rows")) rows = args[i + 1].toInt();
        if (args[i] == QLatin1String("--rounds")) rounds = std::max(1, args[i + 1].toInt());
    }
    QTemporaryDir dir;
    qputenv("PELM_DATA_DIR", dir.path().toUtf8());
    storeLog(rows);
    CallingRepositoryImp repository{core::ApiSource{}};  // no server: nothing is fetched

    std::vector<double> firstScreen, landing, listed, restore, inCall;
    bool allLanded = true;
    for (int r = 0; r < rounds; ++r) {
        foundation::PersistedStateStore::resetForTests();  // read from disk again
        QElapsedTimer t;
        t.start();
        {
            // The stored log is decoded off the UI thread while the list is built.
            MyCallsBloc bloc(repository);
            restore.push_back(double(t.nsecsElapsed()) / 1e6);
            MyCallsList list(bloc, false, user_interface::Scale::current());
            list.resize(1000, 700);
            // The first screen is the first frame the event loop paints with cached calls.
            const CallLogModel* model = list.model();
            bench::PaintWatch paints(list.view()->viewport(),
                                     [model] { return callRows(*model) > 0; });
            list.show();
            paints.waitForFrame();
            firstScreen.push_back(double(t.nsecsElapsed()) / 1e6);
            bool landed = false;
            landing.push_back(bench::longestStall(
                [] {}, [model, rows] { return callRows(*model) == rows; }, 0, &landed));
            listed.push_back(double(t.nsecsElapsed()) / 1e6);
            allLanded = allLanded && landed;
            if (bloc.state().myCalls.size() != rows || callRows(*list.model()) != rows) {
                std::fprintf(stderr, "cached rows not restored\n");
                return 1;
            }
        }
        app.processEvents();

        t.restart();
        {
            CallProcessing screen(CallControls{}, QStringLiteral("0901234567"),
                                  QStringLiteral("Nguyễn Văn An"), true);
            screen.resize(420, 720);
            FirstPaint probe(&screen);
            screen.show();
            screen.setState(core::CallSipState::initiation);
            while (!probe.painted) app.processEvents();
            inCall.push_back(double(t.nsecsElapsed()) / 1e6);
        }
        app.processEvents();
    }
    std::printf(
        "calling tab, first screen over %d cached calls: %.1f ms median of %d "
        "(target <= 100 ms)\n",
        rows, median(firstScreen), rounds);
    std::printf("  every cached call listed %.1f ms after the start\n", median(listed));
    std::printf(
        "the rest of the cached log lands: longest UI-thread stall %.1f ms median, %.1f ms "
        "worst (target <= 16 ms)%s\n",
        median(landing), *std::max_element(landing.begin(), landing.end()),
        allLanded ? "" : " (not every call listed)");
    std::printf("  on the UI thread to build the holder (the log decodes off it): %.1f ms\n",
                median(restore));
    std::printf("in-call screen, report to first paint: %.1f ms median of %d (target <= 50 ms)\n",
                median(inCall), rounds);
    return 0;
}
