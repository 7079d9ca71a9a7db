#include <QCoro/QCoroTimer>
#include <QThread>
#include <QtTest>
#include <atomic>
#include <boost/json.hpp>
#include <stdexcept>

#include "foundation/bloc/bloc.h"
#include "foundation/bloc/persisted_bloc.h"
#include "foundation/store/persisted_state_store.h"
#include "log_capture.h"

using namespace std::chrono_literals;
using foundation::EventHandling;

namespace {

struct Increment {
    bool operator==(const Increment&) const = default;
};
struct SetValue {
    int value = 0;
    bool operator==(const SetValue&) const = default;
};
struct Pulse {
    int value = 0;
    bool operator==(const Pulse&) const = default;
};
struct Slow {
    int id = 0;
    int ms = 0;
    bool operator==(const Slow&) const = default;
};
struct Fail {
    bool afterWait = false;
    bool operator==(const Fail&) const = default;
};
struct Unhandled {
    bool operator==(const Unhandled&) const = default;
};
using CounterEvent = std::variant<Increment, SetValue, Pulse, Slow, Fail, Unhandled>;

struct Counter {
    int value = 0;
    bool operator==(const Counter&) const = default;
};
struct Flash {
    int value = 0;
    bool operator==(const Flash&) const = default;
};
using CounterState = std::variant<Counter, Flash>;

class CounterBloc : public foundation::Bloc<CounterEvent, CounterState> {
  public:
    explicit CounterBloc(EventHandling handling = EventHandling::Concurrent)
        : Bloc(Counter{}, handling) {
        on<Increment>(&CounterBloc::_onIncrement);
        on<SetValue>(&CounterBloc::_onSetValue);
        on<Pulse>(&CounterBloc::_onPulse);
        on<Slow>(&CounterBloc::_onSlow);
        on<Fail>(&CounterBloc::_onFail);
    }

    int value() const { return std::get<Counter>(state()).value; }

    QStringList trace;              // "start 1", "end 1", ...
    int deliveriesSeenAtEmit = -1;  // listener calls counted when emit() returned
    int* deliveries = nullptr;

    void emitForTest(CounterState s) { emit(std::move(s)); }

  private:
    void _onIncrement(Increment) {
        emit(Counter{value() + 1});
        if (deliveries) deliveriesSeenAtEmit = *deliveries;
    }
    void _onSetValue(SetValue e) { emit(Counter{e.value}); }
    void _onPulse(Pulse e) {
        const int before = value();
        emit(Flash{e.value});
        emit(Counter{before});
    }
    QCoro::Task<> _onSlow(Slow e) {
        const auto alive = guard();
        trace << QStringLiteral("start %1").arg(e.id);
        co_await QCoro::sleepFor(std::chrono::milliseconds(e.ms));
        if (!alive) co_return;  // the holder died while we waited: touch nothing of it
        trace << QStringLiteral("end %1").arg(e.id);
        emit(Counter{e.id});
    }
    QCoro::Task<> _onFail(Fail e) {
        if (e.afterWait) co_await QCoro::sleepFor(1ms);
        throw std::runtime_error("handler failed");
    }
};

// A persisted holder that writes only its loaded state.
struct StartLoading {
    bool operator==(const StartLoading&) const = default;
};
struct Load {
    int value = 0;
    bool operator==(const Load&) const = default;
};
using DocEvent = std::variant<StartLoading, Load>;
struct DocInitial {
    bool operator==(const DocInitial&) const = default;
};
struct DocLoading {
    bool operator==(const DocLoading&) const = default;
};
struct DocLoaded {
    int value = 0;
    bool operator==(const DocLoaded&) const = default;
};
using DocState = std::variant<DocInitial, DocLoading, DocLoaded>;

class DocBloc : public foundation::PersistedBloc<DocBloc, DocEvent, DocState> {
  public:
    static constexpr std::string_view kTypeName = "DocBloc";
    static inline int toJsonCalls = 0;

    static std::optional<DocState> fromJson(const boost::json::value& json) {
        const auto& value = json.as_object().at("value");  // throws on a foreign shape
        if (!value.is_int64()) return std::nullopt;
        return DocLoaded{static_cast<int>(value.as_int64())};
    }
    static std::optional<boost::json::value> toJson(const DocState& state) {
        ++toJsonCalls;
        if (const auto* loaded = std::get_if<DocLoaded>(&state))
            return boost::json::object{{"value", loaded->value}};
        return std::nullopt;
    }

