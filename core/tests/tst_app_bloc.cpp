/*
 * Checks AppBloc as a broadcast bus. An answered event yields two states, the answer and then
 * AppInitial again, so listeners can react to the same answer twice in a row. Nothing is sent from
 * within add(): the states come once the event loop runs, so the tests wait for a count and then
 * read the log by index, with answers at even places and AppInitial at odd ones.
 */
#include <QtTest>

#include "core/presentation/blocs/app_bloc.h"
#include "core_world.h"

using namespace core;

class TstAppBloc : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void everyAnswerIsAPulse();
    void repeatedEventsAreHeardEveryTime();
    void kindsWithoutAnswerBroadcastNothing_data();
    void kindsWithoutAnswerBroadcastNothing();
    void eventsAreAnsweredInPostingOrder();
    void nothingHappensInsideAdd();
    void lateListenersMissEarlierPulses();
    void playerComparesByIdentity();
};

void TstAppBloc::everyAnswerIsAPulse() {
    AppBloc bus;
    StateLog log(bus);
    Task task;
    task.id = 7781;
    bus.add(CreateTask{42, task});
    QTRY_COMPARE_WITH_TIMEOUT(log.count(), std::size_t(2), 2000);
    QVERIFY(log.is<TaskCreated>(0));
    QCOMPARE(log.at<TaskCreated>(0).ticketId, qint64(42));
    QVERIFY(log.at<TaskCreated>(0).task == task);
    QVERIFY(log.is<AppInitial>(1));
    QVERIFY(bus.is<AppInitial>());
    QCOMPARE(appStateName(log.states[0]), QStringLiteral("AppState.taskCreated"));
}

void TstAppBloc::repeatedEventsAreHeardEveryTime() {
    AppBloc bus;
    StateLog log(bus);
    bus.add(ChangeIndex{2});
    bus.add(ChangeIndex{2});
    QTRY_COMPARE_WITH_TIMEOUT(log.count(), std::size_t(4), 2000);
    // The two events are equal, and so are their answers at 0 and 2; the AppInitial between them
    // makes the second a change again.
    for (std::size_t i : {0u, 2u}) {
        QVERIFY(log.is<IndexChanged>(i));
        QCOMPARE(log.at<IndexChanged>(i).index, 2);
        QVERIFY(log.is<AppInitial>(i + 1));
    }
    // Answers nobody follows are broadcast all the same.
    bus.add(GoToChat{});
    bus.add(MarkNotificationAsRead{});
    QTRY_COMPARE_WITH_TIMEOUT(log.count(), std::size_t(8), 2000);
    // GoToChat fills places 4 and 5, MarkNotificationAsRead 6 and 7.
    QVERIFY(log.is<ChatOpened>(4));
    QVERIFY(log.is<NotificationRead>(6));
}

// A row carries the position of the event's type within AppEvent, a plain int, and the test finds
// the event for it again.
void TstAppBloc::kindsWithoutAnswerBroadcastNothing_data() {
    QTest::addColumn<int>("kind");
    QTest::newRow("goToCall") << int(AppEvent(GoToCall{}).index());
    QTest::newRow("goToInternalChatMqtt") << int(AppEvent(GoToInternalChatMqtt{}).index());
    QTest::newRow("goToSocialChatMqtt") << int(AppEvent(GoToSocialChatMqtt{}).index());
    QTest::newRow("showChatDate") << int(AppEvent(ShowChatDate{}).index());
    QTest::newRow("tapBottom") << int(AppEvent(TapBottom{}).index());
    QTest::newRow("changeFontSize") << int(AppEvent(ChangeFontSize{}).index());
}

void TstAppBloc::kindsWithoutAnswerBroadcastNothing() {
    QFETCH(int, kind);
    // Has to hold an event for each row of the data function. For a kind missing here nothing
    // would be posted, and the row would pass on the marker alone.
    static const AppEvent events[] = {GoToCall{},           GoToInternalChatMqtt{},
                                      GoToSocialChatMqtt{}, ShowChatDate{},
                                      TapBottom{},          ChangeFontSize{}};
    AppBloc bus;
    StateLog log(bus);
    for (const auto& e : events)
        if (int(e.index()) == kind) bus.add(e);
    bus.add(GoToSocialChat{88});  // a marker after it: once it is heard, the first was handled
    // Exactly two states, both from the marker: an answer to the event before it would have come
    // first and taken place 0.
    QTRY_COMPARE_WITH_TIMEOUT(log.count(), std::size_t(2), 2000);
    QVERIFY(log.is<SocialChatOpened>(0));
    QCOMPARE(log.at<SocialChatOpened>(0).id, qint64(88));
    QVERIFY(bus.is<AppInitial>());
}

void TstAppBloc::eventsAreAnsweredInPostingOrder() {
    AppBloc bus;
    StateLog log(bus);
    // The notification card of a customer chat: tab first, conversation second.
    bus.add(ChangeIndex{0});
    bus.add(GoToSocialChat{512});
    bus.add(GotoCampaign{9});
    // Three events make six states. Each AppInitial comes before the next answer, so the pulses do
    // not mix.
    QTRY_COMPARE_WITH_TIMEOUT(log.count(), std::size_t(6), 2000);
    QVERIFY(log.is<IndexChanged>(0));
    QVERIFY(log.is<AppInitial>(1));
    QVERIFY(log.is<SocialChatOpened>(2));
    QVERIFY(log.is<AppInitial>(3));
    QVERIFY(log.is<CampaignOpened>(4));
    QCOMPARE(log.at<CampaignOpened>(4).id, qint64(9));
}

void TstAppBloc::nothingHappensInsideAdd() {
    AppBloc bus;
    StateLog log(bus);
    bus.add(ChangeIndex{3});
    // The event loop has not run since add(), so the event is still queued and the bus unchanged.
    QCOMPARE(log.count(), std::size_t(0));
    QVERIFY(bus.is<AppInitial>());
    QTRY_COMPARE_WITH_TIMEOUT(log.count(), std::size_t(2), 2000);
}

void TstAppBloc::lateListenersMissEarlierPulses() {
    AppBloc bus;
    bus.add(GoToInternalChat{5});
    StateLog early(bus);  // after add, before the answer is broadcast
    QTRY_COMPARE_WITH_TIMEOUT(early.count(), std::size_t(2), 2000);
    QCOMPARE(early.at<InternalChatOpened>(0).id, qint64(5));
    // The bus is back at AppInitial by now, and a new listener is not sent that current state
    // either.
    StateLog late(bus);
    // Lets the event loop run, so that a state sent late would be counted.
    QTest::qWait(50);
    QCOMPARE(late.count(), std::size_t(0));
}

void TstAppBloc::playerComparesByIdentity() {
    // Two plain objects that differ in nothing but their address. Declared before the bus and the
    // log, they outlive the states that point to them.
    QObject playerA;
    QObject playerB;
    AppBloc bus;
    StateLog log(bus);
    bus.add(StopCurrentAudio{&playerA});
    QTRY_COMPARE_WITH_TIMEOUT(log.count(), std::size_t(2), 2000);
    const auto& stopped = log.at<CurrentAudioStopped>(0);
    QVERIFY(stopped.player == &playerA);
    QVERIFY(stopped == CurrentAudioStopped{&playerA});
    // Only the pointer differs between the two sides, so it must take part in the comparison.
    QVERIFY(!(stopped == CurrentAudioStopped{&playerB}));
}

QTEST_GUILESS_MAIN(TstAppBloc)
#include "tst_app_bloc.moc"
