// Reading and writing the answer records of the customer and staff chats.
#include <QtTest>

#include "chatting/data/models/add_chat_note/add_chat_note_model.h"
#include "chatting/data/models/assign_chat/assign_chat_model.h"
#include "chatting/data/models/conversation_form/conversation_form.h"
#include "chatting/data/models/conversation_info/conversation_info.h"
#include "chatting/data/models/conversation_res/conversation_response.h"
#include "chatting/data/models/create_assign_customer/create_assign_customer.h"
#include "chatting/data/models/forward_chat/forward_chat_model.h"
#include "chatting/data/models/link_customer/link_customer.h"
#include "chatting/data/models/lock_unlock/lock_unlock_chat.h"
#include "chatting/data/models/pin_chat/pin_chat_model.h"
#include "chatting/data/models/pin_list/pin_list_model.h"
#include "chatting/data/models/quick_reply/quick_reply.h"
#include "chatting/data/models/revoke_chat/revoke_chat.h"
#include "chatting/data/models/set_customer/set_customer.h"
#include "chatting/data/models/transfer_list/transfer_list_group.h"
#include "chatting/data/models/transfer_list/transfer_list_user.h"
#include "chatting/data/models/un_pin/un_pin_model.h"
#include "chatting/data/models/unassign_customers/unassign_customers.h"
#include "chatting/data/models/zalo_quote/zalo_quote_model.h"
#include "core/data/customers/customer.h"
#include "testing/fake_backend.h"
#include "testing/model_checks.h"

namespace fj = foundation::json;
using namespace chatting;

namespace {

// Decodes a literal and lets a decode failure escape as an exception. A test that uses it on bad
// JSON therefore stops there instead of reporting a failed comparison, so inputs that are meant to
// fail go through readable.
template <class T>
T read(const char* json) {
    return fj::decode<T>(json);
}

// Turns decoding into a yes or no answer; the decoded value itself is dropped. Only DecodeError
// counts as no. Any other exception escapes, so a record that fails in some different way does not
// pass for a properly refused one.
template <class T>
bool readable(const QByteArray& json) {
    try {
        fj::decode<T>(json);
        return true;
    } catch (const fj::DecodeError&) {
        return false;
    }
}

// Every record kind a row of the strictness table can name.
bool readsAs(const QString& record, const QByteArray& json) {
    // All instantiations of readable share one signature, which lets a plain function pointer
    // stand for each record type. The table is built on the first call and then reused for the
    // other rows.
    static const QHash<QString, bool (*)(const QByteArray&)> readers = {
        {"ConversationInfo", readable<ConversationInfo>},
        {"QuickReply", readable<QuickReply>},
        {"RevokeChat", readable<RevokeChat>},
        {"ZaloQuoteModel", readable<ZaloQuoteModel>},
        {"LockUnlockChat", readable<LockUnlockChat>},
        {"AddChatNoteModel", readable<AddChatNoteModel>},
        {"UnassignCustomers", readable<UnassignCustomers>},
        {"SetCustomer", readable<SetCustomer>},
        {"ConversationResponse", readable<ConversationResponse>},
        {"TransferListUser", readable<TransferListUser>},
        {"TransferListGroup", readable<TransferListGroup>},
        {"CreateAssignCustomer", readable<CreateAssignCustomer>},
        {"LinkCustomer", readable<LinkCustomer>},
        {"PinChatModel", readable<PinChatModel>},
        {"PinListModel", readable<PinListModel>},
        {"ForwardChatModel", readable<ForwardChatModel>},
    };
    // The name must be a key of the table. QHash::value gives a null function pointer for an
    // unknown key, and it is called at once, so a new record kind needs its entry here before a
    // row may name it.
    return readers.value(record)(json);
}

// A created customer with every required key, for rows that take one away.
QByteArray customer(const QByteArray& extra = {}, const QByteArray& without = {}) {
    // The values are raw JSON text, so strings bring their own quotes. A list of pairs keeps the
    // keys in this order, which a hash would not. The count of 2.9 and the null stock id are there
    // on purpose: createdAndLinkedCustomers checks what becomes of them.
    QList<QPair<QByteArray, QByteArray>> keys = {
        {"id", "7"},
        {"name", R"("Lê Hoàng Yến")"},
        {"phone", R"(["0912345678"])"},
        {"points_summary", R"({"points":1,"valid":1,"gift":0,"cumulative":3})"},
        {"orders_summary", R"({"count":2.9,"best":1,"total":100})"},
        {"feedback_summary", "{}"},
        {"history_summary", "[]"},
        {"note_summary", "[]"},
        {"phonestocks", R"([{"id":null,"name":"Kho 1","phone":"028","email":""}])"},
        {"contact_social", "{}"},
        {"contact_codes", R"([1,"a",null])"},
        {"address_summary", "{}"},
        {"display_address", R"("Hà Nội")"},
    };
    QByteArray out = "{";
    for (const auto& [k, v] : keys) {
        // The match is on the exact key, and a name that is not in the list takes nothing away.
        if (k == without) continue;
        out += '"' + k + "\":" + v + ',';
    }
    // Each key above leaves a comma behind, so one more member has to follow for the text to stay
    // valid JSON. That is extra, given without commas at its ends, or a null source. For example,
    // an extra of "email":5 ends the object with the address, a comma and the email.
    out += extra.isEmpty() ? QByteArray("\"source\":null") : extra;
    // The two closing braces end the customer object and then the answer around it.
    return R"({"success":true,"data":)" + out + "}}";
}

}  // namespace

