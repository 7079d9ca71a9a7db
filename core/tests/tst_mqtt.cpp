/*
 * Tests MQTTBloc from building the connect request and routing payloads up to live traffic with a
 * local mosquitto broker. Routing and address tests call static functions directly, while live
 * tests create a Live, which starts the broker, sends MQTTConnect and records the delivered states
 * in a StateLog. Assertions rely on positions in that log: MQTTConnecting comes first, then
 * MQTTConnected, then the messages. initTestCase runs before the tests and sets _haveBroker, which
 * the live parts need. Fixed waits after a count check give an unwanted extra state time to
 * appear.
 */
#include <QtTest>
#include <boost/json/serialize.hpp>

#include "core/presentation/blocs/mqtt_bloc.h"
#include "core_world.h"
#include "foundation/log/logger.h"
#include "model_test_support.h"
#include "testing/fake_backend.h"
#include "testing/mqtt_broker.h"
#include "testing/test_ca.h"
#include "testing/tools.h"

using namespace core;

namespace {

QByteArray liveEvent(std::string_view kind) {
    return QByteArray::fromStdString(
        boost::json::serialize(modelFixtureAt(QStringLiteral("live_events.json"), {kind})));
}

// The topic as it stands in a connect request. The bloc is expected to listen under "pelm/" plus
// this text, so live messages are published with that prefix.
const QString agentTopic = QStringLiteral("crm/pelm-hn");

// The values are assigned by position, and the port travels as text, the form in which the
// settings deliver it too.
MQTTConnect connectTo(const testing::MqttBroker& broker) {
    return MQTTConnect{broker.host(), agentTopic, broker.username(), broker.password(),
                       QString::number(broker.webSocketPort())};
}

// A broker, a holder on it and every state the holder delivered.
struct Live {
    explicit Live(const testing::TestCa* ca = nullptr) : broker(ca), log(bloc) {}
    // Starts the broker and sends the connect request with `event`'s changes.
    bool connect(MQTTConnect event) {
        // When the broker fails to start, no request is sent and the log stays empty.
        if (!broker.start()) return false;
        bloc.add(std::move(event));
        return true;
    }
    // connectTo runs before the broker is started, so the broker must already know its port and
    // credentials at that point.
    bool connect() { return connect(connectTo(broker)); }
    // Connected and subscribed within the time limit, and the connected state
    // handed to the listeners.
    bool subscribed() {
        // The 15 seconds apply to the subscription alone. The short circuit means that a failed
        // start returns at once without waiting.
        return connect() && QTest::qWaitFor([this] { return bloc.isSubscribed(); }, 15000) &&
               log.waitFrom<MQTTConnected>(0);
    }
    // The order of these members matters. The log is built on the bloc, so the bloc has to come
    // first, and destruction in reverse order ends the log, then the bloc, then the broker. Tests
    // also unpack the struct with structured bindings, which follow this order.
    testing::MqttBroker broker;
    MQTTBloc bloc;
    StateLog<MQTTBloc> log;
};

// Counts the records the application's handler of uncaught errors receives.
struct UncaughtErrors : foundation::LogObserver {
    int count = 0;
    void onError(const foundation::LogRecord&) override { ++count; }
    void onException(const foundation::LogRecord&) override { ++count; }
};

}  // namespace

class TstMqtt : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void initTestCase();
    void connectRequestFromTheBackendSettings();
    void brokerAddress_data();
    void brokerAddress();
    void routing_data();
    void routing();
    void unreadablePayloadIsReported();
    void liveEventsReachTheListeners();
    void aNewConnectReplacesTheClient();
    void messageRightAfterTheSubscriptionIsKept();
    void disconnectWhileConnectingDropsTheConnection();
    void refusedCredentialsEndInError();
    void brokerOfAnotherAuthorityIsRefused();
    void portThatIsNotANumberConnectsNothing();
    void reconnectsAfterABrokerRestart();
    void hostilePayloadCostsTheNextEventNothing();
    void disconnect();

  private:
    // Written once by initTestCase and only read afterwards.
    bool _haveBroker = false;
};

