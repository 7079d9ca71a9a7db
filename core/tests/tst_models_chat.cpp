/*
 * Checks how the chat models are read from JSON and written back. Two readers are set against each
 * other: decode, which is strict about the kind of a value, and fromStringJson, which takes
 * numbers and flags written as text and nested records packed as JSON text. ChatDetail and
 * ConversationDetail each have a fromStringJson, and their rules differ in several places.
 * Unreadable input is expected to throw DecodeError, while checkRoundTrip and comparisons with
 * encode cover the writing side.
 */
#include "core/data/models/base_list_response.h"
#include "core/data/models/chat_customer_summaries.h"
#include "core/data/models/chat_detail.h"
#include "core/data/models/chat_info.h"
#include "core/data/models/conversation_detail.h"
#include "core/data/models/conversation_group.h"
#include "core/data/models/meta_list_response.h"
#include "core/data/models/my_emote.h"
#include "core/data/models/send_react_model.h"
#include "model_test_support.h"

namespace fj = foundation::json;
using namespace core;

// as_object throws on anything but an object, so the text passed here has to be a JSON object.
static boost::json::object obj(const QByteArray& json) { return fj::parse(json).as_object(); }

class TstModelsChat : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void chatDetailDefaults();
    void chatDetailFixture();
    void chatDetailRoundTrips();
    void chatDetailKeepsThumbVideoLocal();
    void chatDetailFailures_data();
    void chatDetailFailures();
    void chatDetailFromStringJson();
    void chatDetailFromStringJsonNumbers_data();
    void chatDetailFromStringJsonNumbers();
    void chatDetailFromStringJsonNested();
    void chatDetailFromStringJsonFailures_data();
    void chatDetailFromStringJsonFailures();
    void chatDetailThumbVideo_data();
    void chatDetailThumbVideo();
    void chatRecords();
    void chatRecordFailures_data();
    void chatRecordFailures();
    void emoteKeepsOrder();
    void conversationDetailFixture();
    void conversationDetailDefaultsAndSenderId();
    void conversationFromStringJson();
    void conversationFromStringJsonFlags_data();
    void conversationFromStringJsonFlags();
    void conversationFromStringJsonFailures_data();
    void conversationFromStringJsonFailures();
    void sharedConversationParts_data();
    void sharedConversationParts();
};

void TstModelsChat::chatDetailDefaults() {
    // Missing keys leave the defaults in place: the ids and the type are -1, the timestamp is 0,
    // optionals are empty and description is JSON null.
    const ChatDetail d = fj::decode<ChatDetail>("{}");
    QCOMPARE(d, ChatDetail{});
    QCOMPARE(d.id, -1);
    QCOMPARE(d.internalChatId, -1);
    QCOMPARE(d.senderId, -1);
    QCOMPARE(d.idQuotedReply, -1);
    QCOMPARE(d.type, -1);
    QCOMPARE(d.createdAtTimestamp, 0);
    QVERIFY(!d.reacts && !d.file && !d.params && !d.stickerId && !d.quoted && !d.fileName &&
            !d.thumbVideo);
    QVERIFY(d.description.is_null());
    QCOMPARE(d.user.id, -1);
    // An empty list of reactions is not the same as none at all.
    QVERIFY(!(fj::decode<ChatDetail>(R"({"reacts":[]})") == d));
    QVERIFY(fj::toText(d).startsWith(
        QStringLiteral("ChatDetail(loading: false, error: false, id: -1")));
    // An empty optional prints as null, an empty string as nothing at all.
    QVERIFY(fj::toText(d).contains(QStringLiteral(", fileName: null, size: )")));
}

