/*
 * Checks how live events for social chat, internal chat, call log and campaign log decode into
 * their models, and what makes decoding throw. Tests usually take a payload of live_events.json,
 * change a key through with() or without(), then compare fields or expect fj::DecodeError. An
 * event nests a record at data.data, which may arrive as an object, as JSON text or as
 * PHP-serialized text, depending on the model. A bad record either is left out, giving an empty
 * optional, or fails the whole event. The four models differ in strictness, so a rule seen for one
 * need not hold for another.
 */
#include "core/data/call_log/call_log_model.h"
#include "core/data/campaign_log/campaign_log_model.h"
#include "core/data/internal_chat/internal_chat_model.h"
#include "core/data/social_chat/social_chat_model.h"
#include "model_test_support.h"

namespace fj = foundation::json;
using namespace core;

namespace {
// Picks one event of the fixture by its key: chat, internal, call or campaign. It is returned by
// value, so callers may alter the result freely.
boost::json::value payload(const char* name) { return modelFixtureAt("live_events.json", {name}); }
// The event with one key of `data` (or of the event itself) replaced.
boost::json::value with(boost::json::value v, std::string_view key, const boost::json::value& x,
                        bool inData = true) {
    // v is the function's own copy, so the caller's value stays unchanged. With inData the event
    // must already hold an object under data, otherwise as_object() throws; the key itself need
    // not exist, as operator[] adds it.
    boost::json::object& target = inData ? v.as_object()["data"].as_object() : v.as_object();
    target[key] = x;
    return v;
}
// Counterpart of with() that removes the key, so a missing key can be tested apart from a null
// one. Erasing a key that is not there changes nothing.
boost::json::value without(boost::json::value v, std::string_view key, bool inData = true) {
    (inData ? v.as_object()["data"].as_object() : v.as_object()).erase(key);
    return v;
}
}  // namespace

class TstModelsLiveEvents : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void socialChat();
    void socialChatFailures_data();
    void socialChatFailures();
    void internalChat();
    void internalChatInnerRecord();
    void internalChatFailures_data();
    void internalChatFailures();
    void callLog();
    void callLogFailures();
    void campaignLog();
    void missingEventNames();
    void roundTrips();
};

void TstModelsLiveEvents::socialChat() {
    const auto m = fj::decode<SocialChatModel>(payload("chat"));
    QCOMPARE(m.eventName, QStringLiteral("new_message"));
    QCOMPARE(m.userId, 37);
    QCOMPARE(m.data.object, QStringLiteral("CHAT"));
    QCOMPARE(m.data.from, 7);  // text "7"
    QCOMPARE(m.data.group, std::optional<QString>("zalo"));
    // The message row sits inside the event data as JSON text, hence the doubled data.data;
    // decoding parses it on the way.
    QCOMPARE(m.data.data.conversationDetailId, 551203);
    QCOMPARE(m.data.data.conversationId, 0);  // 12.0 is a real number
    QCOMPARE(m.data.data.msgId, std::optional<QString>("zl.9912"));
    QCOMPARE(m.data.data.userId, 0);
    // content and senderName stay raw JSON values, so they are compared with boost::json::value
    // and not with QString.
    QCOMPARE(m.data.data.content, boost::json::value("Cho mình hỏi giá ạ"));
    QCOMPARE(m.data.data.senderName, boost::json::value("Phạm Minh Khôi"));
    QVERIFY(m.data.data.downloadClass.is_null());
    QVERIFY(fj::toText(m).startsWith(QStringLiteral("SocialChatModel(eventName: new_message")));
    QVERIFY(fj::toText(m).contains(QStringLiteral("ChatMqttData(action: create")));
}