// A failed start does not fail the run here. The flag stays false, the broker's own log is printed
// to show the cause, and the live tests hand the flag to PELM_REQUIRE_TOOL.
void TstMqtt::initTestCase() {
    testing::MqttBroker probe;
    _haveBroker = probe.start();
    if (!_haveBroker) qWarning() << "mosquitto did not start:" << probe.log();
}

void TstMqtt::connectRequestFromTheBackendSettings() {
    auto settings = foundation::json::decode<MqttModel>(
        testing::FakeBackend::fixture(QStringLiteral("core/mqtt_config.json")));
    const auto request = MQTTConnect::forSettings(settings);
    QVERIFY(request);
    QCOMPARE(request->server, QStringLiteral("mqtt.pelm.vn"));
    QCOMPARE(request->topic, QStringLiteral("crm/pelm-hn"));
    QCOMPARE(request->username, QStringLiteral("pelm_agent_1021"));
    QCOMPARE(request->password, QStringLiteral("mq!7Rk2pWz"));
    QCOMPARE(request->port, QStringLiteral("8884"));  // the WebSocket port, not the send port
    // The data is still complete at this point, so the missing request can only be due to success
    // being false.
    settings.success = false;
    QVERIFY(!MQTTConnect::forSettings(settings));
}

void TstMqtt::brokerAddress_data() {
    QTest::addColumn<QString>("server");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("uri");
    QTest::newRow("host") << "mqtt.pelm.vn" << 8084 << "wss://mqtt.pelm.vn:8084";
    QTest::newRow("host with a path")
        << "mqtt.pelm.vn/mqtt" << 8884 << "wss://mqtt.pelm.vn:8884/mqtt";
}

void TstMqtt::brokerAddress() {
    QFETCH(QString, server);
    QFETCH(int, port);
    QFETCH(QString, uri);
    QCOMPARE(MQTTBloc::brokerUri(server, port), uri);
}

void TstMqtt::routing_data() {
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<int>("event");  // index in MQTTEvent, -1 when dropped

    // The indexes are taken from the variant itself, so reordering its alternatives does not
    // invalidate the rows.
    const int social = int(MQTTEvent(MQTTOnMessageSocialChat{}).index());
    const int internal = int(MQTTEvent(MQTTOnMessageInternalChat{}).index());
    const int call = int(MQTTEvent(MQTTOnMessageCall{}).index());
    QTest::newRow("customer chat") << liveEvent("chat") << social;
    QTest::newRow("staff chat") << liveEvent("internal") << internal;
    QTest::newRow("call log") << liveEvent("call") << call;
    // In this event the detail is an object where the routed kinds carry text, and the expected
    // outcome is that it is dropped.
    QTest::newRow("campaign with an object detail") << liveEvent("campaign") << -1;
    QTest::newRow("object in lower case")
        << QByteArray(liveEvent("call")).replace("\"CALL\"", "\"call\"") << -1;
    QTest::newRow("no inner data")
        << QByteArray(R"({"eventName":"x","data":{"action":"create","object":"CALL"}})") << -1;
    QTest::newRow("inner data a number")
        << QByteArray(R"({"eventName":"x","data":{"object":"CALL","data":7}})") << -1;
    QTest::newRow("object a number")
        << QByteArray(R"({"eventName":"x","data":{"object":1,"data":"a:0:{}"}})") << -1;
    // The inner text is valid JSON here, so the row isolates the unknown object name as the reason
    // for dropping the event.
    QTest::newRow("unknown object")
        << QByteArray(R"({"eventName":"x","data":{"object":"TICKET","data":"{}"}})") << -1;
    QTest::newRow("top-level list") << QByteArray(R"([{"data":{"object":"CALL"}}])") << -1;
    QTest::newRow("not JSON") << QByteArray("SignUp topic in App") << -1;
    QTest::newRow("empty") << QByteArray() << -1;
}

