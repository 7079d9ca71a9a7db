/*
 * Checks how the record types are read from and written to JSON through foundation::json, along
 * with their equality, hashing and text form. A typical test decodes a fixture or a short inline
 * document, compares selected fields with literals and passes the record to checkRoundTrip. Values
 * of the wrong JSON type have to end in a DecodeError instead of a default. The tests share no
 * state, so they can run alone or in another order. The closing test adds default and hand-filled
 * records to the round trips.
 */
#include <unordered_set>

#include "core/data/models/address.h"
#include "core/data/models/base_response.h"
#include "core/data/models/call_time.h"
#include "core/data/models/daily_tasks.h"
#include "core/data/models/dashboard_summary.h"
#include "core/data/models/language.h"
#include "core/data/models/mqtt_model.h"
#include "core/data/models/notification.h"
#include "core/data/models/preset.h"
#include "core/data/models/setting.h"
#include "core/data/models/sip_account.h"
#include "core/data/models/sip_call.h"
#include "core/data/models/ticket.h"
#include "core/data/models/time_span.h"
#include "core/data/models/user_info.h"
#include "core/data/personal_dashboard/personal_dashboard.h"
#include "model_test_support.h"

namespace fj = foundation::json;
using namespace core;

// Qt Test runs the private slots as tests, except that a slot ending in _data fills the table for
// the slot of the same name without the suffix. Renaming one of such a pair without the other
// separates the test from its rows.
class TstModelsRecords : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void ticketFixture();
    void ticketDefaults();
    void ticketFailures_data();
    void ticketFailures();
    void ticketEqualityAndHash();
    void taskRules();
    void lookupDefaults();
    void lookupRules();
    void sipAccount();
    void sipAccountChecks_data();
    void sipAccountChecks();
    void settingCopies();
    void sipCallAndCallTime();
    void dashboard();
    void personalDashboard();
    void people();
    void language();
    void brokerSettingsHidePassword();
    void everyRecordRoundTrips();
};

// The literals are tied to ticket.json, so a change to that fixture has to be matched here. They
// reach into nested records and lists to show that decoding descends the whole way.
void TstModelsRecords::ticketFixture() {
    const Ticket t = fj::decode<Ticket>(modelFixture("ticket.json"));
    QCOMPARE(t.id, 20931);
    QCOMPARE(t.customer.name, QStringLiteral("Công ty TNHH Hoa Sen Việt"));
    QVERIFY(!t.customer.phone2);
    // The arrow reads contact_info without a check, so the fixture has to contain that object.
    // Comparing against a filled optional fails both for a different id and for a missing one.
    QCOMPARE(t.customer.contact_info->id_zalo, std::optional<QString>("zl_88213"));
    QVERIFY(!t.customer.contact_info->id_facebook);
    QCOMPARE(t.info.updatedBy.phone, (std::vector<QString>{"0987654321"}));
    QCOMPARE(t.info.status.name, QStringLiteral("Đang xử lý"));
    // The size is checked before orders[3] is read: QCOMPARE leaves the function on a mismatch, so
    // the index stays in range. A null element counts as an entry and is kept, which is why four
    // are expected with the last one null.
    QCOMPARE(t.orders.size(), std::size_t(4));
    QVERIFY(t.orders[3].is_null());
    QCOMPARE(t.tasks.data.at(0).info.progress.percent, 45);
    QCOMPARE(t.tasks.data.at(0).idParent, std::optional<qint64>(12));
    // These ids are held as raw JSON values, so the same member can carry the number 9 in one
    // place and a text in the other without conversion.
    QCOMPARE(t.serviceName.id, boost::json::value(9));
    QCOMPARE(t.serviceCategory.id, boost::json::value("LOGISTICS"));
    QCOMPARE(t.history.at(0).processUnit.name, QStringLiteral("Phòng Vận hành"));
    QCOMPARE(t.files.at(0).createdBy.fullName, QStringLiteral("Nguyễn Thị Thu Hà"));
    // The orders are compared with the raw fixture after encoding, so their elements must come
    // back with the same content and in the same order.
    QCOMPARE(fj::encode(t).at("orders"), modelFixtureAt("ticket.json", {"orders"}));
    checkRoundTrip(t);
    // The fixture is a complete JSON object, so it can be pasted in as the value of "data".
    // Decoding through the envelope must give the same ticket as decoding it directly.
    const auto wrapped = fj::decode<BaseResponse<Ticket>>(
        "{\"success\":true,\"data\":" + modelFixture("ticket.json") + "}");
    QCOMPARE(*wrapped.data, t);
}