void TstModelsChat::chatDetailFixture() {
    const auto page =
        fj::decode<MetaListResponse<ChatDetail>>(modelFixture("chat_detail_page.json"));
    QCOMPARE(page.meta->total, 57);
    const auto& msgs = *page.data;
    QCOMPARE(msgs.size(), std::size_t(2));
    QCOMPARE(msgs[0].senderName, QStringLiteral("Nguyễn Thị Thu Hà"));
    QCOMPARE(msgs[0].detailReacts.size(), std::size_t(2));
    QCOMPARE(msgs[0].detailReacts[1].reacts, (std::vector<QString>{"love", "like"}));
    // params keeps the order of the JSON keys, so the first one can be read by position.
    QCOMPARE(msgs[0].params->at(0).first, QStringLiteral("mentions"));
    QVERIFY(msgs[0].description.is_object());
    QCOMPARE(msgs[0].idQuotedReply, -1);
    QCOMPARE(msgs[1].stickerId, std::optional<qint64>(3));
    QCOMPARE(msgs[1].createdAtTimestamp, 1766325940);
    QCOMPARE(msgs[1].quoted->id, 90211);
    QCOMPARE(msgs[1].quoted->user.fullName, QStringLiteral("Nguyễn Thị Thu Hà"));
    // fileName is not a string but a record with basename, extension and dirname, read from the
    // key file_info.
    QCOMPARE(msgs[1].fileName->extension, QStringLiteral("xlsx"));
    QCOMPARE(msgs[1].type, MessageKind::file);
}

void TstModelsChat::chatDetailRoundTrips() {
    const auto page =
        fj::decode<MetaListResponse<ChatDetail>>(modelFixture("chat_detail_page.json"));
    for (const ChatDetail& m : *page.data) checkRoundTrip(m);
    checkRoundTrip(ChatDetail{});
    ChatDetail placeholder;
    // Both flags are expected to come back through encode and decode. fromStringJson, by contrast,
    // leaves loading false even when the input says "true".
    placeholder.loading = true;
    placeholder.error = true;
    placeholder.type = MessageKind::sendingImage;
    placeholder.href = QStringLiteral("/tmp/ảnh chụp.png");
    checkRoundTrip(placeholder);
}

void TstModelsChat::chatDetailKeepsThumbVideoLocal() {
    ChatDetail m;
    m.content = QStringLiteral("video");
    m.thumbVideo = QByteArray("\x89PNG", 4);
    const boost::json::value v = fj::encode(m);
    // thumbVideo is left out of the output, so a decoded copy lacks it and is not equal until the
    // bytes are put back by hand.
    QVERIFY(!v.as_object().contains("thumbVideo"));
    // Counts the written keys; a field added to the output changes this number.
    QCOMPARE(v.as_object().size(), std::size_t(36));
    ChatDetail back = fj::decode<ChatDetail>(v);
    QVERIFY(!back.thumbVideo);
    QVERIFY(!(back == m));
    back.thumbVideo = m.thumbVideo;
    QCOMPARE(back, m);
}

// decode accepts a missing key but not a wrong kind: "12" is not taken for 12, nor 1 for true.
// Entries of detail_reacts ask for more: react_sender_name has to be there, and reacts may not be
// null.
void TstModelsChat::chatDetailFailures_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::newRow("react without sender name")
        << QByteArray(R"({"detail_reacts":[{"user_id":5,"reacts":["like"]}]})");
    QTest::newRow("react with null reacts")
        << QByteArray(R"({"detail_reacts":[{"user_id":5,"react_sender_name":"A","reacts":null}]})");
    QTest::newRow("id as text") << QByteArray(R"({"internal_chat_detail_id":"12"})");
    QTest::newRow("content as number") << QByteArray(R"({"content":12})");
    QTest::newRow("react key not text") << QByteArray(R"({"reacts":[1]})");
    QTest::newRow("params list") << QByteArray(R"({"params":[]})");
    QTest::newRow("quoted text") << QByteArray(R"({"quoted":"{}"})");
    // The strict rules hold inside a quoted message too, so the text "1" for its type fails the
    // outer record.
    QTest::newRow("bad quote inside") << QByteArray(R"({"quoted":{"type":"1"}})");
    QTest::newRow("user text") << QByteArray(R"({"user":"x"})");
    QTest::newRow("file_info number") << QByteArray(R"({"file_info":1})");
    QTest::newRow("flag as number") << QByteArray(R"({"is_pinned":1})");
}

void TstModelsChat::chatDetailFailures() {
    QFETCH(QByteArray, json);
    QVERIFY_THROWS_EXCEPTION(fj::DecodeError, fj::decode<ChatDetail>(json));
    // One bad record fails the whole page: the row "id as text" gives
    // {"data":[{},{"internal_chat_detail_id":"12"}]}, where the first entry is readable on its
    // own.
    QVERIFY_THROWS_EXCEPTION(
        fj::DecodeError, fj::decode<MetaListResponse<ChatDetail>>(R"({"data":[{},)" + json + "]}"));
}