// QtTest runs the private slots one by one, and a slot with a twin ending in _data runs once for
// each row of that twin. The class has no fields, so no test depends on what another one left
// behind.
class ChatModelsTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // An empty object has to give the same value as a default-constructed record. Absence shows in
    // three ways here: -1 for ids and the unread count, an empty optional for the message count,
    // and the text "0" for the group's counters.
    void conversationDefaultsAndEdges() {
        const auto empty = read<ConversationInfo>("{}");
        QVERIFY(empty == ConversationInfo{});
        QCOMPARE(empty.id, -1);
        QCOMPARE(empty.unreadCount, -1);
        QVERIFY(!empty.messageCount);
        QCOMPARE(empty.group.id, -1);
        QCOMPARE(empty.group.stat.totalCount, QStringLiteral("0"));

        // Fractions are cut toward zero: 12.9 gives 12 and -3.7 gives -3, not -4. With both
        // spellings of the bot status present, botStatus wins and the 9 is ignored. The group
        // holds just an id, so its name and counters must still fall back to their defaults.
        const auto c = read<ConversationInfo>(
            R"({"message_count":12.9,"group":{"id":5},"botStatus":2,"bot_status":9,
                "tag_ids":[3,4.7],"tags":[{"id_tag":3,"name":"VIP"}],"phones":["0912"],
                "conversation_id":-3.7})");
        QCOMPARE(*c.messageCount, 12);
        QCOMPARE(c.id, -3);
        QCOMPARE(c.botStatus, 2);
        QCOMPARE(c.group.name, QString());
        QCOMPARE(c.group.stat.totalNotReplied, QStringLiteral("0"));
        QCOMPARE(c.tagIds, (std::vector<qint64>{3, 4}));
        QCOMPARE(c.tags.at(0).name, QStringLiteral("VIP"));
        checkRoundTrip(c);

        // null writes back as null and reads back absent.
        const auto nulls = read<ConversationInfo>(R"({"message_count":null})");
        // at() throws when the key is missing, so this also shows that a count without a value is
        // written as a key holding null and is not left out.
        QVERIFY(fj::encode(nulls).as_object().at("message_count").is_null());
        checkRoundTrip(nulls);

        // Two copies that differ in nothing but the order of their phones must compare unequal.
        // Equality looks at lists by position, not as sets.
        auto reordered = c;
        reordered.phones = {"b", "a"};
        auto other = c;
        other.phones = {"a", "b"};
        QVERIFY(!(reordered == other));
        // The text form uses the C++ field names such as senderId, not the JSON keys.
        QVERIFY(fj::toText(c).startsWith(QStringLiteral("ConversationInfo(id: -3, senderId: ")));
    }

    void lookupsAndCaseAnswers() {
        QVERIFY(read<ConversationForm>("{}") == ConversationForm{});
        // A whole number written as 7.0 is accepted for an integer id. Without an id the reply
        // gets -1.
        const auto q = read<QuickReply>(R"({"id":7.0,"files":[]})");
        QCOMPARE(q.id, 7);
        QVERIFY(q.files.empty());
        QCOMPARE(read<QuickReply>("{}").id, -1);

        // A null data object is read as a default one, so callers can use data without a check.
        // This differs from the records further down whose data is optional.
        const auto zalo = read<ZaloQuoteModel>(R"({"success":true,"data":null})");
        QVERIFY(zalo.data == ZaloQuoteData{});
        QCOMPARE(read<ZaloQuoteModel>(R"({"data":{"quota":2.9}})").data.quota, 2);

        QCOMPARE(read<RevokeChat>(R"({"success":true})").errors, QString());
        const auto del = read<LockUnlockChat>(R"({"success":false,"message":"Không thể xoá"})");
        // The message may hold JSON of other kinds too, as the "lock message any" row shows, so
        // callers take the display text from messageText() and not from the field.
        QCOMPARE(del.messageText(), QStringLiteral("Không thể xoá"));
        // No message: still a text for the failure toast, never "null".
        QCOMPARE(read<LockUnlockChat>(R"({"success":true})").messageText(), QString());
        QCOMPARE(read<LockUnlockChat>(R"({"message":null})").messageText(), QString());
        checkRoundTrip(del);

        // The stored quick-reply form: five keys in order, attachments as "" and [].
        const auto stored = fj::encode(read<QuickReply>(R"({"id":1,"question":"Chào"})"));
        QStringList keys;
        for (const auto& kv : stored.as_object())
            keys << QString::fromStdString(std::string(kv.key()));
        QCOMPARE(keys, (QStringList{"id", "question", "answer", "file", "files"}));
        QVERIFY(stored.as_object().at("files").as_array().empty());
    }

    // The function escapes the text as a whole and lets one form of markup through: a closed
    // strong pair, which becomes a b pair.
    void quotaTextIsEscapedData() {
        QCOMPARE(zaloQuotaRichText(QStringLiteral("Còn <strong>8</strong> tin")),
                 QStringLiteral("Còn <b>8</b> tin"));
        // A b tag that is already in the text is escaped too, even inside a strong pair. Only the
        // tags made from the pair itself end up as markup, so the input cannot bring in elements
        // such as the image here.
        QCOMPARE(
            zaloQuotaRichText(QStringLiteral("<img src=x onerror=alert(1)><strong>a<b>c</strong>")),
            QStringLiteral("&lt;img src=x onerror=alert(1)&gt;<b>a&lt;b&gt;c</b>"));
        // An opening tag without its closing one is shown as text, because turning it into markup
        // alone would leave an element open.
        QCOMPARE(zaloQuotaRichText(QStringLiteral("<strong>open")),
                 QStringLiteral("&lt;strong&gt;open"));
    }

    void conversationCopiesKeepTheirOwnDefaults() {
        // The conversation inside this answer has defaults of its own: 0 for ids and empty text
        // for counters, where ConversationInfo uses -1 and "0". Sharing one type between the two
        // would change what an empty answer reads as.
        const auto note = read<AddChatNoteModel>("{}");
        QVERIFY(!note.success);
        QCOMPARE(note.data.conversation_id, 0);
        QCOMPARE(note.data.group.id, 0);
        QCOMPARE(note.data.group.stat.totalCount, QString());
        // The tag ids of this answer keep elements of mixed kinds, so a number, a text and a null
        // give three entries. ConversationInfo refuses a null among its tag ids.
        const auto noted = read<AddChatNoteModel>(
            R"({"data":{"notes":["a","b"],"tag_ids":[3,"x",null],"group":{"stat":{"total_count":"5"}}}})");
        QCOMPARE(noted.data.notes, (std::vector<QString>{"a", "b"}));
        QCOMPARE(noted.data.tag_ids.size(), std::size_t(3));
        QCOMPARE(noted.data.group.stat.totalCount, QStringLiteral("5"));
        checkRoundTrip(noted);

        // A null success reads as true here, while the note answer above takes a missing one as
        // false. The record also tells two cases apart: no data at all, and a data object whose
        // members are all absent.
        const auto unset = read<UnassignCustomers>(R"({"success":null})");
        QVERIFY(unset.success);
        QVERIFY(!unset.data);
        const auto unsetData = read<UnassignCustomers>(R"({"data":{}})");
        QVERIFY(unsetData.data && !unsetData.data->tagIds && !unsetData.data->conversationId);

        // Tag ids stay unconverted in this record, so 4.9 survives as a double, and a number among
        // the phones is accepted.
        const auto set = read<SetCustomer>(
            R"({"data":{"group":{"stat":{"total_count":"1"}},"tag_ids":[3,4.9],"phones":[123]}})");
        QCOMPARE(set.data.group.customerStat.totalCount, QString());  // reads "customerStat"
        QCOMPARE(set.data.tag_ids.at(1).as_double(), 4.9);
        // Nearly the same payload gives other results here: the group's counter is read from
        // "stat" and the tag ids are cut to whole numbers, 4.9 to 4. The errors may be plain text,
        // which SetCustomer refuses.
        const auto zns = read<ConversationResponse>(
            R"({"errors":"Sai mã","data":{"group":{"stat":{"total_count":"1"}},"tag_ids":[3,4.9]}})");
        QCOMPARE(zns.data.group.stat.totalCount, QStringLiteral("1"));
        QCOMPARE(zns.data.tagIds, (std::vector<qint64>{3, 4}));
        QCOMPARE(zns.errors.as_string(), "Sai mã");
        QCOMPARE(read<ConversationResponse>("{}").data.idCustomer, 0);
        // Counts the keys that are written, so adding or dropping a field of this conversation
        // means changing the number here too.
        QCOMPARE(fj::encode(zns.data).as_object().size(), std::size_t(29));
        checkRoundTrip(zns);
    }

    void transferTargets() {
        const auto page = read<TransferListUser>("{}");
        QCOMPARE(page.meta.pageSize, 10);
        QVERIFY(!page.meta.next);
        // The camel-case keys are not the ones this record reads. Both are ignored without an
        // error, and the values stay at the defaults of 0 pages and 10 rows.
        const auto shared = read<TransferListUser>(R"({"meta":{"totalPage":3,"pageSize":20}})");
        QCOMPARE(shared.meta.totalPage, 0);
        QCOMPARE(shared.meta.pageSize, 10);
        // The permission is read from the hyphenated "check-in". The "checkIn" beside it is a
        // decoy whose "x" must not show up in the result.
        const auto own = read<TransferListUser>(
            R"({"meta":{"total_page":3,"page_size":20,"next":""},"data":[{"avatar":null,
                "permissions":{"check-in":["index","view"],"checkIn":["x"]}}]})");
        QCOMPARE(own.meta.totalPage, 3);
        QVERIFY(own.meta.next.has_value());  // an empty "next" is not the last page
        QVERIFY(!own.data.at(0).avatar);
        QCOMPARE(own.data.at(0).permissions.checkIn, (std::vector<QString>{"index", "view"}));
        checkRoundTrip(own);
        // The errors list keeps elements of any kind, here a text, a number and an object. Without
        // a success key the answer counts as successful.
        const auto groups = read<TransferListGroup>(R"({"errors":["a",3,{"x":1}],"data":[{}]})");
        QVERIFY(groups.success);
        QCOMPARE(groups.data.at(0).id, 0);
        QCOMPARE(groups.errors.size(), std::size_t(3));
        checkRoundTrip(groups);
    }

    void createdAndLinkedCustomers() {
        // The defaults of customer() leave out email and give a null source, and the two end
        // differently: a null source becomes empty text, while a missing email stays absent. The
        // order count of 2.9 is cut to 2.
        const auto created = fj::decode<CreateAssignCustomer>(customer());
        QVERIFY(created.success && created.data);
        QCOMPARE(created.data->ordersSummary.count, 2);
        QCOMPARE(created.data->source, QString());
        QVERIFY(!created.data->email);
        QVERIFY(!created.data->phonestocks.at(0).id);
        QCOMPARE(created.data->contactCodes.size(), std::size_t(3));
        checkRoundTrip(*created.data);
        const auto written = fj::encode(*created.data).as_object();
        // An absent email is written as null, and the feedback summary that came in as an empty
        // object goes out with its zero counters filled in.
        QVERIFY(written.at("email").is_null());
        QCOMPARE(written.at("feedback_summary").as_object().at("new").as_int64(), 0);
        QVERIFY(read<CreateAssignCustomer>("{}").success);

        // An empty row is enough for a linked customer: the id becomes 0 and the optional parts
        // stay absent. The created customer is stricter and needs its required keys.
        const auto page = read<LinkCustomer>(R"({"meta":{"status":null},"data":[{}]})");
        QVERIFY(!page.meta.status);
        const auto& c = page.data.at(0);
        QCOMPARE(c.id, 0);
        QVERIFY(!c.type && !c.career && !c.email);
        QVERIFY(!c.contactSocial.zalo);
        const auto typed = read<LinkCustomer>(
            R"({"data":[{"id":12.9,"type":{"id_type":3},"feedback_summary":{"new":2}}]})");
        QCOMPARE(typed.data.at(0).id, 12);
        QCOMPARE(*typed.data.at(0).type->idType, 3);
        QCOMPARE(typed.data.at(0).feedbackSummary.new_, 2);
        checkRoundTrip(typed);
        // The field is called new_ because new is a C++ keyword. The text form shows the field
        // name, while the JSON key remains "new".
        QVERIFY(fj::toText(typed.data.at(0).feedbackSummary).contains(QStringLiteral("new_: 2")));
    }

    // One customer as each of its three shapes reads it: the CRM's record, the link list's
    // stored page and the created-customer answer each write the parts where they differ in
    // their own form, and reading what they wrote writes it again byte for byte.
    void customerShapesKeepTheirForms_data() {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QByteArray>("written");
        // Shared by the first two rows. It leaves out the order total, most of the contact ids and
        // the extra names on purpose, so that the written form shows what each shape fills in for
        // them.
        const QByteArray one =
            R"({"id":7.9,"name":"An","phone":["0912"],"type":{"id_type":2,"name":"VIP"},)"
            R"("orders_summary":{"count":1,"best":2.5},"note_summary":[{"content":"x"}],)"
            R"("contact_social":{"zalo":5},"career":{"id":4,"name":"GV"},"card":null})";
        // This shape keeps best as a double, which Boost.JSON writes as 2.5E0, and fills gaps with
        // -1 or empty text. The null card comes back as an object with a null id.
        QTest::newRow("crm customer")
            << "Customer" << one
            << QByteArray(
                   R"({"type":{"id_type":2,"name":"VIP"},)"
                   R"("orders_summary":{"count":1,"best":2.5E0,"total":-1E0},)"
                   R"("note_summary":[{"index":-1,"background":"","color":"","content":"x"}],)"
                   R"("contact_social":{"zalo":5,"facebook":-1,"telegram":-1,"viber":-1,)"
                   R"("whatsapp":-1},"career":{"id":4,"name":"GV","nameEn":"","nameVi":""},)"
                   R"("card":{"id":null,"name":"","nameEn":"","nameVi":""}})");
        // The same customer in the link list: best is cut from 2.5 to 2, the missing total becomes
        // 0, unknown contacts are null, the career gets no extra names and the null card stays
        // null.
        QTest::newRow("link page")
            << "LinkCustomer"
            << R"({"meta":{"total":1},"data":[)" + one + "]}"
            << QByteArray(
                   R"({"type":{"id_type":2,"name":"VIP"},)"
                   R"("orders_summary":{"count":1,"best":2,"total":0},)"
                   R"("note_summary":[{"index":0,"background":null,"color":null,"content":"x"}],)"
                   R"("contact_social":{"zalo":5,"facebook":null,"telegram":null,"viber":null,)"
                   R"("whatsapp":null},"career":{"id":4,"name":"GV"},"card":null})");
        // In this shape type and career are plain text, not objects. The order numbers come from
        // customer(), whose count of 2.9 is written as 2.
        QTest::newRow("created answer")
            << "CreateAssignCustomer" << customer(R"("type":"VIP","career":"GV","card":null)")
            << QByteArray(R"({"type":"VIP","orders_summary":{"count":2,"best":1,"total":100},)"
                          R"("note_summary":[],"contact_social":{"zalo":null,"facebook":null,)"
                          R"("telegram":null,"viber":null,"whatsapp":null},"career":"GV",)"
                          R"("card":null})");
    }
    void customerShapesKeepTheirForms() {
        QFETCH(QString, record);
        QFETCH(QByteArray, json);
        QFETCH(QByteArray, written);
        // Decodes into the type that the row names and encodes it again. Names other than the
        // first two fall through to the created-customer answer.
        const auto rewrite = [&](const QByteArray& in) {
            if (record == "Customer") return fj::encodeBytes(fj::decode<core::Customer>(in));
            if (record == "LinkCustomer") return fj::encodeBytes(fj::decode<LinkCustomer>(in));
            return fj::encodeBytes(fj::decode<CreateAssignCustomer>(in));
        };
        const QByteArray whole = rewrite(json);
        // The second pass is compared with the first one and not with the input, because the first
        // pass may already change the text by cutting fractions and adding defaults. From then on
        // nothing may change.
        QCOMPARE(rewrite(whole), whole);
        const boost::json::value doc = fj::parse(whole);
        // The customer sits at a different depth in each document: first in the data list, at the
        // root, or directly under data.
        const boost::json::value& entry = record == "LinkCustomer" ? doc.at("data").at(0)
                                          : record == "Customer"   ? doc
                                                                   : doc.at("data");
        boost::json::object parts;
        // The parts are copied in one fixed order, so the place where a shape writes these keys
        // does not matter. The order inside each part still does, since the result is compared as
        // bytes.
        for (const char* key :
             {"type", "orders_summary", "note_summary", "contact_social", "career", "card"})
            parts[key] = entry.at(key);
        QCOMPARE(fj::encodeBytes(boost::json::value(parts)), written);
    }

    void pinsAndForward() {
        // The same empty row reads as not pinned in the pin answer and as pinned in the unpin
        // answer. The two records differ in this default, so one cannot stand in for the other.
        const auto pin = read<PinChatModel>(R"({"data":[{}]})");
        const auto unpin = read<UnPinModel>(R"({"data":[{}]})");
        QVERIFY(!pin.data.at(0).isPinned);
        QVERIFY(unpin.data.at(0).isPinned);
        QVERIFY(pin.data.at(0).canReplied && pin.data.at(0).isMsgIn);
        QVERIFY(!pin.data.at(0).user.avatar);
        QCOMPARE(fj::encode(pin.data.at(0)).as_object().size(), std::size_t(31));
        QCOMPARE(read<PinChatModel>(R"({"data":[{"sticker_id":-2.9}]})").data.at(0).stickerId, -2);
        // The quoted message is kept here as raw JSON, whatever its keys are. The pin list below
        // reads it into a typed record instead, with -1 as the id of an empty quote.
        const auto quoted = read<PinChatModel>(R"({"data":[{"quoted":{"a":[1,2]}}]})");
        QVERIFY(quoted.data.at(0).quoted.is_object());
        checkRoundTrip(quoted.data.at(0));

        const auto list = read<PinListModel>(
            R"({"data":[{"quoted":{},"reacts":{"like":2},"file_name":"x.pdf","id":7}]})");
        const auto& item = list.data.at(0);
        // The row does carry an "id" of 7, yet the item keeps -1: that key does not fill this
        // field. The text under file_name likewise leaves fileName at its default.
        QCOMPARE(item.id, -1);
        QCOMPARE(item.quoted->id, -1);
        QVERIFY(item.fileName == pin_list::FileName{});
        QVERIFY(item.reacts.is_object());
        QCOMPARE(fj::encode(item).as_object().size(), std::size_t(33));
        checkRoundTrip(list);

        // The forwarded answer keeps absent parts apart from empty ones: user and content stay
        // unset, params is held as raw JSON, and an answer without data has none at all.
        const auto fwd = read<ForwardChatModel>(
            R"({"data":{"internal_chat_detail_id":-3.9,"params":{"a":[1]}}})");
        QCOMPARE(*fwd.data->internalChatDetailId, -3);
        QVERIFY(!fwd.data->user && !fwd.data->content);
        QVERIFY(fwd.data->params.is_object());
        checkRoundTrip(fwd);
        QVERIFY(!read<ForwardChatModel>("{}").data);
    }

    // One wrong value fails the whole record, never a half-filled one.
    void strictness_data() {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("readable");
        // Numbers sent as text are not converted, and the next row shows the opposite case: a
        // group counter is text and refuses a number.
        QTest::newRow("unread as text")
            << "ConversationInfo" << QByteArray(R"({"unread_count":"3"})") << false;
        QTest::newRow("counter as number")
            << "ConversationInfo" << QByteArray(R"({"group":{"stat":{"total_count":7}}})") << false;
        QTest::newRow("group not object")
            << "ConversationInfo" << QByteArray(R"({"group":[]})") << false;
        QTest::newRow("null tag id")
            << "ConversationInfo" << QByteArray(R"({"tag_ids":[1,null]})") << false;
        QTest::newRow("files with number")
            << "QuickReply" << QByteArray(R"({"files":["a",1]})") << false;
        QTest::newRow("revoke errors list")
            << "RevokeChat" << QByteArray(R"({"errors":["a"]})") << false;
        QTest::newRow("zalo null error")
            << "ZaloQuoteModel" << QByteArray(R"({"errors":[null]})") << false;
        // One of the few rows that must succeed: this message accepts any JSON value, even an
        // object.
        QTest::newRow("lock message any")
            << "LockUnlockChat" << QByteArray(R"({"message":{"a":1}})") << true;
        QTest::newRow("note null")
            << "AddChatNoteModel" << QByteArray(R"({"data":{"notes":["a",null]}})") << false;
        QTest::newRow("note id text")
            << "AddChatNoteModel" << QByteArray(R"({"data":{"conversation_id":"12"}})") << false;
        QTest::newRow("set errors text")
            << "SetCustomer" << QByteArray(R"({"errors":"x"})") << false;
        QTest::newRow("zns phone number")
            << "ConversationResponse" << QByteArray(R"({"data":{"phones":[123]}})") << false;
        QTest::newRow("agent online text")
            << "TransferListUser" << QByteArray(R"({"data":[{"online":"1"}]})") << false;
        QTest::newRow("group counter number")
            << "TransferListGroup" << QByteArray(R"({"data":[{"stat":{"total_not_replied":1}}]})")
            << false;
        QTest::newRow("customer complete") << "CreateAssignCustomer" << customer() << true;
        // Takes out the points summary and puts one back without its gift count. The replacement
        // can match only once, since the other id in the text is null, so the missing gift is the
        // one thing that can make the record fail.
        QTest::newRow("customer no gift")
            << "CreateAssignCustomer"
            << customer({}, "points_summary")
                   .replace(
                       "\"id\":7",
                       "\"id\":7,\"points_summary\":{\"points\":1,\"valid\":1,\"cumulative\":0}")
            << false;
        QTest::newRow("customer no address")
            << "CreateAssignCustomer" << customer({}, "display_address") << false;
        QTest::newRow("customer email number")
            << "CreateAssignCustomer" << customer(R"("email":5)") << false;
        // Leaving out the whole customer is allowed, while a customer that is present but
        // incomplete fails, as the two rows before the email one show.
        QTest::newRow("customer no data")
            << "CreateAssignCustomer" << QByteArray(R"({"success":false})") << true;
        QTest::newRow("linked id text")
            << "LinkCustomer" << QByteArray(R"({"data":[{"id":"12"}]})") << false;
        QTest::newRow("linked null phone")
            << "LinkCustomer" << QByteArray(R"({"data":[{"phone":[null]}]})") << false;
        // A linked customer's type is an object. The created-customer answer takes the same "VIP"
        // as plain text.
        QTest::newRow("linked type text")
            << "LinkCustomer" << QByteArray(R"({"data":[{"type":"VIP"}]})") << false;
        // Flags must be real booleans: neither the number 1 here nor the text "true" in the next
        // row is converted.
        QTest::newRow("pin flag number")
            << "PinChatModel" << QByteArray(R"({"data":[{"is_pinned":1}]})") << false;
        QTest::newRow("pin success text")
            << "PinChatModel" << QByteArray(R"({"success":"true"})") << false;
        QTest::newRow("pin list quote text")
            << "PinListModel" << QByteArray(R"({"data":[{"quoted":"text"}]})") << false;
        QTest::newRow("pin list description")
            << "PinListModel" << QByteArray(R"({"data":[{"description":5}]})") << false;
        QTest::newRow("forward user list")
            << "ForwardChatModel" << QByteArray(R"({"data":{"user":[]}})") << false;
        QTest::newRow("forward errors map")
            << "ForwardChatModel" << QByteArray(R"({"errors":{}})") << false;
    }
    void strictness() {
        QFETCH(QString, record);
        QFETCH(QByteArray, json);
        QFETCH(bool, readable);
        QCOMPARE(readsAs(record, json), readable);
    }

    // The data set the fake and demo backends serve reads, and writes back unchanged.
    void servedDataSetReads() {
        const auto conversations = fj::decode<std::vector<ConversationInfo>>(
            testing::FakeBackend::fixture(QStringLiteral("chatting/conversations.json")));
        // The lower bound keeps the loop below from passing on a list that is nearly empty. A
        // single bad row would already have thrown in the decode above.
        QVERIFY(conversations.size() >= 300);
        for (const auto& c : conversations) checkRoundTrip(c);
        const auto pins = fj::decode<PinListModel>(
            testing::FakeBackend::fixture(QStringLiteral("chatting/pin_list.json")));
        QVERIFY(!pins.data.empty());
        checkRoundTrip(pins);
    }
};

// Runs the tests on a QCoreApplication, so no display is needed. The moc include after it is
// required because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(ChatModelsTest)
#include "tst_chat_models.moc"