// An empty object must decode to the same value as Ticket{}, so a key that is absent leaves the
// member's own default in place. Those defaults differ: the ids checked here start at -1, while
// id_campaign_phonestock and the task count start at 0.
void TstModelsRecords::ticketDefaults() {
    const Ticket t = fj::decode<Ticket>("{}");
    QCOMPARE(t, Ticket{});
    QCOMPARE(t.idOwner, -1);
    QCOMPARE(t.customer.id, -1);
    QCOMPARE(t.customer.id_campaign_phonestock, 0);
    QVERIFY(!t.customer.phone2 && !t.customer.contact_info);
    QCOMPARE(t.tasks.countTotal, 0);
    QVERIFY(t.serviceName.id.is_null());
    // An empty optional is written as an explicit null. Because at() throws when a key is missing,
    // these checks cover both that the key is present and that its value is null.
    const boost::json::value written = fj::encode(t);
    QVERIFY(written.at("customer").at("phone_2").is_null());
    QVERIFY(written.at("customer").at("contact_info").is_null());
    QCOMPARE(fj::decode<ContactInfo>("{}"), ContactInfo{});
    // The counts come from the JSON and are not derived from the list: 3 stays 3 although data is
    // empty.
    const auto tasks = fj::decode<TaskData>(R"({"count_total":3,"count_unfinished":1,"data":[]})");
    QCOMPARE(tasks.countTotal, 3);
    checkRoundTrip(tasks);
    // A related ticket built from its id and title alone.
    Ticket related;
    related.id = 88;
    related.info.name = QStringLiteral("Bảo hành máy lọc nước");
    checkRoundTrip(related);
}

// A row holds one value of the wrong type and leaves the rest out. Since "{}" decodes without
// error, as ticketDefaults shows, the exception can only come from that value.
void TstModelsRecords::ticketFailures_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::newRow("service name text") << QByteArray(R"({"service_name":"Giao hàng"})");
    QTest::newRow("customer list") << QByteArray(R"({"customer":[]})");
    QTest::newRow("history object") << QByteArray(R"({"history":{}})");
    QTest::newRow("file element text") << QByteArray(R"({"files":["a.pdf"]})");
    QTest::newRow("file size number") << QByteArray(R"({"files":[{"file_size":320}]})");
    // A ticket's updated_by is an object with a phone list, but a task's updated_by is not, so the
    // object form is refused here.
    QTest::newRow("task updated_by object")
        << QByteArray(R"({"tasks":{"data":[{"info":{"updated_by":{"id":1}}}]}})");
    QTest::newRow("allow_edit number") << QByteArray(R"({"allow_edit":1})");
    QTest::newRow("status id text") << QByteArray(R"({"info":{"status":{"id_status":"2"}}})");
    // The first phone is valid and the second is a number. One bad element fails the whole decode;
    // it is neither skipped nor turned into text.
    QTest::newRow("phone element number")
        << QByteArray(R"({"users":{"related":[{"phone":["1",2]}]}})");
    // The contact fields may be absent, yet a value that is present still has to be of the right
    // type.
    QTest::newRow("contact zalo number")
        << QByteArray(R"({"customer":{"contact_info":{"id_zalo":5}}})");
    QTest::newRow("orders object") << QByteArray(R"({"orders":{}})");
}