void TstModelsChat::chatDetailFromStringJson() {
    // Numbers and flags arrive as text. The text "true" sets a flag, but "True" and "1" read as
    // false, as same_user and is_msg_in show.
    const ChatDetail m = ChatDetail::fromStringJson(obj(
        R"({"internal_chat_detail_id":"12","type":"1","is_pinned":"true","same_user":"True",
            "is_msg_in":"1","sender_name":"Lê Hoàng Yến","content":"Em gửi anh ạ","loading":"true",
            "sticker_id":"3.9","description":{"a":1},"file":"x.pdf","params":{"k":"v"},
            "reacts":["like",5]})"));
    QCOMPARE(m.id, 12);
    QCOMPARE(m.type, 1);
    QVERIFY(m.isPinned);
    QVERIFY(!m.sameUser);
    QVERIFY(!m.isMsgIn);
    // The input has "loading":"true", yet this reader does not take the flag over.
    QVERIFY(!m.loading && !m.error);
    // The key is missing and still the optional is set, to empty bytes, whereas decode leaves it
    // unset. The same message read in the two ways can therefore compare as different.
    QCOMPARE(m.thumbVideo, std::optional<QByteArray>(QByteArray()));
    QVERIFY(m.detailReacts.empty());
    // A fraction is not cut: "3.9" leaves the sticker unset instead of becoming 3.
    QVERIFY(!m.stickerId);
    QCOMPARE(m.description, fj::parse(R"({"a":1})"));
    QCOMPARE(m.file, std::optional<QString>("x.pdf"));
    QCOMPARE(m.params->value("k"), boost::json::value("v"));
    // Entries of reacts are turned into text, so 5 becomes "5"; decode refuses a number there.
    QCOMPARE(*m.reacts, (std::vector<QString>{"like", "5"}));
    QCOMPARE(m.senderName, QStringLiteral("Lê Hoàng Yến"));
    QCOMPARE(m.internalChatId, -1);
}

// A value that is not a whole number within the range of qint64 becomes 0 instead of failing.
// Blanks around it are dropped and 0x is read as hexadecimal, so "0x10" gives 16, while 12.5 gives
// 0 and is not cut to 12.
void TstModelsChat::chatDetailFromStringJsonNumbers_data() {
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<qint64>("expected");
    QTest::newRow("fraction text") << QByteArray(R"("100.5")") << qint64(0);
    QTest::newRow("blanks") << QByteArray(R"(" 100 ")") << qint64(100);
    QTest::newRow("hex") << QByteArray(R"("0x10")") << qint64(16);
    QTest::newRow("number") << QByteArray("12") << qint64(12);
    QTest::newRow("real number") << QByteArray("12.5") << qint64(0);
    QTest::newRow("word") << QByteArray(R"("abc")") << qint64(0);
    QTest::newRow("empty") << QByteArray(R"("")") << qint64(0);
    QTest::newRow("null") << QByteArray("null") << qint64(0);
    QTest::newRow("too large") << QByteArray(R"("99999999999999999999")") << qint64(0);
}

void TstModelsChat::chatDetailFromStringJsonNumbers() {
    QFETCH(QByteArray, value);
    QFETCH(qint64, expected);
    const auto data = fj::parse(R"({"created_at_timestamp":)" + value + "}").as_object();
    QCOMPARE(ChatDetail::fromStringJson(data).createdAtTimestamp, expected);
    QCOMPARE(ConversationDetail::fromStringJson(data).createdAtTimestamp, expected);
}