void TstMqtt::routing() {
    QFETCH(QByteArray, payload);
    QFETCH(int, event);
    const auto routed = MQTTBloc::route(QStringLiteral("pelm/") + agentTopic, payload);
    // The absence of an event is mapped to -1, which cannot clash with the index of a real
    // alternative.
    QCOMPARE(routed ? int(routed->index()) : -1, event);
}

void TstMqtt::unreadablePayloadIsReported() {
    auto errors = std::make_shared<UncaughtErrors>();
    foundation::Logger::instance().addObserver(errors);
    // A customer-chat event must carry its eventName. What a peer sends is outside
    // input: dropped with a warning, never an error report a peer could flood.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("does not read"));
    const auto routed = MQTTBloc::route(
        QStringLiteral("pelm/crm"), R"({"message":"x","data":{"action":"create","object":"CHAT",)"
                                    R"("data":"{\"content\":\"Chào\"}"}})");
    // The observer is removed before the checks because a failing QVERIFY leaves the function at
    // once. Placed after them, a failure would leave the observer registered during later tests.
    foundation::Logger::instance().removeObserver(errors);
    QVERIFY(!routed);
    QCOMPARE(errors->count, 0);
}

void TstMqtt::liveEventsReachTheListeners() {
    PELM_REQUIRE_TOOL(_haveBroker, "mosquitto is not available");
    Live live;
    auto& [broker, bloc, log] = live;
    QVERIFY(bloc.clientId().startsWith(QStringLiteral("pelm_desktop_client_")));
    QVERIFY(live.subscribed());
    QVERIFY(log.is<MQTTConnecting>(0));
    QVERIFY(log.is<MQTTConnected>(1));
    // Later positions are counted from here, so they do not depend on how many states the
    // connection itself produced.
    const auto before = log.count();

    const QString topic = QStringLiteral("pelm/") + agentTopic;
    QVERIFY(broker.publish(topic, liveEvent("call")));
    // The inner data is an object instead of text, so this message and the non-JSON one after it
    // must produce no state.
    QVERIFY(broker.publish(topic, R"({"data":{"object":"CALL","data":{"linkedId":"1"}}})"));
    QVERIFY(broker.publish(topic, "not JSON"));
    QVERIFY(broker.publish(topic, liveEvent("call")));  // the same message again: a new state
    // Vietnamese text sent as raw UTF-8 and as \u escapes both arrive intact.
    QVERIFY(broker.publish(topic, liveEvent("chat")));
    QVERIFY(broker.publish(
        topic, R"({"eventName":"new_message","message":"Tin nh\u1eafn m\u1edbi t\u1eeb Zalo",)"
               R"("userId":37,"data":{"action":"create","object":"CHAT","from":7,"to":37,)"
               R"("data":"{\"content\":\"Cho m\u00ecnh h\u1ecfi gi\u00e1 \u1ea1\"}"}})"));
    // Published last and on another team's topic, so a subscription that is too wide would show up
    // as a fifth state.
    QVERIFY(broker.publish(QStringLiteral("pelm/crm/other-team"), liveEvent("internal")));
    // Seven messages are published and four may arrive: two calls and two chats. The exact
    // comparison after the pause catches any that come too late for the first check.
    QTRY_COMPARE_WITH_TIMEOUT(log.count(), before + 4, 10000);
    QTest::qWait(300);
    QCOMPARE(log.count(), before + 4);

    QCOMPARE(log.at<MQTTMessageCall>(before).model.data.data->callStatus,
             QStringLiteral("NO ANSWER"));
    QVERIFY(log.is<MQTTMessageCall>(before + 1));
    for (std::size_t i : {before + 2, before + 3}) {
        const auto& chat = log.at<MQTTMessageSocialChat>(i).model;
        QCOMPARE(chat.message, QStringLiteral("Tin nhắn mới từ Zalo"));
        QCOMPARE(chat.data.data.content, boost::json::value("Cho mình hỏi giá ạ"));
    }
}