// A row is decoded twice, bare and as the data of a response: {"orders":{}} becomes
// {"data":{"orders":{}}}. The second call shows that an error inside the envelope is passed on and
// does not become a response with empty data.
void TstModelsRecords::ticketFailures() {
    QFETCH(QByteArray, json);
    QVERIFY_THROWS_EXCEPTION(fj::DecodeError, fj::decode<Ticket>(json));
    QVERIFY_THROWS_EXCEPTION(fj::DecodeError,
                             fj::decode<BaseResponse<Ticket>>(R"({"data":)" + json + "}"));
}

// The two tickets come from separate decodes, so they can only be equal, and hash alike, by
// content.
void TstModelsRecords::ticketEqualityAndHash() {
    const Ticket a = fj::decode<Ticket>(modelFixture("ticket.json"));
    const Ticket b = fj::decode<Ticket>(modelFixture("ticket.json"));
    QCOMPARE(a, b);
    QCOMPARE(fj::hashOf(a), fj::hashOf(b));
    // One added character deep in the history must change both equality and hash, which shows that
    // the two reach into nested lists. Hashes may collide in general, but this pair is required to
    // differ.
    Ticket c = a;
    c.history[0].plainSolution += QLatin1Char('.');
    QVERIFY(!(a == c));
    QVERIFY(fj::hashOf(a) != fj::hashOf(c));
    // Three tickets go in and two remain, because b duplicates a. This needs the hash and the
    // equality to agree: equal tickets with different hashes could both stay in the set.
    std::unordered_set<Ticket> set{a, b, c};
    QCOMPARE(set.size(), std::size_t(2));
}

void TstModelsRecords::taskRules() {
    const Task empty = fj::decode<Task>("{}");
    QCOMPARE(empty, Task{});
    QVERIFY(!empty.idParent);
    QCOMPARE(empty.info.progress.percent, -1);
    QCOMPARE(empty.info.status.id, -1);
    QVERIFY(fj::encode(empty).at("id_parent").is_null());
    // A progress object that is present but has no percent keeps the default of -1, just as when
    // the whole object is missing.
    QCOMPARE(fj::decode<Task>(R"({"info":{"progress":{"msg":"x"}}})").info.progress.percent, -1);
    // Fractions are cut off, not rounded: 45.6 gives 45, where rounding would give 46.
    QCOMPARE(fj::decode<Task>(R"({"info":{"progress":{"percent":45.6}}})").info.progress.percent,
             45);
    // The text and the timestamp are separate fields, so an empty start_at does not clear or
    // override the number beside it.
    const Task t = fj::decode<Task>(
        R"({"id":1,"id_parent":12,"time":{"start_at":"","start_at_timestamp":1766282400}})");
    QCOMPARE(fj::encode(t).at("id_parent"), boost::json::value(12));
    QCOMPARE(t.time.startAtTimestamp, 1766282400);
    checkRoundTrip(t);
    Task other = t;
    other.info.progress.msg = QStringLiteral("xong");
    QVERIFY(!(other == t));
    QVERIFY_THROWS_EXCEPTION(fj::DecodeError,
                             fj::decode<Task>(R"({"info":{"updated_by":{"id":1}}})"));
    // Text that looks like a number or a boolean is not converted; "30" and "false" are refused
    // like other wrong types.
    QVERIFY_THROWS_EXCEPTION(fj::DecodeError, fj::decode<Task>(R"({"task_duration":"30"})"));
    QVERIFY_THROWS_EXCEPTION(fj::DecodeError,
                             fj::decode<Task>(R"({"info":{"is_overtime":"false"}})"));
}

void TstModelsRecords::lookupDefaults() {
    QCOMPARE(fj::decode<User>("{}"), User{});
    QCOMPARE(User{}.id, -1);
    // A null is treated like an absent key, so both members fall back to their defaults instead of
    // raising an error.
    QCOMPARE(fj::decode<Users>(R"({"requester":null,"related":null})"), Users{});
    // IdName keeps its id as a raw JSON value, so its default is null, unlike the -1 of the typed
    // ids below.
    QVERIFY(fj::decode<IdName>("{}").id.is_null());
    QCOMPARE(fj::decode<Status>("{}").id, -1);
    QCOMPARE(fj::decode<Priority>("{}").id, -1);
    QCOMPARE(fj::decode<TypeModel>("{}").id, -1);
    QCOMPARE(fj::decode<ProcessUnit>("{}").id, -1);
    QCOMPARE(fj::decode<FileModel>("{}").createdBy, BriefUser{});
    // The extra parentheses keep the commas inside the braces from being taken as separators
    // between macro arguments.
    QCOMPARE(fj::decode<Preset>("{}"), (Preset{-1, "", 0}));
    QCOMPARE(fj::decode<User>(R"({"phone":null})").phone, std::vector<QString>{});
}