void TstModelsChat::chatDetailFromStringJsonNested() {
    // A quote given as text goes through the lenient rules again at each level: the outer text
    // holds the id "3", and the text inside it the type "2". In the raw literal the backslashes
    // belong to JSON, each level escaping the one within.
    const ChatDetail quotedText = ChatDetail::fromStringJson(obj(
        R"({"quoted":"{\"internal_chat_detail_id\": \"3\", \"quoted\": \"{\\\"type\\\": \\\"2\\\"}\"}"})"));
    QCOMPARE(quotedText.quoted->id, 3);
    QCOMPARE(quotedText.quoted->quoted->type, 2);
    // Given as an object the quote is read by the typed rules, where "3" is no number.
    QVERIFY_THROWS_EXCEPTION(
        fj::DecodeError,
        ChatDetail::fromStringJson(obj(R"({"quoted":{"internal_chat_detail_id":"3"}})")));
    QCOMPARE(
        ChatDetail::fromStringJson(obj(R"({"quoted":{"internal_chat_detail_id":3}})")).quoted->id,
        3);

    // A packed user is unpacked and then read by the strict rules, unlike a packed quote: the id
    // has to be the number 7, and "7" is among the failure rows.
    const ChatDetail user =
        ChatDetail::fromStringJson(obj(R"({"user":"{\"id\": 7, \"full_name\": \"A\"}"})"));
    QCOMPARE(user.user.id, 7);
    QCOMPARE(user.user.fullName, QStringLiteral("A"));
    QCOMPARE(user.user.email, QString());

    // Packed text and plain objects may be mixed in one list; each entry is unpacked on its own.
    const ChatDetail reacts = ChatDetail::fromStringJson(obj(
        R"({"detail_reacts":["{\"user_id\": 1, \"react_sender_name\": \"B\", \"reacts\": [\"x\"]}",
                             {"user_id": 2, "react_sender_name": "C", "reacts": []}]})"));
    QCOMPARE(reacts.detailReacts.size(), std::size_t(2));
    QCOMPARE(reacts.detailReacts[0].reactSenderName, QStringLiteral("B"));

    const ChatDetail file = ChatDetail::fromStringJson(
        obj(R"({"file_info":"{\"basename\": \"hop-dong.docx\", \"extension\": \"docx\"}"})"));
    QCOMPARE(file.fileName->basename, QStringLiteral("hop-dong.docx"));
    QCOMPARE(ChatDetail::fromStringJson(obj(R"({"file_info":{"dirname":"/a"}})")).fileName->dirname,
             QStringLiteral("/a"));
}

// The leniency covers numbers and flags, not structure. A text field holding a number is refused,
// and so is a list given as JSON text. Packed text has to parse to an object: "[]" and "7" are
// valid JSON but fail just as "{" does.
void TstModelsChat::chatDetailFromStringJsonFailures_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::newRow("text key holds number") << QByteArray(R"({"sender_name":5})");
    QTest::newRow("reacts as JSON text") << QByteArray(R"({"reacts":"[\"like\"]"})");
    QTest::newRow("detail_reacts as JSON text") << QByteArray(R"({"detail_reacts":"[]"})");
    QTest::newRow("detail react text not JSON") << QByteArray(R"({"detail_reacts":["{oops"]})");
    QTest::newRow("detail react text of list") << QByteArray(R"({"detail_reacts":["[1]"]})");
    QTest::newRow("detail react missing name")
        << QByteArray(R"({"detail_reacts":[{"user_id":1,"reacts":[]}]})");
    QTest::newRow("params text") << QByteArray(R"({"params":"{}"})");
    QTest::newRow("file number") << QByteArray(R"({"file":3})");
    QTest::newRow("quoted text not JSON") << QByteArray(R"({"quoted":"{"})");
    QTest::newRow("quoted text of list") << QByteArray(R"({"quoted":"[]"})");
    QTest::newRow("user text of number") << QByteArray(R"({"user":"7"})");
    QTest::newRow("user id as text") << QByteArray(R"({"user":"{\"id\":\"7\"}"})");
    QTest::newRow("file_info text not JSON") << QByteArray(R"({"file_info":"x"})");
    QTest::newRow("file_info list") << QByteArray(R"({"file_info":[]})");
}

void TstModelsChat::chatDetailFromStringJsonFailures() {
    QFETCH(QByteArray, json);
    QVERIFY_THROWS_EXCEPTION(fj::DecodeError, ChatDetail::fromStringJson(obj(json)));
}

// Unusable input does not fail here: broken base64, a number and a missing key all give empty
// bytes.
void TstModelsChat::chatDetailThumbVideo_data() {
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("missing") << QByteArray() << QByteArray();
    QTest::newRow("empty") << QByteArray(R"("")") << QByteArray();
    QTest::newRow("not base64") << QByteArray(R"("*** not base64 ***")") << QByteArray();
    QTest::newRow("number") << QByteArray("5") << QByteArray();
    QTest::newRow("base64") << QByteArray(R"("aOG6o25o")") << QByteArray("h\xe1\xba\xa3nh");
}

void TstModelsChat::chatDetailThumbVideo() {
    QFETCH(QByteArray, value);
    QFETCH(QByteArray, expected);
    // An empty QByteArray means that the key is left out. The row "empty" is different: its value
    // is the two quote characters, so the key is there and holds an empty string.
    const auto data = value.isEmpty() ? boost::json::object{}
                                      : fj::parse(R"({"thumbVideo":)" + value + "}").as_object();
    const ChatDetail m = ChatDetail::fromStringJson(data);
    QVERIFY(m.thumbVideo.has_value());
    QCOMPARE(*m.thumbVideo, expected);
}

void TstModelsChat::chatRecords() {
    const auto list = fj::decode<BaseListResponse<ChatInfo>>(modelFixture("chat_info_list.json"));
    const ChatInfo& group = list.data->at(0);
    QCOMPARE(group.name, QStringLiteral("Phòng CSKH - Hà Nội"));
    QCOMPARE(group.tagIds, (std::vector<qint64>{1, 2}));
    QCOMPARE(group.users.at(1).id, 12);
    QCOMPARE(group.lastUser.name, QStringLiteral("Trần Văn Đức"));
    const ChatInfo& direct = list.data->at(1);
    QCOMPARE(direct.unreadCount, -1);
    QCOMPARE(direct.botStatus, 1);
    QCOMPARE(direct.directCall, QStringLiteral("1044"));
    for (const ChatInfo& c : *list.data) checkRoundTrip(c);

    const ChatInfo empty = fj::decode<ChatInfo>("{}");
    QCOMPARE(empty, ChatInfo{});
    QCOMPARE(empty.messageCount, -1);
    QCOMPARE(empty.lastUser.id, -1);
    // The value 4 is not refused but replaced by 0, whereas the 1 in the fixture was kept.
    QCOMPARE(fj::decode<ChatInfo>(R"({"bot_status":4})").botStatus, 0);

    // The order of users takes part in equality, so the same members in another order make a
    // different chat.
    ChatInfo swapped = group;
    std::swap(swapped.users[0], swapped.users[1]);
    QVERIFY(!(swapped == group));

    // The key of this record is id_user. A plain id is ignored, which is why id stays at -1 while
    // the name is read.
    const auto suggested = fj::decode<ChatUserSuggested>(R"({"id":5,"name":"A"})");
    QCOMPARE(suggested.id, -1);
    QCOMPARE(suggested.name, QStringLiteral("A"));
    QVERIFY(fj::encode(ChatUserSuggested{9}).as_object().contains("id_user"));

    // ReactData accepts missing keys, and its id starts at 0, not -1. The reactions inside a
    // ChatDetail refuse a missing sender name.
    QCOMPARE(fj::decode<ReactData>("{}"), (ReactData{0, "", {}}));
    const auto react = fj::decode<SendReactModel>(R"({"success":true})");
    QVERIFY(react.success && react.errors.is_null() && react.data.empty());
    checkRoundTrip(fj::decode<SendReactModel>(
        R"({"success":true,"errors":null,"data":[{"user_id":3,"react_sender_name":"Yến","reacts":["haha"]}]})"));
    checkRoundTrip(TagModel{7, QStringLiteral("Khách VIP")});
    checkRoundTrip(ChatUser{2, "Vũ Quang Huy", "huyvq", ""});
}

void TstModelsChat::chatRecordFailures_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::newRow("member not object") << QByteArray(R"({"users":[5]})");
    QTest::newRow("tag not object") << QByteArray(R"({"tags":["x"]})");
    QTest::newRow("tag id text") << QByteArray(R"({"tag_ids":["1"]})");
    QTest::newRow("unread as text") << QByteArray(R"({"unread_count":"3"})");
}

void TstModelsChat::chatRecordFailures() {
    QFETCH(QByteArray, json);
    // A wrong kind inside a single member, tag or tag id fails the chat, and the next check shows
    // that the chat then fails the list it stands in.
    QVERIFY_THROWS_EXCEPTION(fj::DecodeError, fj::decode<ChatInfo>(json));
    QVERIFY_THROWS_EXCEPTION(fj::DecodeError,
                             fj::decode<std::vector<ChatInfo>>("[{}," + json + "]"));
}

void TstModelsChat::emoteKeepsOrder() {
    // The keys are not in alphabetical order, where haha would come first, so a sorted container
    // would fail the checks by position.
    const auto e = fj::decode<MyEmote>(R"({"data":{"like":"👍","love":"❤️","haha":"😆"}})");
    QVERIFY(!e.success);
    QCOMPARE(e.data.at(0).first, QStringLiteral("like"));
    QCOMPARE(e.data.at(1).first, QStringLiteral("love"));
    QCOMPARE(e.data.at(2).second, QStringLiteral("😆"));
    checkRoundTrip(e);
    // begin() is the first key in the output; boost::json keeps insertion order, so this shows
    // that writing preserves the order as well.
    QCOMPARE(fj::encode(e).at("data").as_object().begin()->key(), boost::json::string_view("like"));
    QVERIFY_THROWS_EXCEPTION(fj::DecodeError, fj::decode<MyEmote>(R"({"data":{"like":1}})"));
    QCOMPARE(fj::decode<MyEmote>("{}"), MyEmote{});
}

void TstModelsChat::conversationDetailFixture() {
    const auto page = fj::decode<MetaListResponse<ConversationDetail>>(
        modelFixture("conversation_detail_page.json"));
    QVERIFY(!page.meta->next);
    const auto& msgs = *page.data;
    // senderId is text in this record but a number in ChatDetail, so code that handles both cannot
    // treat the two alike.
    QCOMPARE(msgs[0].senderId, QStringLiteral("6021938475610293"));
    QVERIFY(msgs[0].isMsgIn);
    QCOMPARE(msgs[1].quoted->id, 551203);
    QCOMPARE(msgs[1].sendStatus, QStringLiteral("SENT"));
    // Held as raw JSON, so the flag and the null inside it come through unchanged.
    QCOMPARE(msgs[1].sendInfoIsLink, fj::parse(R"({"is_link":false,"url":null})"));
    QCOMPARE(msgs[1].type, MessageKind::image);
    for (const auto& m : msgs) checkRoundTrip(m);
    // Fixes the number of written keys, as 36 does for ChatDetail.
    QCOMPARE(fj::encode(msgs[1]).as_object().size(), std::size_t(29));
}

void TstModelsChat::conversationDetailDefaultsAndSenderId() {
    const auto d = fj::decode<ConversationDetail>("{}");
    QCOMPARE(d, ConversationDetail{});
    QCOMPARE(d.id, -1);
    QCOMPARE(d.type, -1);
    QVERIFY(!d.quoted && !d.thumbVideo && d.sendInfoIsLink.is_null());
    // A number is not converted to the text id: 12 is refused and "12" accepted. An object in
    // description is refused as well, though ChatDetail keeps one.
    QVERIFY_THROWS_EXCEPTION(fj::DecodeError,
                             fj::decode<ConversationDetail>(R"({"sender_id":12})"));
    QCOMPARE(fj::decode<ConversationDetail>(R"({"sender_id":"12"})").senderId,
             QStringLiteral("12"));
    QVERIFY_THROWS_EXCEPTION(fj::DecodeError,
                             fj::decode<ConversationDetail>(R"({"description":{}})"));
    checkRoundTrip(d);
}

void TstModelsChat::conversationFromStringJson() {
    // The quote is packed as text and mixes a plain number with the text flag "1"; both are
    // understood. user is a real object here and packed text in the last check, and both forms are
    // read.
    const auto m = ConversationDetail::fromStringJson(obj(
        R"({"conversation_detail_id":"551210","conversation_id":"8812","type":"2","sender_id":"agent-37",
            "content":"Dạ vâng ạ","send_info_is_link":{"x":1},"quoted":"{\"conversation_detail_id\": 4, \"is_msg_in\": \"1\"}",
            "user":{"id":7,"full_name":"A"}})"));
    QCOMPARE(m.id, 551210);
    QCOMPARE(m.conversationId, 8812);
    QCOMPARE(m.type, 2);
    QCOMPARE(m.quoted->id, 4);
    QVERIFY(m.quoted->isMsgIn);
    QCOMPARE(m.user.id, 7);
    // send_info_is_link was given in the input, yet this reader leaves the field null.
    QVERIFY(m.sendInfoIsLink.is_null());
    // Stays unset when the key is missing, where the ChatDetail reader sets empty bytes.
    QVERIFY(!m.thumbVideo);
    // An unreadable type goes back to -1, not to 0 like an unreadable timestamp. "3.0" counts as
    // unreadable although its value is whole.
    QCOMPARE(ConversationDetail::fromStringJson(obj(R"({"type":"x"})")).type, -1);
    QCOMPARE(ConversationDetail::fromStringJson(obj(R"({"type":"3.0"})")).type, -1);
    QCOMPARE(
        ConversationDetail::fromStringJson(obj(R"({"user":"{\"id\": 7, \"full_name\": \"A\"}"})"))
            .user.fullName,
        QStringLiteral("A"));
}

// Wider than the rule for ChatDetail: "TRUE", "1", the number 1 and a real true all count as true
// here, while "1" leaves a ChatDetail flag false. The other rows, such as "yes" and null, give
// false without an error.
void TstModelsChat::conversationFromStringJsonFlags_data() {
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<bool>("expected");
    QTest::newRow("TRUE") << QByteArray(R"("TRUE")") << true;
    QTest::newRow("true") << QByteArray(R"("true")") << true;
    QTest::newRow("one") << QByteArray(R"("1")") << true;
    QTest::newRow("number one") << QByteArray("1") << true;
    QTest::newRow("flag") << QByteArray("true") << true;
    QTest::newRow("yes") << QByteArray(R"("yes")") << false;
    QTest::newRow("zero") << QByteArray(R"("0")") << false;
    QTest::newRow("null") << QByteArray("null") << false;
}

void TstModelsChat::conversationFromStringJsonFlags() {
    QFETCH(QByteArray, value);
    QFETCH(bool, expected);
    const auto m =
        ConversationDetail::fromStringJson(fj::parse(R"({"is_msg_in":)" + value + "}").as_object());
    QCOMPARE(m.isMsgIn, expected);
    // The key of this flag is absent, so it must stay false whatever is_msg_in holds.
    QVERIFY(!m.isPinned);
}

// A quote has to be packed text for this record, while ChatDetail also takes an object. Text
// fields are not converted, so the number 12 for sender_id and true for send_status are refused.
void TstModelsChat::conversationFromStringJsonFailures_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::newRow("quoted object") << QByteArray(R"({"quoted":{"conversation_detail_id":4}})");
    QTest::newRow("quoted not JSON") << QByteArray(R"({"quoted":"nope"})");
    QTest::newRow("user id text") << QByteArray(R"({"user":"{\"id\": \"7\"}"})");
    QTest::newRow("user list") << QByteArray(R"({"user":[]})");
    QTest::newRow("text key number") << QByteArray(R"({"sender_id":12})");
    QTest::newRow("send status flag") << QByteArray(R"({"send_status":true})");
}

void TstModelsChat::conversationFromStringJsonFailures() {
    QFETCH(QByteArray, json);
    QVERIFY_THROWS_EXCEPTION(fj::DecodeError, ConversationDetail::fromStringJson(obj(json)));
}

// The records that several answers share: what each reads from missing keys, nulls and
// values of the wrong kind, seen through what it writes back ("" expected: unreadable).
void TstModelsChat::sharedConversationParts_data() {
    // The name in this column is matched against the branches of sharedConversationParts, so a row
    // for a new type needs a branch there.
    QTest::addColumn<QString>("record");
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QByteArray>("written");
    // Both counter records hold text, which is why a number is refused. They differ in the
    // default: "0" for GroupCounters, an empty string for AnswerGroupCounters.
    const QByteArray zeroCounts = R"({"total_count":"0","total_not_replied":"0"})";
    const QByteArray blankCounts = R"({"total_count":"","total_not_replied":""})";
    const QByteArray noChannels =
        R"({"zalo":null,"facebook":null,"telegram":null,"viber":null,"whatsapp":null})";
    QTest::newRow("counters: missing keys are zero")
        << "GroupCounters" << QByteArray("{}") << zeroCounts;
    QTest::newRow("counters: null is zero")
        << "GroupCounters" << QByteArray(R"({"total_count":null,"total_not_replied":"4"})")
        << QByteArray(R"({"total_count":"0","total_not_replied":"4"})");
    QTest::newRow("counters: a number is unreadable")
        << "GroupCounters" << QByteArray(R"({"total_count":5})") << QByteArray();
    QTest::newRow("counters: a list is unreadable")
        << "GroupCounters" << QByteArray("[]") << QByteArray();
    QTest::newRow("answer counters: missing keys are empty")
        << "AnswerGroupCounters" << QByteArray("{}") << blankCounts;
    QTest::newRow("answer counters: a number is unreadable")
        << "AnswerGroupCounters" << QByteArray(R"({"total_not_replied":2})") << QByteArray();
    QTest::newRow("answer group: missing keys")
        << "AnswerGroup" << QByteArray("{}")
        << QByteArray(R"({"id":0,"name":"","code":"","telegram":"","stat":)" + blankCounts + "}");
    // A real id loses its fraction, 7.9 becoming 7. customerStat is present but ignored, so
    // total_count is "3" and not "9".
    QTest::newRow("answer group: id cut, counters from \"stat\" only")
        << "AnswerGroup"
        << QByteArray(
               R"({"id":7.9,"name":"Chăm sóc khách hàng","customerStat":{"total_count":"9"},)"
               R"("stat":{"total_count":"3"}})")
        << QByteArray(R"({"id":7,"name":"Chăm sóc khách hàng","code":"","telegram":"",)"
                      R"("stat":{"total_count":"3","total_not_replied":""}})");
    QTest::newRow("answer group: id as text is unreadable")
        << "AnswerGroup" << QByteArray(R"({"id":"7"})") << QByteArray();
    QTest::newRow("answer group: stat as a list is unreadable")
        << "AnswerGroup" << QByteArray(R"({"stat":[]})") << QByteArray();
    QTest::newRow("channels: missing and null are absent")
        << "ContactSocial" << QByteArray(R"({"zalo":null})") << noChannels;
    // Channel numbers are cut like the id above: 3.7 is written as 3.
    QTest::newRow("channels: numbers kept")
        << "ContactSocial" << QByteArray(R"({"viber":12,"whatsapp":3.7})")
        << QByteArray(R"({"zalo":null,"facebook":null,"telegram":null,"viber":12,"whatsapp":3})");
    QTest::newRow("channels: text is unreadable")
        << "ContactSocial" << QByteArray(R"({"zalo":"849000001"})") << QByteArray();
    QTest::newRow("address: missing parts are absent")
        << "AddressSummary" << QByteArray(R"({"province":"Hà Nội","ward":null})")
        << QByteArray(
               R"({"country":null,"province":"Hà Nội","district":null,"ward":null,"street":null})");
    QTest::newRow("address: a number is unreadable")
        << "AddressSummary" << QByteArray(R"({"street":12})") << QByteArray();
    // A missing count is written as 0, whereas a missing channel or address part is written as
    // null.
    QTest::newRow("feedback: missing counts are 0")
        << "FeedbackSummary" << QByteArray(R"({"new":2})")
        << QByteArray(
               R"({"count":0,"new":2,"pending":0,"processing":0,"solved":0,"closed":0,"rework":0})");
    QTest::newRow("feedback: text is unreadable")
        << "FeedbackSummary" << QByteArray(R"({"solved":"1"})") << QByteArray();
}

void TstModelsChat::sharedConversationParts() {
    QFETCH(QString, record);
    QFETCH(QByteArray, json);
    QFETCH(QByteArray, written);
    // The pointer argument carries nothing but the type R, so that one body serves all the
    // records; it is null and is not dereferenced.
    const auto check = [&]<class R>(R*) {
        if (written.isEmpty()) {
            QVERIFY_THROWS_EXCEPTION(fj::DecodeError, fj::decode<R>(json));
            return;
        }
        const R r = fj::decode<R>(json);
        // The expected text is parsed and serialized as well, so spacing in the literals cannot
        // cause a difference.
        QCOMPARE(QByteArray::fromStdString(fj::serialize(fj::encode(r))),
                 QByteArray::fromStdString(fj::serialize(fj::parse(written))));
        checkRoundTrip(r);
    };
    // The last branch fails a name that matches nothing; without it such a row would pass with
    // nothing checked.
    if (record == "GroupCounters")
        check(static_cast<GroupCounters*>(nullptr));
    else if (record == "AnswerGroupCounters")
        check(static_cast<AnswerGroupCounters*>(nullptr));
    else if (record == "AnswerGroup")
        check(static_cast<AnswerGroup*>(nullptr));
    else if (record == "ContactSocial")
        check(static_cast<chat_customer::ContactSocial*>(nullptr));
    else if (record == "AddressSummary")
        check(static_cast<chat_customer::AddressSummary*>(nullptr));
    else if (record == "FeedbackSummary")
        check(static_cast<chat_customer::FeedbackSummary*>(nullptr));
    else
        QFAIL("unknown record");
}

QTEST_GUILESS_MAIN(TstModelsChat)
#include "tst_models_chat.moc"