void TstMqtt::aNewConnectReplacesTheClient() {
    PELM_REQUIRE_TOOL(_haveBroker, "mosquitto is not available");
    Live live;
    auto& [broker, bloc, log] = live;
    QVERIFY(live.subscribed());
    // A QPointer becomes null when its object is destroyed, so it serves both to recognise the
    // same client and to see the old one go.
    const QPointer<const MqttClient> first(bloc.client());

    // The same settings again (every dashboard state carries them): the live
    // connection stays, no new handshake.
    const auto before = log.count();
    bloc.add(connectTo(broker));
    bloc.add(connectTo(broker));
    QTest::qWait(500);
    QCOMPARE(bloc.client(), first.data());
    QCOMPARE(log.count(), before);
    // The broker's log names the client id when a client connects. One match shows that the
    // repeated requests caused no second handshake, which the state log alone would not prove.
    QCOMPARE(broker.log().count(" as " + bloc.clientId().toUtf8()), 1);

    // Other settings (signed in again as another agent): a new client replaces it.
    auto other = connectTo(broker);
    // A different topic is enough to count as other settings; host and credentials stay the same.
    other.topic = QStringLiteral("crm/pelm-dn");
    bloc.add(other);
    QTRY_VERIFY_WITH_TIMEOUT(bloc.client() != first.data() && bloc.isSubscribed(), 15000);
    QTRY_VERIFY_WITH_TIMEOUT(first.isNull(), 5000);
    // The new connected state must be in the log before the count is taken, or it would later be
    // mistaken for a message.
    QVERIFY(log.waitFrom<MQTTConnected>(before));
    const auto afterSwitch = log.count();
    // The old topic is served first, so a leftover client or subscription would add a second state
    // to the one expected.
    QVERIFY(broker.publish(QStringLiteral("pelm/") + agentTopic, liveEvent("call")));
    QVERIFY(broker.publish(QStringLiteral("pelm/crm/pelm-dn"), liveEvent("call")));
    QTRY_COMPARE_WITH_TIMEOUT(log.count(), afterSwitch + 1, 10000);
    QTest::qWait(300);
    QCOMPARE(log.count(), afterSwitch + 1);  // one client, its own topic only
}

void TstMqtt::messageRightAfterTheSubscriptionIsKept() {
    PELM_REQUIRE_TOOL(_haveBroker, "mosquitto is not available");
    Live live;
    auto& [broker, bloc, log] = live;
    QVERIFY(broker.start());
    // A retained message reaches the client right behind the subscription's
    // acknowledgement.
    QVERIFY(broker.publish(QStringLiteral("pelm/") + agentTopic, liveEvent("call"), true));
    bloc.add(connectTo(broker));
    QTRY_VERIFY_WITH_TIMEOUT(bloc.isSubscribed(), 15000);
    // This looks at the current state, not the log, so the call must come after the connected
    // state and not be covered by it.
    QTRY_VERIFY_WITH_TIMEOUT(bloc.is<MQTTMessageCall>(), 5000);
}

void TstMqtt::disconnectWhileConnectingDropsTheConnection() {
    PELM_REQUIRE_TOOL(_haveBroker, "mosquitto is not available");
    Live live;
    auto& [broker, bloc, log] = live;
    QVERIFY(live.connect());
    bloc.add(MQTTDisconnect{});  // signed out before the broker answered
    QTRY_VERIFY_WITH_TIMEOUT(!bloc.client(), 2000);
    // Gives an abandoned handshake time to finish. If it were still alive, it would add a
    // connected state or deliver the call published next.
    QTest::qWait(1500);
    QVERIFY(broker.publish(QStringLiteral("pelm/") + agentTopic, liveEvent("call")));
    QTest::qWait(1000);
    QCOMPARE(log.count(), std::size_t(1));  // MQTTConnecting only
    QVERIFY(bloc.is<MQTTConnecting>());
    QVERIFY(!bloc.isSubscribed());

    // The next agent connects as usual.
    bloc.add(connectTo(broker));
    QTRY_VERIFY_WITH_TIMEOUT(bloc.isSubscribed(), 15000);
}