void TstModelsRecords::lookupRules() {
    // The id keeps its JSON kind in both directions: text stays text here, and the 7 below is
    // written back as a number.
    const auto today = fj::decode<IdName>(
        R"({"id":"TODAY","name":"Hôm nay","nameEn":"Today","nameVi":"Hôm nay"})");
    QCOMPARE(today.id, boost::json::value("TODAY"));
    QCOMPARE(fj::encode(today).at("id"), boost::json::value("TODAY"));
    const auto seven = fj::decode<IdName>(R"({"id":7,"name":"Nam"})");
    QCOMPARE(fj::encode(seven).at("id"), boost::json::value(7));
    QVERIFY(fj::encode(IdName{}).at("id").is_null());
    // Equality covers the name as well, so two entries with the id 7 and different names are
    // different.
    QVERIFY(!(seven == fj::decode<IdName>(R"({"id":7,"name":"Nữ"})")));
    // An id may even be a nested list or object, and it is then compared by its full content.
    QCOMPARE(fj::decode<IdName>(R"({"id":[1,{"a":2}]})"),
             fj::decode<IdName>(R"({"id":[1,{"a":2}]})"));
    // The count is truncated like a task's percent: 12.9 gives 12, not 13.
    QCOMPARE(fj::decode<Preset>(R"({"count":12.9})").count, 12);
    QVERIFY_THROWS_EXCEPTION(fj::DecodeError, fj::decode<User>(R"({"phone":["0912",912]})"));
    QVERIFY_THROWS_EXCEPTION(fj::DecodeError, fj::decode<FileModel>(R"({"file_size":12})"));
    QCOMPARE(fj::decode<FileModel>(R"({"file_size":"12 KB"})").fileSize, QStringLiteral("12 KB"));
    QVERIFY_THROWS_EXCEPTION(fj::DecodeError, fj::decode<Status>(R"({"id_status":"3"})"));
    QVERIFY_THROWS_EXCEPTION(fj::DecodeError, fj::decode<Users>(R"({"related":[1]})"));
}

// The password has to survive in the record and in its encoded form while staying out of the
// printable text, so toText and encode must not be used in place of each other.
void TstModelsRecords::sipAccount() {
    const auto sip = fj::decode<SipAccount>(modelFixtureAt("telephony.json", {"sip"}));
    QCOMPARE(sip.sipPort, 5061);
    QVERIFY(sip.isTls() && !sip.isWss());
    QVERIFY(!sip.isEmpty() && sip.isNotEmpty());
    checkRoundTrip(sip);
    const QString text = fj::toText(sip);
    QVERIFY(text.startsWith(QStringLiteral("SipAccount(sipServer: sip.pelm.vn")));
    QVERIFY(text.contains(QStringLiteral("username: 1012")));
    QVERIFY(!text.contains(sip.password));
    // The field name is checked as well as the value, so the text may not contain even a masked
    // password entry.
    QVERIFY(!text.contains(QStringLiteral("password")));
    QVERIFY(fj::encode(sip).at("password") ==
            boost::json::value("Mk#2026!x"));  // the stored form keeps it
    QVERIFY_THROWS_EXCEPTION(fj::DecodeError, fj::decode<SipAccount>(R"({"sip_port":"5061"})"));
    // An account without a protocol is neither wss nor tls, so isWss and isTls are not opposites
    // and both have to be asked.
    const SipAccount empty = fj::decode<SipAccount>("{}");
    QVERIFY(empty.isEmpty() && !empty.isNotEmpty() && !empty.isWss() && !empty.isTls());
}

