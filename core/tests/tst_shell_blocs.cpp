/*
 * Checks the shell's state holders by adding events to them and reading back the states that a
 * StateLog has heard. The checks do not count on an event being handled within add(): they poll
 * for an expected number of states, or wait a fixed time to show that no further one comes. Tests
 * that touch stored values make a CoreWorld first and call restart() to stand for the next run of
 * the app. The order therefore matters: world, stored value, holder, log, events. A log made after
 * the events could miss states.
 */
#include <QtTest>
#include <boost/json/parse.hpp>

#include "core/data/injection/core_injection.h"
#include "core/presentation/blocs/current_call_bloc.h"
#include "core/presentation/blocs/font_size_bloc.h"
#include "core/presentation/blocs/language_bloc.h"
#include "core/presentation/blocs/size_height_bloc.h"
#include "core/presentation/blocs/splash_bloc.h"
#include "core_world.h"
#include "foundation/store/key_value_box.h"
#include "foundation/store/persisted_state_store.h"
#include "foundation/store/preferences.h"
#include "foundation/time/clock.h"
#include "testing/await.h"

using namespace core;

// A WebSocket user agent's call as the holder sees it: an object compared by identity.
class PlacedCall : public core::WebRtcCall {
  public:
    QString remoteDisplayName() const override { return {}; }
};

class TstShellBlocs : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void languageIsPersisted();
    void languageEntryThatDoesNotRead_data();
    void languageEntryThatDoesNotRead();

    void fontSizeLoadsTheStoredSize_data();
    void fontSizeLoadsTheStoredSize();
    void quickFontSizeEventsBuildOnEachOther();
    void everyFontSizeStateIsBroadcast();
    void unreadableFontSizeEmitsNothing();

    void sizeHeightFollowsItsEvents();

    void splashCyclesThroughThePictures();

    void callStopWatchesStartOnceAndEndWithTheCall();
    void equalLoadReachesNoListener();
};

void TstShellBlocs::languageIsPersisted() {
    CoreWorld world;
    {
        // The first holder and its log live in a block of their own, so both are destroyed before
        // the restart and cannot share state with the restored holder.
        LanguageBloc language;
        QVERIFY(language.is<LanguageInitial>());
        QCOMPARE(language.localeName(), QStringLiteral("vi"));
        // The default language is not written by construction alone; the entry appears with the
        // first change.
        QCOMPARE(CoreWorld::storedEntry("LanguageBloc"), QByteArray());
        StateLog log(language);
        language.add(SetLanguageEvent{LanguageType::en});
        language.add(SetLanguageEvent{LanguageType::en});
        QTRY_COMPARE_WITH_TIMEOUT(log.count(), std::size_t(1), 2000);
        // Polling stops at the first match and would not see a second broadcast that comes later.
        // The extra wait gives one time to show up.
        QTest::qWait(30);
        QCOMPARE(log.count(), std::size_t(1));  // the same language again: no broadcast
        QCOMPARE(language.localeName(), QStringLiteral("en"));
        QCOMPARE(CoreWorld::storedEntry("LanguageBloc"), QByteArray(R"({"type":"en"})"));
    }
    world.restart();
    LanguageBloc restored;
    // This log is attached after construction, so it tells of broadcasts made later; the restored
    // state itself is read straight from the holder.
    StateLog log(restored);
    QVERIFY(restored.is<LanguageLoaded>());
    QCOMPARE(restored.languageType(), LanguageType::en);
    QTest::qWait(20);
    QCOMPARE(log.count(), std::size_t(0));  // restored without a broadcast
}

void TstShellBlocs::languageEntryThatDoesNotRead_data() {
    QTest::addColumn<QByteArray>("entry");
    // Each row is valid JSON, because a malformed text would already throw in parse(). What fails
    // is the reading: an unknown language, a bare text instead of an object, and a number where a
    // text belongs.
    QTest::newRow("foreign language") << QByteArray(R"({"type":"fr"})");
    QTest::newRow("not an object") << QByteArray(R"("en")");
    QTest::newRow("type not a text") << QByteArray(R"({"type":1})");
}

void TstShellBlocs::languageEntryThatDoesNotRead() {
    QFETCH(QByteArray, entry);
    CoreWorld world;
    foundation::PersistedStateStore::instance().write("LanguageBloc",
                                                      boost::json::parse(entry.toStdString()));
    world.restart();
    LanguageBloc language;
    // An entry that cannot be read counts as no entry: the holder starts in its initial state with
    // vi and does not fail.
    QVERIFY(language.is<LanguageInitial>());
    QCOMPARE(language.languageType(), LanguageType::vi);
}