void TstMqtt::refusedCredentialsEndInError() {
    PELM_REQUIRE_TOOL(_haveBroker, "mosquitto is not available");
    Live live;
    auto& [broker, bloc, log] = live;
    auto event = connectTo(broker);
    // Only the password is wrong, so the error cannot come from the address or the certificate.
    event.password = QStringLiteral("sai-mat-khau");
    QVERIFY(live.connect(event));
    QVERIFY(log.waitFrom<MQTTError>(0, 30000));
    QVERIFY(log.is<MQTTConnecting>(0));
    QVERIFY(!bloc.isSubscribed());
    // The client object still exists after a refusal, so it can be asked here; after a requested
    // disconnect it is gone.
    QVERIFY(!bloc.client()->isConnected());
}

void TstMqtt::brokerOfAnotherAuthorityIsRefused() {
    PELM_REQUIRE_TOOL(_haveBroker, "mosquitto is not available");
    // Declared before live and therefore destroyed after it, so the pointer handed to the broker
    // stays valid. The credentials are the broker's own, which leaves its certificate as the
    // reason for the error.
    const testing::TestCa foreign = testing::TestCa::makeForeign();
    Live live(&foreign);
    QVERIFY(live.connect());
    QTRY_VERIFY_WITH_TIMEOUT(live.bloc.is<MQTTError>(), 30000);
    QVERIFY(!live.bloc.isSubscribed());
}

void TstMqtt::portThatIsNotANumberConnectsNothing() {
    MQTTBloc bloc;
    StateLog<MQTTBloc> log(bloc);
    // The empty port cannot be read as a number. MQTTConnecting is still delivered, but no client
    // is created and no further state follows, so listeners must not count on an error here.
    bloc.add(MQTTConnect{QStringLiteral("127.0.0.1"), agentTopic, QStringLiteral("u"),
                         QStringLiteral("p"), QString()});
    QTRY_COMPARE_WITH_TIMEOUT(log.count(), std::size_t(1), 2000);
    QTest::qWait(200);
    QCOMPARE(log.count(), std::size_t(1));
    QVERIFY(bloc.is<MQTTConnecting>());
    QVERIFY(!bloc.client());
}

void TstMqtt::reconnectsAfterABrokerRestart() {
    PELM_REQUIRE_TOOL(_haveBroker, "mosquitto is not available");
    Live live;
    auto& [broker, bloc, log] = live;
    QVERIFY(live.subscribed());

    QVERIFY(broker.restart());
    const auto before = log.count();
    // The count has to grow as well, because the newest state may still be the MQTTConnected of
    // the first connection and would satisfy the type check alone.
    QTRY_VERIFY_WITH_TIMEOUT(log.count() > before && log.is<MQTTConnected>(log.count() - 1), 30000);
    // Subscribed again: messages flow as before. The re-subscription may still be
    // on its way, so publish until one arrives.
    const QString topic = QStringLiteral("pelm/") + agentTopic;
    // A count is also the index of the next state, so the first message after the reconnection is
    // found at connectedAt.
    const auto connectedAt = log.count();
    // Tries up to 50 times with 200 ms between attempts, about ten seconds in total, and stops at
    // the first new state. Messages sent before the re-subscription may be lost, which is why one
    // publish is not enough.
    for (int i = 0; i < 50 && log.count() == connectedAt; ++i) {
        QVERIFY(broker.publish(topic, liveEvent("internal")));
        QTest::qWait(200);
    }
    QVERIFY(log.count() > connectedAt);
    QVERIFY(log.is<MQTTMessageInternalChat>(connectedAt));
}