    void emitForTest(DocState s) { emit(std::move(s)); }

    DocBloc() : PersistedBloc(DocInitial{}) {
        on<StartLoading>(&DocBloc::_onStartLoading);
        on<Load>(&DocBloc::_onLoad);
    }

  private:
    void _onStartLoading(StartLoading) { emit(DocLoading{}); }
    void _onLoad(Load e) {
        emit(DocLoading{});
        emit(DocLoaded{e.value - 1});
        emit(DocLoaded{e.value});
    }
};

// The same holder with its entry restored off the UI thread, and an event that
// builds on the current state.
struct Bump {
    bool operator==(const Bump&) const = default;
};
using LogEvent = std::variant<Load, Bump>;

class LogBloc : public foundation::PersistedBloc<LogBloc, LogEvent, DocState> {
  public:
    static constexpr std::string_view kTypeName = "LogBloc";
    static constexpr bool kRestoreInBackground = true;
    static inline int toJsonCalls = 0;

    static std::optional<DocState> fromJson(const boost::json::value& json) {
        return DocBloc::fromJson(json);
    }
    static std::optional<boost::json::value> toJson(const DocState& state) {
        ++toJsonCalls;
        return DocBloc::toJson(state);
    }

    LogBloc() : PersistedBloc(DocInitial{}) {
        on<Load>(&LogBloc::_onLoad);
        on<Bump>(&LogBloc::_onBump);
    }

  private:
    void _onLoad(Load e) { emit(DocLoaded{e.value}); }
    void _onBump(Bump) {
        const auto* loaded = std::get_if<DocLoaded>(&state());
        emit(DocLoaded{(loaded ? loaded->value : 0) + 1});
    }
};

// A holder with a large state: its entry is made and written on the store's
// worker, for its settled (loaded or initial) states only.
class BigBloc : public foundation::PersistedBloc<BigBloc, DocEvent, DocState> {
  public:
    static constexpr std::string_view kTypeName = "DocBloc";
    static constexpr bool kWriteInBackground = true;
    static inline std::atomic<int> toJsonCalls = 0;
    static inline std::atomic<bool> onUiThread = false;
    static inline std::atomic<int> slowMs = 0;

    static bool isSettled(const DocState& s) { return !std::holds_alternative<DocLoading>(s); }
    static std::optional<DocState> fromJson(const boost::json::value& json) {
        return DocBloc::fromJson(json);
    }
    static boost::json::value toJson(const DocState& state) {
        ++toJsonCalls;
        if (QThread::currentThread() == QCoreApplication::instance()->thread()) onUiThread = true;
        if (slowMs > 0) QThread::msleep(ulong(slowMs.load()));
        const auto* loaded = std::get_if<DocLoaded>(&state);
        return boost::json::object{{"value", loaded ? loaded->value : 0}};
    }
    void emitForTest(DocState s) { emit(std::move(s)); }
    BigBloc() : PersistedBloc(DocInitial{}) {}
};

std::optional<int> storedValue() {
    const auto json = foundation::PersistedStateStore::instance().read(DocBloc::kTypeName);
    if (!json || !json->is_object() || !json->as_object().contains("value") ||
        !json->as_object().at("value").is_int64())
        return std::nullopt;
    return static_cast<int>(json->as_object().at("value").as_int64());
}

// A new process: what was not flushed is lost, the disk is read again.
void restartStore() {
    foundation::PersistedStateStore::instance().flush();
    foundation::PersistedStateStore::resetForTests();
}

int valueOf(const CounterState& s) {
    return std::visit([](const auto& v) { return v.value; }, s);
}

}  // namespace

class TstBloc : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void firstEmitPassesEvenWhenEqual_laterDuplicatesDropped();
    void pulseIsDeliveredAsTwoStatesInOrder();
    void nothingRunsSynchronously();
    void contextDestructionEndsListening();
    void handlerOrder_data();
    void handlerOrder();
    void failuresAreCaughtAndLogged();
    void holderDestroyedWhileHandlerWaits();
    void closeDropsLaterWork();
    void persistedRestoreIsNotBroadcast();
    void unreadableEntryRestoresNothing_data();
    void unreadableEntryRestoresNothing();
    void persistedWritesAreCoalescedAndKeepTheLoadedState();
    void backgroundRestore_data();
    void backgroundRestore();
    void backgroundRestoreOutlivedByNothing();
    void largeStatesAreWrittenOnTheWorkerSettledOnly();

  private:
    QTemporaryDir _dataDir;
};