void TstShellBlocs::fontSizeLoadsTheStoredSize_data() {
    QTest::addColumn<bool>("stored");
    QTest::addColumn<double>("size");
    QTest::newRow("nothing stored") << false << 16.0;
    QTest::newRow("18 stored") << true << 18.0;
}

void TstShellBlocs::fontSizeLoadsTheStoredSize() {
    QFETCH(bool, stored);
    QFETCH(double, size);
    CoreWorld world;
    if (stored) foundation::Preferences::instance().setDouble(QStringLiteral("font_size"), size);
    FontSizeBloc fontSize;
    // Construction does not look into the preferences. With 18 stored the holder still answers 16
    // until LoadFontSize has been handled.
    QCOMPARE(fontSize.fontSize(), 16.0);  // until loaded, whatever is stored
    StateLog log(fontSize);
    fontSize.add(LoadFontSize{});
    QTRY_COMPARE_WITH_TIMEOUT(log.count(), std::size_t(1), 2000);
    QCOMPARE(log.states[0].fontSize, size);
}

void TstShellBlocs::quickFontSizeEventsBuildOnEachOther() {
    CoreWorld world;
    foundation::Preferences::instance().setDouble(QStringLiteral("font_size"), 18.0);
    FontSizeBloc fontSize;
    StateLog log(fontSize);
    fontSize.add(LoadFontSize{});
    // The three events are added without waiting in between, so each must start from the state the
    // one before it left: 18 is loaded, then 19, then 20. Handlers that overlapped could both
    // start from 18 and lose a step.
    fontSize.add(IncreaseFontSize{});
    fontSize.add(IncreaseFontSize{});
    QTRY_COMPARE_WITH_TIMEOUT(log.count(), std::size_t(3), 2000);
    QCOMPARE(log.states[1].fontSize, 19.0);
    QCOMPARE(log.states[2].fontSize, 20.0);
    QCOMPARE(foundation::Preferences::instance().getDouble(QStringLiteral("font_size")),
             std::optional<double>(20.0));

    // No bound in the holder itself; reset goes back to 16 and stores it.
    fontSize.add(DecreaseFontSize{});
    // Six decreases take 20 down to 14 and bring the log from 3 to 9 states; the reset adds the
    // tenth.
    fontSize.add(DecreaseFontSize{});
    fontSize.add(DecreaseFontSize{});
    fontSize.add(DecreaseFontSize{});
    fontSize.add(DecreaseFontSize{});
    fontSize.add(DecreaseFontSize{});
    QTRY_COMPARE_WITH_TIMEOUT(log.count(), std::size_t(9), 2000);
    QCOMPARE(fontSize.fontSize(), 14.0);
    fontSize.add(ResetFontSize{});
    QTRY_COMPARE_WITH_TIMEOUT(log.count(), std::size_t(10), 2000);
    QCOMPARE(fontSize.fontSize(), 16.0);
    world.restart();
    QCOMPARE(foundation::Preferences::instance().getDouble(QStringLiteral("font_size")),
             std::optional<double>(16.0));
}

void TstShellBlocs::everyFontSizeStateIsBroadcast() {
    CoreWorld world;
    FontSizeBloc fontSize;
    StateLog log(fontSize);
    fontSize.add(LoadFontSize{});
    // Loading twice gives 16 twice, and both states are heard. Unlike the language holder, this
    // one does not hold back a state equal to the last.
    fontSize.add(LoadFontSize{});
    QTRY_COMPARE_WITH_TIMEOUT(log.count(), std::size_t(2), 2000);
    QCOMPARE(log.states[0].fontSize, log.states[1].fontSize);
}

void TstShellBlocs::unreadableFontSizeEmitsNothing() {
    CoreWorld world;
    // A text is put under the key that is read as a number, which makes the load event fail.
    foundation::Preferences::instance().setString(QStringLiteral("font_size"),
                                                  QStringLiteral("lớn"));
    FontSizeBloc fontSize;
    StateLog log(fontSize);
    // The expected warning has to be announced before the event runs. QtTest also fails the test
    // if the warning never comes, so this line proves that the error was reported.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Uncaught app exception"));
    fontSize.add(LoadFontSize{});
    fontSize.add(IncreaseFontSize{});  // the holder goes on after a failed event
    QTRY_COMPARE_WITH_TIMEOUT(log.count(), std::size_t(1), 2000);
    // The one state heard comes from the increase: the failed load left the default 16 in place,
    // and 16 + 1 = 17.
    QCOMPARE(log.states[0].fontSize, 17.0);
}