void TstModelsLiveEvents::socialChatFailures_data() {
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("value");  // "" removes the key
    QTest::addColumn<bool>("inData");
    QTest::newRow("no eventName") << QByteArray("eventName") << QByteArray() << false;
    QTest::newRow("null message") << QByteArray("message") << QByteArray("null") << false;
    QTest::newRow("userId text") << QByteArray("userId") << QByteArray(R"("37")") << false;
    QTest::newRow("data not object") << QByteArray("data") << QByteArray(R"("x")") << false;
    QTest::newRow("no action") << QByteArray("action") << QByteArray() << true;
    QTest::newRow("object number") << QByteArray("object") << QByteArray("1") << true;
    QTest::newRow("group number") << QByteArray("group") << QByteArray("3") << true;
    QTest::newRow("no inner data") << QByteArray("data") << QByteArray() << true;
    // A ready-made object is refused too; this model wants the row as text, unlike
    // InternalChatModel.
    QTest::newRow("inner data object") << QByteArray("data") << QByteArray("{}") << true;
    QTest::newRow("inner text not JSON") << QByteArray("data") << QByteArray(R"("{oops")") << true;
    QTest::newRow("inner text of list") << QByteArray("data") << QByteArray(R"("[]")") << true;
    // JSON inside JSON: fj::parse turns this into a string whose content is {"msg_id": 5}, and
    // decoding that row then meets a number where text is wanted.
    QTest::newRow("msg_id number")
        << QByteArray("data") << QByteArray(R"("{\"msg_id\": 5}")") << true;
    QTest::newRow("sender_id number")
        << QByteArray("data") << QByteArray(R"("{\"sender_id\": 5}")") << true;
}

void TstModelsLiveEvents::socialChatFailures() {
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, value);
    QFETCH(bool, inData);
    const std::string k = key.toStdString();
    const boost::json::value v = value.isEmpty()
                                     ? without(payload("chat"), k, inData)
                                     : with(payload("chat"), k, fj::parse(value), inData);
    QVERIFY_THROWS_EXCEPTION(fj::DecodeError, fj::decode<SocialChatModel>(v));
}

void TstModelsLiveEvents::internalChat() {
    const auto m = fj::decode<InternalChatModel>(payload("internal"));
    QCOMPARE(m.data.group, fj::parse("[412]"));
    QVERIFY(m.data.data.has_value());
    QCOMPARE(m.data.data->internal_chat_detail_id, 90212);
    QCOMPARE(m.data.data->reacts, (std::vector<QString>{"like"}));
    QCOMPARE(m.data.data->sender_name, boost::json::value("Trần Văn Đức"));
    QVERIFY(fj::toText(*m.data.data)
                .startsWith(QStringLiteral("InternalChatDetail(internal_chat_detail_id: 90212")));

    // Nothing but the name is given: data falls back to a default InternalChatData, whose inner
    // record is absent and whose from is 0.
    const auto bare = fj::decode<InternalChatModel>(R"({"eventName":"x"})");
    QCOMPARE(bare.data, InternalChatData{});
    QVERIFY(!bare.data.data);
    QCOMPARE(bare.data.from, 0);
}

void TstModelsLiveEvents::internalChatInnerRecord() {
    const auto asText = fj::decode<InternalChatModel>(payload("internal"));
    // Unwraps the record that the fixture carries as text, so the same content can be sent as an
    // object; both forms must give equal models.
    const boost::json::value inner =
        fj::parse(payload("internal").at("data").at("data").as_string());
    const auto asObject = fj::decode<InternalChatModel>(with(payload("internal"), "data", inner));
    QCOMPARE(asObject, asText);

    auto noKey = inner;
    noKey.as_object().erase("internal_chat_detail_id");
    QVERIFY(!fj::decode<InternalChatModel>(with(payload("internal"), "data", noKey)).data.data);
    // The presence of internal_chat_detail_id decides whether there is a record, not its value:
    // erased gives no record, null gives a record with id 0.
    auto nullKey = noKey;
    nullKey.as_object()["internal_chat_detail_id"] = nullptr;
    const auto kept = fj::decode<InternalChatModel>(with(payload("internal"), "data", nullKey));
    QVERIFY(kept.data.data.has_value());
    QCOMPARE(kept.data.data->internal_chat_detail_id, 0);
    auto noChatId = inner;
    noChatId.as_object().erase("internal_chat_id");
    QCOMPARE(fj::decode<InternalChatModel>(with(payload("internal"), "data", noChatId))
                 .data.data->internal_chat_id,
             0);
    // Content that is not an object drops the record without an error: a number, a list, and text
    // whose JSON is itself a string.
    QVERIFY(!fj::decode<InternalChatModel>(with(payload("internal"), "data", 5)).data.data);
    QVERIFY(!fj::decode<InternalChatModel>(with(payload("internal"), "data", fj::parse("[1]")))
                 .data.data);
    QVERIFY(
        !fj::decode<InternalChatModel>(with(payload("internal"), "data", "\"text\"")).data.data);
}

void TstModelsLiveEvents::internalChatFailures_data() {
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<bool>("inData");
    QTest::newRow("userId text") << QByteArray("userId") << QByteArray(R"("15")") << false;
    QTest::newRow("eventName number") << QByteArray("eventName") << QByteArray("1") << false;
    QTest::newRow("data list") << QByteArray("data") << QByteArray("[]") << false;
    // from must be a number here, while SocialChatModel reads the text "7" as 7.
    QTest::newRow("from text") << QByteArray("from") << QByteArray(R"("12")") << true;
    // Text that fails to parse throws, in contrast to text that parses to a non-object, which only
    // leaves the record out.
    QTest::newRow("inner text not JSON") << QByteArray("data") << QByteArray(R"("{")") << true;
    // Once the id key is present, a wrong type inside the record fails the event instead of
    // dropping the record.
    QTest::newRow("react not text")
        << QByteArray("data") << QByteArray(R"({"internal_chat_detail_id":1,"reacts":[1]})")
        << true;
    QTest::newRow("detail id text")
        << QByteArray("data") << QByteArray(R"({"internal_chat_detail_id":"1"})") << true;
}

void TstModelsLiveEvents::internalChatFailures() {
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, value);
    QFETCH(bool, inData);
    QVERIFY_THROWS_EXCEPTION(
        fj::DecodeError, fj::decode<InternalChatModel>(with(payload("internal"), key.toStdString(),
                                                            fj::parse(value), inData)));
}

void TstModelsLiveEvents::callLog() {
    const auto m = fj::decode<CallLogModel>(payload("call"));
    QVERIFY(m.data.data.has_value());
    const CallDetail& c = *m.data.data;
    QCOMPARE(c.linkedId, QStringLiteral("1766283302.113"));
    QCOMPARE(c.callKey, QStringLiteral("ck-881"));
    QCOMPARE(c.callStatus, QStringLiteral("NO ANSWER"));
    QCOMPARE(c.customerName, boost::json::value("Phạm Minh Khôi"));
    QCOMPARE(c.phone, QStringLiteral("0912345678"));
    QCOMPARE(c.callDate, QString());
    QCOMPARE(c.src, QString());

    // PHP serialization: a:2 announces two pairs and s:8 a string of 8 bytes, so the counts must
    // be changed along with the text. Without callKey the record is left out, though linkedId and
    // phone are there.
    const QByteArray noCallKey = R"(a:2:{s:8:"linkedId";s:1:"1";s:5:"phone";s:3:"123";})";
    QVERIFY(!fj::decode<CallLogModel>(
                 with(payload("call"), "data", boost::json::string(noCallKey.constData())))
                 .data.data);
    // N is PHP's null; phone then becomes an empty string and the record is kept.
    const QByteArray nullPhone =
        R"(a:3:{s:8:"linkedId";s:1:"1";s:7:"callKey";s:1:"k";s:5:"phone";N;})";
    const auto withNull = fj::decode<CallLogModel>(
        with(payload("call"), "data", boost::json::string(nullPhone.constData())));
    QCOMPARE(withNull.data.data->phone, QString());
    const auto asObject = fj::decode<CallLogModel>(
        with(payload("call"), "data", fj::parse(R"({"linkedId":"9","callKey":"k","dst":"1012"})")));
    QCOMPARE(asObject.data.data->dst, QStringLiteral("1012"));
    QVERIFY(!fj::decode<CallLogModel>(with(payload("call"), "data", 12)).data.data);
    QVERIFY(!fj::decode<CallLogModel>(R"({})").data.data);
}

void TstModelsLiveEvents::callLogFailures() {
    // An integer phone throws instead of being turned into text; as a number it has no room for
    // the leading zero of 0912345678.
    const QByteArray intPhone =
        R"(a:3:{s:8:"linkedId";s:1:"1";s:7:"callKey";s:1:"k";s:5:"phone";i:912345678;})";
    QVERIFY_THROWS_EXCEPTION(
        fj::DecodeError, fj::decode<CallLogModel>(with(payload("call"), "data",
                                                       boost::json::string(intPhone.constData()))));
    // This integer exceeds even an unsigned 64-bit value (about 1.8e19). The overflow fails the
    // whole event although linkedId and callKey are both present.
    const QByteArray huge =
        R"(a:3:{s:8:"linkedId";s:1:"1";s:7:"callKey";s:1:"k";s:1:"x";i:99999999999999999999;})";
    QVERIFY_THROWS_EXCEPTION(
        fj::DecodeError, fj::decode<CallLogModel>(
                             with(payload("call"), "data", boost::json::string(huge.constData()))));
    QVERIFY_THROWS_EXCEPTION(fj::DecodeError,
                             fj::decode<CallLogModel>(with(payload("call"), "to", "37")));
    QVERIFY_THROWS_EXCEPTION(fj::DecodeError,
                             fj::decode<CallLogModel>(with(payload("call"), "data", "x", false)));
}

void TstModelsLiveEvents::campaignLog() {
    const auto m = fj::decode<CampaignLogModel>(payload("campaign"));
    QCOMPARE(m.userId, 15);
    QCOMPARE(m.data.id_object, 301);
    QCOMPARE(m.data.from, 2);
    QCOMPARE(m.data.to, 0);  // 3.0 is a real number
    QCOMPARE(m.data.data->campaignName, QStringLiteral("Tri ân khách hàng Tết 2027"));

    // Lengths count UTF-8 bytes, not characters: Hà is s:3 because à takes two bytes.
    const QByteArray php =
        R"(a:3:{s:8:"userName";s:3:"Huy";s:9:"agentName";s:3:"Hà";s:6:"action";s:4:"move";})";
    const auto fromPhp = fj::decode<CampaignLogModel>(
        with(payload("campaign"), "data", boost::json::string(php.constData())));
    QCOMPARE(fromPhp.data.data->agentName, QStringLiteral("Hà"));
    QCOMPARE(fromPhp.data.data->campaignName, QString());
    // userName without agentName does not make a record, so it is left out; with agentName present
    // but numeric, as tested further down, decoding throws.
    QVERIFY(!fj::decode<CampaignLogModel>(
                 with(payload("campaign"), "data", fj::parse(R"({"userName":"x"})")))
                 .data.data);
    // Lenient integers never fail.
    const auto odd = fj::decode<CampaignLogModel>(
        with(with(payload("campaign"), "userId", fj::parse("[1]"), false), "id_object", "abc"));
    QCOMPARE(odd.userId, 0);
    QCOMPARE(odd.data.id_object, 0);
    // The leniency does not extend to text fields: a number in place of the action text still
    // throws.
    QVERIFY_THROWS_EXCEPTION(fj::DecodeError,
                             fj::decode<CampaignLogModel>(with(payload("campaign"), "action", 5)));
    QVERIFY_THROWS_EXCEPTION(fj::DecodeError, fj::decode<CampaignLogModel>(with(
                                                  payload("campaign"), "data",
                                                  fj::parse(R"({"userName":"x","agentName":5})"))));
    QVERIFY(
        fj::toText(m).contains(QStringLiteral("CampaignLogData(action: transfer, id_object: 301")));
}

void TstModelsLiveEvents::missingEventNames() {
    // Of the four models, only social chat insists on eventName; the other three fall back to an
    // empty string.
    QVERIFY_THROWS_EXCEPTION(
        fj::DecodeError, fj::decode<SocialChatModel>(without(payload("chat"), "eventName", false)));
    QCOMPARE(
        fj::decode<InternalChatModel>(without(payload("internal"), "eventName", false)).eventName,
        QString());
    QCOMPARE(fj::decode<CallLogModel>(without(payload("call"), "eventName", false)).eventName,
             QString());
    QCOMPARE(
        fj::decode<CampaignLogModel>(without(payload("campaign"), "eventName", false)).eventName,
        QString());
}

void TstModelsLiveEvents::roundTrips() {
    const auto chat = fj::decode<SocialChatModel>(payload("chat"));
    checkRoundTrip(chat);
    // The message row travels back as JSON text, as it came.
    QVERIFY(fj::encode(chat).at("data").at("data").is_string());
    checkRoundTrip(fj::decode<InternalChatModel>(payload("internal")));
    const auto call = fj::decode<CallLogModel>(payload("call"));
    // Unlike the chat row, the call record is written as an object, a form that CallLogModel also
    // reads, as the dst case in callLog shows.
    QVERIFY(fj::encode(call).at("data").at("data").is_object());
    checkRoundTrip(call);
    checkRoundTrip(fj::decode<CampaignLogModel>(payload("campaign")));
    // Default models cover the case where the inner record is absent.
    checkRoundTrip(InternalChatModel{});
    checkRoundTrip(CallLogModel{});
}

QTEST_GUILESS_MAIN(TstModelsLiveEvents)
#include "tst_models_live_events.moc"