void TstBloc::firstEmitPassesEvenWhenEqual_laterDuplicatesDropped() {
    CounterBloc bloc;
    QObject context;
    QList<int> seen;
    bloc.listen(&context, [&](const CounterState& s) { seen << valueOf(s); });

    bloc.add(SetValue{0});  // equal to the initial state, but the first emit
    bloc.add(SetValue{0});  // a duplicate
    bloc.add(SetValue{1});
    bloc.add(SetValue{1});
    bloc.add(SetValue{0});
    QTRY_COMPARE_WITH_TIMEOUT(seen, (QList<int>{0, 1, 0}), 2000);
    QTest::qWait(20);
    QCOMPARE(seen, (QList<int>{0, 1, 0}));
}

void TstBloc::pulseIsDeliveredAsTwoStatesInOrder() {
    CounterBloc bloc;
    QObject context;
    QStringList seen;
    bloc.listen(&context, [&](const CounterState& s) {
        seen << QStringLiteral("%1:%2")
                    .arg(std::holds_alternative<Flash>(s) ? "flash" : "counter")
                    .arg(valueOf(s));
    });
    bloc.add(SetValue{5});
    bloc.add(Pulse{9});
    bloc.add(Pulse{9});  // a pulse again: both of its states differ from the one before each
    QTRY_COMPARE_WITH_TIMEOUT(seen.size(), 5, 2000);
    QCOMPARE(seen, (QStringList{"counter:5", "flash:9", "counter:5", "flash:9", "counter:5"}));
    QVERIFY(bloc.is<Counter>());
}

void TstBloc::nothingRunsSynchronously() {
    CounterBloc bloc;
    QObject context;
    int deliveries = 0;
    bloc.deliveries = &deliveries;
    bloc.listen(&context, [&](const CounterState&) { ++deliveries; });

    bloc.add(Increment{});
    QCOMPARE(bloc.value(), 0);  // the handler has not run inside add()
    QCOMPARE(deliveries, 0);

    QTRY_COMPARE_WITH_TIMEOUT(bloc.value(), 1, 2000);
    QCOMPARE(bloc.deliveriesSeenAtEmit, 0);  // emit() stored the state but called nobody
    QTRY_COMPARE_WITH_TIMEOUT(deliveries, 1, 2000);

    // Straight from emit(): state() is current at once, the listener is called later.
    bloc.emitForTest(Counter{7});
    QCOMPARE(bloc.value(), 7);
    QCOMPARE(deliveries, 1);
    QTRY_COMPARE_WITH_TIMEOUT(deliveries, 2, 2000);
}

void TstBloc::contextDestructionEndsListening() {
    CounterBloc bloc;
    auto* early = new QObject;
    auto* dying = new QObject;
    QObject stays;
    QList<int> earlySeen, dyingSeen, staysSeen, lateSeen;
    bloc.listen(early, [&](const CounterState& s) { earlySeen << valueOf(s); });
    bloc.listen(dying, [&](const CounterState& s) { dyingSeen << valueOf(s); });
    bloc.listen(&stays, [&](const CounterState& s) {
        staysSeen << valueOf(s);
        delete dying;  // a listener ends another one's context during a delivery
        dying = nullptr;
    });
    QCOMPARE(bloc.listenerCount(), 3u);

    delete early;  // ended before anything was emitted
    QCOMPARE(bloc.listenerCount(), 2u);

    bloc.emitForTest(Counter{1});
    bloc.emitForTest(Counter{2});
    QObject late;  // joins after the emits: gets only what is emitted from now on
    bloc.listen(&late, [&](const CounterState& s) { lateSeen << valueOf(s); });
    QTRY_COMPARE_WITH_TIMEOUT(staysSeen, (QList<int>{1, 2}), 2000);
    QCOMPARE(dyingSeen, (QList<int>{1}));  // called before `stays` for 1, gone for 2
    QVERIFY(earlySeen.isEmpty());
    QVERIFY(lateSeen.isEmpty());
    QCOMPARE(bloc.listenerCount(), 2u);

    bloc.emitForTest(Counter{3});
    QTRY_COMPARE_WITH_TIMEOUT(lateSeen, (QList<int>{3}), 2000);
}