void TstShellBlocs::sizeHeightFollowsItsEvents() {
    SizeHeightBloc sizeHeight;
    StateLog log(sizeHeight);
    sizeHeight.add(ShowSizeHeightEvent{});
    // Showing twice is heard twice, so listeners must cope with a repeated visible state.
    sizeHeight.add(ShowSizeHeightEvent{});
    sizeHeight.add(HideSizeHeightEvent{});
    QTRY_COMPARE_WITH_TIMEOUT(log.count(), std::size_t(3), 2000);
    QVERIFY(log.states[0].isVisible);
    QVERIFY(log.states[1].isVisible);
    QVERIFY(!log.states[2].isVisible);
}

void TstShellBlocs::splashCyclesThroughThePictures() {
    CoreWorld world;
    QVERIFY(testing::await(CoreInjection::instance().inject()).ok());
    auto& box = foundation::KeyValueBox::open(QStringLiteral("GlobalCache"));
    // Five starts from a fresh installation: 0 1 2 3 0, each storing the next one.
    for (int start = 0; start < 5; ++start) {
        SplashBloc splash;
        StateLog log(splash);
        splash.add(GetSplashIndexEvent{});
        // Storing the next index emits no state: the two logged ones, loading and loaded, come
        // from the first event. In the fourth start (start = 3) picture 3 is shown and (3 + 1) % 4
        // = 0 is stored, so the fifth shows picture 0.
        splash.add(SetSplashIndexEvent{});
        QTRY_COMPARE_WITH_TIMEOUT(log.count(), std::size_t(2), 2000);
        QVERIFY(log.is<SplashLoading>(0));
        QCOMPARE(log.at<SplashLoaded>(1).index, start % 4);
        QTRY_COMPARE_WITH_TIMEOUT(box.get("splashIndex")->as_int64(), std::int64_t((start + 1) % 4),
                                  2000);
    }
}

void TstShellBlocs::callStopWatchesStartOnceAndEndWithTheCall() {
    foundation::FakeClock clock;
    // The clock is declared before its installation and so outlives it. Elapsed times below move
    // with advance(), not with real time.
    foundation::ScopedClock installed(clock);
    CurrentCallBloc call;
    StateLog log(call);
    auto first = std::make_shared<foundation::StopWatch>();
    SipCall sip;
    sip.number = QStringLiteral("0912345678");
    call.add(CurrentCallLoad{nullptr, sip, first, false});
    QTRY_COMPARE_WITH_TIMEOUT(log.count(), std::size_t(1), 2000);
    QVERIFY(first->isRunning());
    clock.advance(5000);
    // Only the muted flag differs, which is enough for a new state. Had the load started the watch
    // afresh, the 5000 ms advanced before it would be lost.
    call.add(CurrentCallLoad{nullptr, sip, first, true});  // muted: same watch, keeps counting
    QTRY_COMPARE_WITH_TIMEOUT(log.count(), std::size_t(2), 2000);
    QCOMPARE(first->elapsedMs(), qint64(5000));
    QVERIFY(call.hasLiveCall());

    auto second = std::make_shared<foundation::StopWatch>();  // connected again
    call.add(CurrentCallLoad{nullptr, sip, second, false});
    QTRY_COMPARE_WITH_TIMEOUT(log.count(), std::size_t(3), 2000);
    // A new watch does not replace the earlier one. The holder keeps both, and both run on until
    // the reset disposes of them together.
    QVERIFY(first->isRunning());
    QVERIFY(second->isRunning());
    QCOMPARE(call.stopWatches().size(), std::size_t(2));

    call.add(CurrentCallReset{});
    QTRY_COMPARE_WITH_TIMEOUT(log.count(), std::size_t(4), 2000);
    QVERIFY(log.is<CurrentCallInitial>(3));
    QVERIFY(first->isDisposed());
    QVERIFY(second->isDisposed());
    call.add(CurrentCallReset{});  // again: the disposed watches are passed over
    QTest::qWait(30);
    // The holder is already in its initial state, so the second reset changes nothing and the
    // count stays at 4.
    QCOMPARE(log.count(), std::size_t(4));
    QVERIFY(!call.hasLiveCall());
}

void TstShellBlocs::equalLoadReachesNoListener() {
    CurrentCallBloc call;
    StateLog log(call);
    PlacedCall webRtcCall;
    auto watch = std::make_shared<foundation::StopWatch>();
    call.add(CurrentCallLoad{&webRtcCall, std::nullopt, watch, false});
    // The same call address, the same watch and the same flag make an equal state, which is not
    // broadcast. Another call object at a different address would count as a change.
    call.add(CurrentCallLoad{&webRtcCall, std::nullopt, watch, false});
    QTest::qWait(50);
    QCOMPARE(log.count(), std::size_t(1));
    QVERIFY(log.at<CallLoaded>(0).webRtcCall == &webRtcCall);
}

QTEST_GUILESS_MAIN(TstShellBlocs)
#include "tst_shell_blocs.moc"