// A row replaces one field of the fixture's account, which uses tls, and lists the four answers
// expected afterwards. Rows that leave the protocol alone therefore still expect isTls to be true.
void TstModelsRecords::sipAccountChecks_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("isEmpty");
    QTest::addColumn<bool>("isNotEmpty");
    QTest::addColumn<bool>("isWss");
    QTest::addColumn<bool>("isTls");
    QTest::newRow("complete wss") << "protocol"
                                  << "wss" << false << true << true << false;
    // isEmpty and isNotEmpty are not opposites. Without an alias both are false: the account does
    // not count as empty, yet it is not complete either. Negating one to get the other would give
    // a wrong answer here.
    QTest::newRow("no alias") << "alias"
                              << "" << false << false << false << true;
    // A missing ws_server leaves the tls account complete, whereas the missing password in the
    // next row makes it count as empty.
    QTest::newRow("no ws server") << "ws_server"
                                  << "" << false << true << false << true;
    QTest::newRow("no password") << "password"
                                 << "" << true << false << false << true;
    // The protocol is matched exactly, so "TLS" in capitals and "tls " with a trailing blank give
    // false for both protocol questions, although the account still counts as complete.
    QTest::newRow("capital protocol") << "protocol"
                                      << "TLS" << false << true << false << false;
    QTest::newRow("blank in protocol") << "protocol"
                                       << "tls " << false << true << false << false;
}

void TstModelsRecords::sipAccountChecks() {
    QFETCH(QString, field);
    QFETCH(QString, value);
    boost::json::value json = modelFixtureAt("telephony.json", {"sip"});
    // The index operator overwrites an existing key and inserts a missing one. A misspelt field
    // name in a row would therefore add an unrelated key and leave the account unchanged, without
    // an error at this line.
    json.as_object()[field.toStdString()] = value.toStdString();
    const auto sip = fj::decode<SipAccount>(json);
    // QTEST compares the result with the column of that name in the current row, so these strings
    // have to match the names given to addColumn.
    QTEST(sip.isEmpty(), "isEmpty");
    QTEST(sip.isNotEmpty(), "isNotEmpty");
    QTEST(sip.isWss(), "isWss");
    QTEST(sip.isTls(), "isTls");
}

void TstModelsRecords::settingCopies() {
    const auto s = fj::decode<Setting>(modelFixtureAt("telephony.json", {"setting"}));
    QCOMPARE(s.audioCodecs.size(), std::size_t(2));
    QCOMPARE(s.outboundPrefix.outbound, QStringLiteral("9"));
    QVERIFY(!s.dnd.isActive());
    checkRoundTrip(s);
    const Setting bare = fj::decode<Setting>("{}");
    QCOMPARE(bare.dnd, DnD{});
    QCOMPARE(bare.outboundPrefix, OutboundPrefix{});
    QVERIFY(bare.audioCodecs.empty() && bare.videoCodecs.empty());

    // copyWithDnD returns a new Setting and leaves s as it was. Putting the old dnd back must give
    // exactly s, which shows that nothing else was altered on the way.
    const Setting active = s.copyWithDnD(DnD{"", "active", ""});
    QVERIFY(active.dnd.isActive());
    QCOMPARE(active.copyWithDnD(s.dnd), s);
    // The state is the literal text "deactive", and isActive must be false for it while the codecs
    // carry over.
    const Setting off = active.copyWithDnD(DnD{"", "deactive", ""});
    QVERIFY(!off.dnd.isActive());
    QCOMPARE(off.audioCodecs, s.audioCodecs);

    // The fetched setting gets an active dnd of its own with different texts. Comparing the merged
    // dnd as a whole therefore shows whose was kept, which isActive alone could not tell.
    Setting fetched = bare;
    fetched.forwardAll = QStringLiteral("0909000111");
    fetched.videoCodecs = {AVCodec{"1", "H264"}};
    fetched.dnd = DnD{"1012", "active", "meeting"};
    // The receiver contributes its dnd, and the fields checked below come from the argument.
    // Swapping the two would keep the wrong side's values.
    const Setting merged = active.copyWithoutDnD(fetched);
    QCOMPARE(merged.dnd, active.dnd);
    QCOMPARE(merged.forwardAll, fetched.forwardAll);
    QCOMPARE(merged.videoCodecs, fetched.videoCodecs);
    QVERIFY_THROWS_EXCEPTION(fj::DecodeError,
                             fj::decode<Setting>(R"({"audio_codecs":[{"priority":1}]})"));
    QVERIFY_THROWS_EXCEPTION(fj::DecodeError, fj::decode<Setting>(R"({"video_codecs":["VP8"]})"));
}