void TstBloc::handlerOrder_data() {
    QTest::addColumn<bool>("sequential");
    QTest::addColumn<QStringList>("trace");
    QTest::newRow("concurrent") << false << QStringList{"start 1", "start 2", "end 2", "end 1"};
    QTest::newRow("sequential") << true << QStringList{"start 1", "end 1", "start 2", "end 2"};
}

void TstBloc::handlerOrder() {
    QFETCH(bool, sequential);
    QFETCH(QStringList, trace);
    CounterBloc bloc(sequential ? EventHandling::Sequential : EventHandling::Concurrent);
    QObject context;
    QList<int> seen;
    bloc.listen(&context, [&](const CounterState& s) { seen << valueOf(s); });
    bloc.add(Slow{1, 200});
    bloc.add(Slow{2, 5});
    QTRY_COMPARE_WITH_TIMEOUT(bloc.trace.size(), 4, 3000);
    QCOMPARE(bloc.trace, trace);
    QTRY_COMPARE_WITH_TIMEOUT(seen.size(), 2, 2000);
    QCOMPARE(bloc.value(), sequential ? 2 : 1);
}

void TstBloc::failuresAreCaughtAndLogged() {
    LogCapture log;
    CounterBloc bloc;
    QObject context;
    int calls = 0;
    bloc.listen(&context, [&](const CounterState&) {
        ++calls;
        throw std::runtime_error("listener failed");
    });
    bloc.add(Fail{false});
    bloc.add(Fail{true});
    bloc.add(Unhandled{});  // no handler: a warning, nothing else
    bloc.add(Increment{});
    bloc.add(Increment{});
    QTRY_COMPARE_WITH_TIMEOUT(bloc.value(), 2, 2000);
    QTRY_COMPARE_WITH_TIMEOUT(calls, 2, 2000);  // a throwing listener keeps its subscription
    QTRY_VERIFY_WITH_TIMEOUT(log.records().size() >= 4, 2000);
    int handlerFailures = 0, listenerFailures = 0;
    for (const auto& r : log.records()) {
        QCOMPARE(r.kind, foundation::LogKind::Exception);
        QCOMPARE(r.message, QStringLiteral("Uncaught app exception"));
        handlerFailures += r.error == QStringLiteral("handler failed");
        listenerFailures += r.error == QStringLiteral("listener failed");
    }
    QCOMPARE(handlerFailures, 2);
    QCOMPARE(listenerFailures, 2);
}

void TstBloc::holderDestroyedWhileHandlerWaits() {
    // Under the ci preset (ASan) a handler resumed into a freed holder fails here.
    auto* bloc = new CounterBloc(EventHandling::Sequential);
    bloc->add(Slow{1, 20});
    bloc->add(Slow{2, 1});
    QTRY_COMPARE_WITH_TIMEOUT(bloc->trace.size(), 1, 2000);
    delete bloc;
    QTest::qWait(60);  // the timer fires, the handler resumes and must return at once
}

void TstBloc::closeDropsLaterWork() {
    CounterBloc bloc;
    QObject context;
    QList<int> seen;
    bloc.listen(&context, [&](const CounterState& s) { seen << valueOf(s); });
    bloc.emitForTest(Counter{1});
    bloc.add(Increment{});
    bloc.close();
    bloc.emitForTest(Counter{2});
    bloc.add(Increment{});
    QTRY_COMPARE_WITH_TIMEOUT(seen, (QList<int>{1}),
                              2000);  // emitted before close: still delivered
    QTest::qWait(20);
    QCOMPARE(bloc.value(), 1);
    QCOMPARE(bloc.listenerCount(), 0u);
}

void TstBloc::persistedRestoreIsNotBroadcast() {
    qputenv("PELM_DATA_DIR", _dataDir.filePath(QStringLiteral("restore")).toUtf8());
    foundation::PersistedStateStore::resetForTests();
    foundation::PersistedStateStore::instance().write(DocBloc::kTypeName,
                                                      boost::json::object{{"value", 5}});
    restartStore();

    DocBloc bloc;
    QCOMPARE(bloc.state(), DocState(DocLoaded{5}));  // read in the constructor
    QObject context;
    int deliveries = 0;
    bloc.listen(&context, [&](const DocState&) { ++deliveries; });
    QTest::qWait(20);
    QCOMPARE(deliveries, 0);
    // The first emit passes even when it equals the restored state.
    bloc.add(Load{6});
    QTRY_COMPARE_WITH_TIMEOUT(deliveries, 3, 2000);
}