// A payload nested far deeper than any live event (also inside the event's embedded
// text) is refused by the parser's depth bound as soon as it is read: no state, no error
// report, no stack spent on it, and the event after it is delivered as usual.
void TstMqtt::hostilePayloadCostsTheNextEventNothing() {
    // Builds balanced brackets: a depth of 3 gives [[[]]].
    const auto nested = [](int depth) { return QByteArray(depth, '[') + QByteArray(depth, ']'); };
    auto errors = std::make_shared<UncaughtErrors>();
    foundation::Logger::instance().addObserver(errors);
    // The outer object is only a few levels deep and reads normally, so the brackets are met when
    // the embedded text is parsed. This reaches the second parse, which the plain nested payload
    // never gets to.
    const QByteArray inText = R"({"eventName":"new_message","message":"x","data":{"action":)"
                              R"("create","object":"CHAT","data":")" +
                              QByteArray(100000, '[') + R"("}})";
    QVERIFY(!MQTTBloc::route(QStringLiteral("pelm/crm"), nested(100000)));
    // Expected for the second call alone. Qt Test fails the test if an announced message does not
    // appear, so this line also proves that the warning is written.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("does not read"));
    QVERIFY(!MQTTBloc::route(QStringLiteral("pelm/crm"), inText));
    foundation::Logger::instance().removeObserver(errors);
    QCOMPARE(errors->count, 0);

    PELM_REQUIRE_TOOL(_haveBroker, "mosquitto is not available");
    Live live;
    auto& [broker, bloc, log] = live;
    QVERIFY(live.subscribed());
    const auto before = log.count();
    const QString topic = QStringLiteral("pelm/") + agentTopic;
    // Kept small: the broker's WebSocket side sends a large message slowly.
    QVERIFY(broker.publish(topic, nested(5000)));
    QVERIFY(broker.publish(topic, liveEvent("internal")));
    QTRY_VERIFY_WITH_TIMEOUT(log.count() > before, 10000);
    // The nested payload was sent first, so one state in total, of the internal-chat kind, shows
    // that it left nothing behind and did not hold up its successor.
    QCOMPARE(log.count(), before + 1);
    QVERIFY(log.is<MQTTMessageInternalChat>(before));
}

void TstMqtt::disconnect() {
    // This part needs no broker and therefore stands before the tool check. A disconnect without a
    // client must deliver no state at all.
    MQTTBloc idle;
    StateLog<MQTTBloc> idleLog(idle);
    idle.add(MQTTDisconnect{});  // nothing to disconnect
    QTest::qWait(100);
    QCOMPARE(idleLog.count(), std::size_t(0));
    QVERIFY(idle.is<MQTTInitial>());

    PELM_REQUIRE_TOOL(_haveBroker, "mosquitto is not available");
    Live live;
    auto& [broker, bloc, log] = live;
    QVERIFY(live.subscribed());
    const auto connected = log.count();
    // Watches the client object itself, because bloc.client() returning null would not show that
    // the old client was destroyed.
    const QPointer<const MqttClient> client(bloc.client());
    bloc.add(MQTTDisconnect{});
    QTRY_VERIFY_WITH_TIMEOUT(client.isNull(), 5000);  // the client goes
    QVERIFY(!bloc.client());
    QVERIFY(bloc.is<MQTTConnected>());  // the last state stays
    QVERIFY(broker.publish(QStringLiteral("pelm/") + agentTopic, liveEvent("call")));
    QTest::qWait(2500);  // no reconnection after a requested disconnect, no message
    QCOMPARE(log.count(), connected);
}

// The waits above depend on the event loop of the QCoreApplication that this macro creates.
QTEST_GUILESS_MAIN(TstMqtt)
#include "tst_mqtt.moc"