void TstModelsRecords::sipCallAndCallTime() {
    // The state is written as the enumerator's name, so renaming an enumerator would change the
    // JSON and the text form.
    const SipCall call{"0912345678", "Phạm Minh Khôi", CallSipState::unHold};
    QCOMPARE(fj::encode(call).at("state"), boost::json::value("unHold"));
    SipCall held = call;
    held.state = CallSipState::hold;
    QVERIFY(!(held == call));
    checkRoundTrip(call);
    QCOMPARE(fj::toText(call),
             QStringLiteral("SipCall(number: 0912345678, name: Phạm Minh Khôi, state: unHold)"));
    const auto time = fj::decode<CallTime>(modelFixtureAt("telephony.json", {"call_time"}));
    QCOMPARE(time, (CallTime{0, 75}));
}

void TstModelsRecords::dashboard() {
    const auto n = fj::decode<Notification>(modelFixtureAt("dashboard.json", {"notification"}));
    QCOMPARE(n.createdAt, 1766283302);
    QCOMPARE(n.idObject, 8812);
    Notification read = n;
    read.read = 1;
    QVERIFY(!(read == n));
    // The same change is made on the JSON side and must decode to the same record. created_at is
    // also replaced by the integer that the fixture's own value decoded to, so both inputs have to
    // yield the same field.
    auto readJson = modelFixtureAt("dashboard.json", {"notification"});
    readJson.as_object()["read"] = 1;
    readJson.as_object()["created_at"] = 1766283302;
    QCOMPARE(fj::decode<Notification>(readJson), read);
    QCOMPARE(fj::decode<Notification>("{}"), Notification{});
    QVERIFY_THROWS_EXCEPTION(fj::DecodeError, fj::decode<Notification>(R"({"read":"1"})"));
    checkRoundTrip(n);

    const auto summary =
        fj::decode<DashboardSummary>(modelFixtureAt("dashboard.json", {"summary"}));
    QCOMPARE(summary.newTicketPresetId, 5);
    QCOMPARE(summary.newTaskPresetId, -1);
    QCOMPARE(fj::decode<DashboardSummary>("{}").incompleteTaskPresetId, -1);
    checkRoundTrip(summary);

    const auto daily = fj::decode<DailyTasks>(modelFixtureAt("dashboard.json", {"daily"}));
    // This percent is a floating-point value, unlike the one in a task's progress. It must also be
    // encoded as a double when it is whole, so 25.0 may not turn into the integer 25.
    QCOMPARE(daily.statistic.at(0).percent, 25.0);
    QVERIFY(fj::encode(daily.statistic.at(0)).at("percent").is_double());
    QCOMPARE(daily.statistic.at(1).tasks.at(0).taskDuration, 30);
    QCOMPARE(fj::decode<DailyTasksStatistic>("{}").status.id, -1);
    QVERIFY_THROWS_EXCEPTION(fj::DecodeError,
                             fj::decode<DailyTasksStatistic>(R"({"percent":"25"})"));
    QVERIFY_THROWS_EXCEPTION(fj::DecodeError, fj::decode<DailyTasks>(R"({"statistic":[1]})"));
    checkRoundTrip(daily);
}