void TstBloc::unreadableEntryRestoresNothing_data() {
    QTest::addColumn<QString>("entry");
    QTest::newRow("not an object") << R"("text")";
    QTest::newRow("member missing") << R"({"other": 1})";
    QTest::newRow("wrong type") << R"({"value": "5"})";
    QTest::newRow("array") << R"([1, 2])";
}

void TstBloc::unreadableEntryRestoresNothing() {
    QFETCH(QString, entry);
    qputenv("PELM_DATA_DIR", _dataDir.filePath(QStringLiteral("unreadable")).toUtf8());
    foundation::PersistedStateStore::resetForTests();
    foundation::PersistedStateStore::instance().write(DocBloc::kTypeName,
                                                      boost::json::parse(entry.toStdString()));
    restartStore();

    DocBloc bloc;
    QCOMPARE(bloc.state(), DocState(DocInitial{}));
    bloc.add(Load{3});
    QTRY_COMPARE_WITH_TIMEOUT(storedValue(), std::optional<int>(3), 2000);
}

void TstBloc::persistedWritesAreCoalescedAndKeepTheLoadedState() {
    qputenv("PELM_DATA_DIR", _dataDir.filePath(QStringLiteral("coalesced")).toUtf8());
    foundation::PersistedStateStore::resetForTests();
    {
        DocBloc bloc;
        DocBloc::toJsonCalls = 0;
        bloc.emitForTest(DocLoading{});  // three states in one turn
        bloc.emitForTest(DocLoaded{1});
        bloc.emitForTest(DocLoaded{2});
        QCOMPARE(DocBloc::toJsonCalls, 0);  // not inside the turn that emitted
        QCOMPARE(storedValue(), std::nullopt);
        QTRY_COMPARE_WITH_TIMEOUT(storedValue(), std::optional<int>(2), 2000);
        QCOMPARE(DocBloc::toJsonCalls, 1);  // one write for the three states

        bloc.add(StartLoading{});  // not a loaded state: the entry stays as it was
        QTRY_COMPARE_WITH_TIMEOUT(DocBloc::toJsonCalls, 2, 2000);
        QCOMPARE(storedValue(), std::optional<int>(2));

        bloc.emitForTest(DocLoaded{9});
        // destroyed before the write's turn: the destructor writes it
    }
    restartStore();
    DocBloc again;
    QCOMPARE(again.state(), DocState(DocLoaded{9}));
}

void TstBloc::backgroundRestore_data() {
    QTest::addColumn<QString>("onDisk");    // the file's entry ("" for none)
    QTest::addColumn<QString>("inMemory");  // a write not flushed yet ("" for none)
    QTest::addColumn<int>("restored");      // the value heard first (-1: nothing restored)
    QTest::newRow("from the file") << R"({"value": 5})"
                                   << "" << 5;
    QTest::newRow("a newer unflushed write wins") << R"({"value": 5})"
                                                  << R"({"value": 7})" << 7;
    QTest::newRow("no entry") << ""
                              << "" << -1;
    QTest::newRow("unreadable entry") << R"({"value": "5"})"
                                      << "" << -1;
    QTest::newRow("foreign shape") << R"([1, 2])"
                                   << "" << -1;
}

// The stored entry is decoded off the UI thread: the holder starts initial,
// then the restored state is heard once and not written back; an event added
// before that runs after it, on top of it (neither lost nor overwritten).
void TstBloc::backgroundRestore() {
    QFETCH(QString, onDisk);
    QFETCH(QString, inMemory);
    QFETCH(int, restored);
    qputenv("PELM_DATA_DIR",
            _dataDir.filePath(QStringLiteral("background-") + QTest::currentDataTag()).toUtf8());
    foundation::PersistedStateStore::resetForTests();
    if (!onDisk.isEmpty())
        foundation::PersistedStateStore::instance().write(LogBloc::kTypeName,
                                                          boost::json::parse(onDisk.toStdString()));
    restartStore();
    if (!inMemory.isEmpty())
        foundation::PersistedStateStore::instance().write(
            LogBloc::kTypeName, boost::json::parse(inMemory.toStdString()));

    LogBloc::toJsonCalls = 0;
    LogBloc bloc;
    QCOMPARE(bloc.state(), DocState(DocInitial{}));
    QObject context;
    QList<DocState> heard;
    bloc.listen(&context, [&](const DocState& s) { heard.append(s); });
    bloc.add(Bump{});
    QTRY_VERIFY_WITH_TIMEOUT(!bloc.isRestoring(), 2000);
    const int base = restored < 0 ? 0 : restored;
    QTRY_COMPARE_WITH_TIMEOUT(bloc.state(), DocState(DocLoaded{base + 1}), 2000);
    QList<DocState> expected;
    if (restored >= 0) expected.append(DocLoaded{restored});
    expected.append(DocLoaded{base + 1});
    QTRY_COMPARE_WITH_TIMEOUT(heard, expected, 2000);
    // Only the bump was written, not the restore.
    QTRY_COMPARE_WITH_TIMEOUT(LogBloc::toJsonCalls, 1, 2000);
    restartStore();
    LogBloc again;
    QTRY_COMPARE_WITH_TIMEOUT(again.state(), DocState(DocLoaded{base + 1}), 2000);
}

// A holder destroyed while its entry is still being decoded: the result is
// dropped with it, and a new holder restores the entry as usual.
void TstBloc::backgroundRestoreOutlivedByNothing() {
    qputenv("PELM_DATA_DIR", _dataDir.filePath(QStringLiteral("background-gone")).toUtf8());
    foundation::PersistedStateStore::resetForTests();
    foundation::PersistedStateStore::instance().write(LogBloc::kTypeName,
                                                      boost::json::object{{"value", 3}});
    restartStore();
    for (int i = 0; i < 5; ++i) {
        auto bloc = std::make_unique<LogBloc>();
        bloc->add(Load{40 + i});
    }
    QTest::qWait(100);
    LogBloc bloc;
    QTRY_COMPARE_WITH_TIMEOUT(bloc.state(), DocState(DocLoaded{3}), 2000);
}

void TstBloc::largeStatesAreWrittenOnTheWorkerSettledOnly() {
    qputenv("PELM_DATA_DIR", _dataDir.filePath(QStringLiteral("worker")).toUtf8());
    foundation::PersistedStateStore::resetForTests();
    auto& store = foundation::PersistedStateStore::instance();
    const QString file = store.folder() + QStringLiteral("/DocBloc.json");
    BigBloc::toJsonCalls = 0;
    BigBloc::onUiThread = false;
    {
        BigBloc bloc;
        bloc.emitForTest(DocLoading{});  // passing: never written
        QTest::qWait(30);
        QCOMPARE(BigBloc::toJsonCalls.load(), 0);
        QVERIFY(!QFileInfo::exists(file));

        bloc.emitForTest(DocLoaded{1});  // three states of one turn: one write
        bloc.emitForTest(DocLoading{});
        bloc.emitForTest(DocLoaded{2});
        QTRY_COMPARE_WITH_TIMEOUT(storedValue(), std::optional<int>(2), 2000);
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(file), 2000);
        QCOMPARE(BigBloc::toJsonCalls.load(), 1);

        // States emitted while a slow write is on its way make one write after it;
        // a reader meanwhile waits for the newest entry.
        BigBloc::slowMs = 150;
        bloc.emitForTest(DocLoaded{3});
        QTest::qWait(30);  // the write of 3 has started
        bloc.emitForTest(DocLoaded{4});
        QTest::qWait(5);
        bloc.emitForTest(DocLoaded{5});
        QTRY_COMPARE_WITH_TIMEOUT(BigBloc::toJsonCalls.load(), 3, 3000);
        QCOMPARE(storedValue(), std::optional<int>(5));
        BigBloc::slowMs = 0;

        bloc.emitForTest(DocLoaded{6});  // pending when the holder goes
    }
    store.flush();
    QCOMPARE(storedValue(), std::optional<int>(6));
    QVERIFY(!BigBloc::onUiThread.load());
    restartStore();
    QCOMPARE(storedValue(), std::optional<int>(6));
}

QTEST_GUILESS_MAIN(TstBloc)
#include "tst_bloc.moc"