void TstModelsRecords::personalDashboard() {
    // With no keys at all the response counts as successful and has no data, so callers have to
    // test data separately from success.
    const auto empty = fj::decode<PersonalDashboard>("{}");
    QVERIFY(empty.success);
    QVERIFY(!empty.data);
    QVERIFY(fj::encode(empty).at("data").is_null());
    checkRoundTrip(empty);
    QVERIFY(!fj::decode<PersonalDashboard>(R"({"success":false})").success);
    // An empty data object is not the same as a missing one: it creates the record and fills it
    // with defaults, among them the time range, which a null in the fixture further down also
    // falls back to.
    const auto bare = fj::decode<PersonalDashboard>(R"({"data":{}})");
    QCOMPARE(bare.data->timeRange, QStringLiteral("7_DAYS_AGO"));
    QVERIFY(bare.data->todoList.isEmpty() && !bare.data->statisticPersonal);
    const auto full = fj::decode<PersonalDashboard>(modelFixtureAt("dashboard.json", {"personal"}));
    QCOMPARE(full.data->timeRange, QStringLiteral("7_DAYS_AGO"));  // null there
    QCOMPARE(full.data->socialChat, QStringLiteral("1"));
    QCOMPARE(full.data->statisticPersonal->kpi, QStringLiteral("80"));
    checkRoundTrip(full);
    QVERIFY_THROWS_EXCEPTION(fj::DecodeError,
                             fj::decode<PersonalDashboard>(R"({"data":{"todoList":1}})"));
    QVERIFY_THROWS_EXCEPTION(fj::DecodeError,
                             fj::decode<PersonalDashboard>(R"({"success":"true"})"));
}

void TstModelsRecords::people() {
    const auto info = fj::decode<UserInfo>(modelFixtureAt("people.json", {"user_info"}));
    QCOMPARE(info.processUnits.size(), std::size_t(2));
    QCOMPARE(info.processUnits[1].name, QStringLiteral("Phòng CSKH"));
    QCOMPARE(info.status.nameEn, QStringLiteral("Working"));
    QVERIFY(info.isManager);
    checkRoundTrip(info);
    const UserInfo empty = fj::decode<UserInfo>("{}");
    QCOMPARE(empty, UserInfo{});
    QVERIFY(empty.status.id.is_null());
    QVERIFY_THROWS_EXCEPTION(fj::DecodeError, fj::decode<UserInfo>(R"({"is_manager":1})"));
    QVERIFY_THROWS_EXCEPTION(fj::DecodeError, fj::decode<UserInfo>(R"({"group_manager":[2]})"));

    // Given only an id, the ward still holds a district and a province with their defaults, so the
    // chain can be read without checks for missing parts.
    const auto ward = fj::decode<Ward>(R"({"id_ward":7})");
    QCOMPARE(ward.name, QString());
    QCOMPARE(ward.district.id, -1);
    QCOMPARE(ward.district.province, Province{});
    const auto full = fj::decode<Ward>(modelFixtureAt("people.json", {"ward"}));
    QCOMPARE(full.district.id, 12);
    QCOMPARE(full.district.province.name, QStringLiteral("Thành phố Hà Nội"));
    checkRoundTrip(full);
    QVERIFY_THROWS_EXCEPTION(fj::DecodeError, fj::decode<Province>(R"({"id_province":"1"})"));
    // Country and Province hold the same kinds of fields but must not be comparable; the build
    // fails if they become so. Their hashes have to differ for equal contents too, so the type
    // itself must take part in the hash.
    static_assert(!std::equality_comparable_with<Country, Province>);
    QVERIFY(fj::hashOf(Country{1, "A"}) != fj::hashOf(Province{1, "A"}));
    QVERIFY(!(Country{84, "Việt Nam"} == Country{84, "Vietnam"}));

    const Time t{0, 0, 45, 2700};
    // The bytes are compared exactly, which fixes the key order and the absence of blanks as well
    // as the values.
    QCOMPARE(fj::encodeBytes(t), QByteArray(R"({"days":0,"hours":0,"minutes":45,"seconds":2700})"));
}

void TstModelsRecords::language() {
    // A missing or null type gives vi, but a text that is present must match a name exactly: "EN"
    // is refused and does not fall back to the default.
    QCOMPARE(fj::decode<Language>("{}").type, LanguageType::vi);
    QCOMPARE(fj::decode<Language>(R"({"type":null})").type, LanguageType::vi);
    QCOMPARE(fj::decode<Language>(modelFixtureAt("people.json", {"language"})).type,
             LanguageType::en);
    QVERIFY_THROWS_EXCEPTION(fj::DecodeError, fj::decode<Language>(R"({"type":"EN"})"));
    QVERIFY_THROWS_EXCEPTION(fj::DecodeError, fj::decode<Language>(R"({"type":1})"));
    QCOMPARE(fj::encodeBytes(Language{LanguageType::en}), QByteArray(R"({"type":"en"})"));
    checkRoundTrip(Language{LanguageType::vi});
}

// As with the SIP account, the password is kept in the record and in the round trip but left out
// of the printable text.
void TstModelsRecords::brokerSettingsHidePassword() {
    const auto m = fj::decode<MqttModel>(modelFixtureAt("people.json", {"mqtt"}));
    QCOMPARE(m.data.servicePort, QStringLiteral("8084"));
    QCOMPARE(m.data.password, QStringLiteral("mqtt-S3cret"));
    QVERIFY(!fj::toText(m).contains(QStringLiteral("mqtt-S3cret")));
    QVERIFY(fj::toText(m).contains(QStringLiteral("username: agent_1012")));
    checkRoundTrip(m);
    const auto empty = fj::decode<MqttModel>("{}");
    // The switch, the interval and the port are all held as text here, so the defaults are the
    // text "0" and a port given as a number is refused.
    QCOMPARE(empty.data.enable, QStringLiteral("0"));
    QCOMPARE(empty.data.keepAlive, QStringLiteral("0"));
    QVERIFY_THROWS_EXCEPTION(fj::DecodeError,
                             fj::decode<MqttModel>(R"({"data":{"service_port":8084}})"));
}

void TstModelsRecords::everyRecordRoundTrips() {
    // Defaults of every record of this family come back unchanged as well.
    checkRoundTrip(Ticket{});
    // One contact field is empty between two filled ones, so a mix-up between neighbouring
    // optionals would show. The values are assigned by position and depend on the order of the
    // members.
    checkRoundTrip(
        TicketCustomer{5, "A", "1", QStringLiteral("0988"), "B", 2,
                       ContactInfo{QStringLiteral("z"), std::nullopt, QStringLiteral("p")}});
    checkRoundTrip(TicketHistory{});
    checkRoundTrip(TicketTime{});
    checkRoundTrip(TicketInfo{});
    checkRoundTrip(Task{});
    checkRoundTrip(TaskInfo{});
    checkRoundTrip(TaskTime{});
    checkRoundTrip(TaskProgress{});
    checkRoundTrip(Users{});
    checkRoundTrip(IdName{});
    checkRoundTrip(Status{3, "Hoàn thành", ""});
    checkRoundTrip(Priority{1, "Cao", "#E53935"});
    checkRoundTrip(TypeModel{});
    checkRoundTrip(ProcessUnit{});
    checkRoundTrip(Preset{2, "Chưa xử lý", 12});
    checkRoundTrip(FileModel{});
    checkRoundTrip(BriefUser{});
    checkRoundTrip(SipAccount{});
    checkRoundTrip(Setting{});
    checkRoundTrip(CallTime{});
    checkRoundTrip(Notification{});
    checkRoundTrip(DashboardSummary{});
    checkRoundTrip(DailyTasks{});
    checkRoundTrip(PersonalDashboardData{});
    checkRoundTrip(StatisticPersonal{});
    checkRoundTrip(UserInfo{});
    checkRoundTrip(Country{84, "Việt Nam"});
    checkRoundTrip(District{});
    // The four numbers give one span in different units, rounded down, and are not parts to be
    // added: 93780 seconds are 1563 minutes, 26 hours or 1 day.
    checkRoundTrip(Time{1, 26, 1563, 93780});
    checkRoundTrip(MqttModel{});
}

// Generates a main with a QCoreApplication, so no display is needed. The .moc include below
// belongs to it, because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TstModelsRecords)
#include "tst_models_records.moc"
