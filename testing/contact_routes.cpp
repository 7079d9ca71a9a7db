/*
 * Answers the campaign contact requests with rows computed from the campaign id and a contact's
 * index, so no contact list is stored. The only state is what submit-call-action records: one
 * ContactResults per backend, shared by the handlers and by a registry keyed on the backend's
 * address. The contact list, the history and contactStatusCounts all read it, so a submitted
 * result shows in each of them. addContactRoutes creates that state; before it runs, the counts
 * reflect the starting statuses.
 */
#include "testing/contact_routes.h"

#include <QDateTime>
#include <QUrl>
#include <boost/json.hpp>
#include <map>
#include <memory>

#include "testing/dashboard_routes.h"
#include "testing/fake_backend.h"
#include "testing/form_parts.h"
#include "testing/json_replies.h"
#include "testing/page_meta.h"

namespace testing {

namespace bj = boost::json;

namespace {

// Picked by index modulo 12 both here in the rows and in nameOf, so a change in the number of
// names has to be made in the list filter, contact() and nameOf together.
const char* const kNames[] = {"Nguyễn Văn An",  "Trần Thị Bích", "Lê Hoàng Cường", "Phạm Thu Dung",
                              "Hoàng Minh Đức", "Vũ Thị Hà",     "Đặng Quốc Huy",  "Bùi Thanh Lan",
                              "Đỗ Văn Long",    "Ngô Thị Mai",   "Dương Văn Nam",  "Lý Thị Oanh"};
const char* const kAgentNames[] = {"Nguyễn Thị Lan", "Trần Văn Đức", "Lê Minh Tâm"};
const char* const kStoreNames[] = {"Cửa hàng Quận 1", "Cửa hàng Cầu Giấy"};
const char* const kHistories[] = {"Chưa liên hệ", "Hẹn gọi lại 15:00", "Không nghe máy",
                                  "Đã đặt lịch tư vấn"};
// The call-result statuses, those the call actions offer (kContactStatuses starts the
// contacts on the first four).
const std::pair<qint64, const char*> kStatuses[] = {{1, "Đồng ý mua"},
                                                    {4, "Hẹn gọi lại"},
                                                    {5, "Không nghe máy"},
                                                    {0, "Đang cân nhắc"},
                                                    {8, "Sai số"}};

// A missing parameter comes back as an empty string, which the list handler takes as "no filter"
// and toLongLong turns into 0.
QString queryText(const RecordedRequest& r, const char* key) {
    return r.query.queryItemValue(QString::fromLatin1(key), QUrl::FullyDecoded);
}

// What the agent recorded in this run: per contact its results (newest first) and the
// status of the last one.
using RecordedResults = std::map<qint64, std::vector<bj::object>>;
// Both maps are keyed by the full contact id and written together on a submission, so a contact
// with a status also has at least one history row.
struct ContactResults {
    RecordedResults history;
    std::map<qint64, qint64> status;
};
// The results of each backend, for the campaign feed's statistics.
std::map<const FakeBackend*, std::shared_ptr<ContactResults>>& resultsOfBackends() {
    // The entry is replaced when addContactRoutes runs for the same address, so a backend given
    // its routes starts without recorded results.
    static std::map<const FakeBackend*, std::shared_ptr<ContactResults>> all;
    return all;
}

// The index takes the last three digits of the offset, so it must stay below 1000. Campaign 3 with
// k = 14 gives offset 3014, from which nameOf recovers 14 and picks name 14 % 12 = 2, the one the
// list shows.
qint64 contactId(qint64 campaign, int k) { return kFirstContactId + campaign * 1000 + k; }

// The contact's status now: its last recorded result's, else the one it started with.
qint64 statusOf(const ContactResults* results, qint64 campaign, int k) {
    // The results may be null, for a backend without these routes; then only the starting status,
    // which cycles through four values, applies.
    if (results)
        if (auto it = results->status.find(contactId(campaign, k)); it != results->status.end())
            return it->second;
    return kContactStatuses[k % 4];
}

const char* statusName(qint64 idStatus);

bj::object contact(qint64 campaign, int k, const ContactResults* results) {
    const qint64 id = contactId(campaign, k);
    // Multiplying by 7919 spreads the numbers while keeping them repeatable: k = 1 gives
    // 0981007919, shown masked as 09*****919.
    const std::string phone = "09" + std::to_string(81000000 + k * 7919 % 1000000);
    // Every field follows from k or from a recorded result, so the same contact looks the same on
    // each request. The agent's id is a number for odd k and text for even k, which makes clients
    // meet both forms. The history text switches from the starting phrase to the status name once
    // a result is recorded.
    bj::object c{
        {"id_campaign_phonestock", id},
        {"phone_stock_id", 500000 + id},
        {"contact_name", kNames[k % 12]},
        {"id_call_result_status", statusOf(results, campaign, k)},
        {"encrypted_phone", "09*****" + phone.substr(phone.size() - 3)},
        {"contact_code", "KH" + std::to_string(id)},
        {"membership_class", k % 2 ? "Vàng" : "Bạc"},
        {"nearest_store", kStoreNames[k % 2]},
        {"id_store", kContactStores[k % 2]},
        {"name_bc", kAgentNames[k % 3]},
        {"compaign_user_id", k % 2 ? bj::value(kContactAgents[k % 3])
                                   : bj::value(std::to_string(kContactAgents[k % 3]))},
        {"history", results && results->status.count(id) ? statusName(results->status.at(id))
                                                         : kHistories[k % 4]},
        {"is_owner", k % 3 == 0},
        {"set_color", k % 7 == 3},
        {"campaign_name", "Tri ân khách hàng Tết 2027"}};
    if (k % 9 == 2) c["error_message"] = "Khách hàng yêu cầu gọi sau 18h";
    // Each channel is left out or added in a different rhythm, so the rows cover many mixtures: k
    // = 4 has no phone, k = 3 no customer, and k = 39 has no channel at all, leaving an empty
    // object.
    bj::object info;
    if (k % 5 != 4) info["phone"] = phone;
    if (k % 4 != 3) info["customer"] = bj::object{{"id_customer", 53000 + k}};
    if (k % 3 == 1)
        info["zalo"] = bj::object{{"social_id", std::to_string(849000000 + k)}, {"social_type", 2}};
    if (k % 4 == 2)
        info["facebook"] =
            bj::object{{"social_id", std::to_string(100040000 + k)}, {"social_type", 1}};
    c["contact_info"] = std::move(info);
    // The sent count reaches the maximum of 3 when k % 6 is 5, as for k = 5; otherwise it is 0 to
    // 2.
    c["checkZnsConnect"] = bj::object{{"show", k % 5 != 1},
                                      {"error", bj::array{}},
                                      {"current_sent", k % 6 == 5 ? 3 : k % 3},
                                      {"max_sent", 3}};
    return c;
}

bj::object callAction() {
    bj::array actions;
    actions.push_back(
        bj::object{{"id", 1},
                   {"name", "Liên hệ thành công"},
                   {"action", "contacted"},
                   {"options", bj::array{bj::object{{"id_status", 1}, {"name", "Đồng ý mua"}},
                                         bj::object{{"id_status", 0}, {"name", "Đang cân nhắc"}},
                                         bj::object{{"id_status", 4}, {"name", "Hẹn gọi lại"}}}},
                   {"show_callback_time", true}});
    actions.push_back(
        bj::object{{"id", 3},
                   {"name", "Không liên hệ được"},
                   {"action", "not_contacted"},
                   {"options", bj::array{bj::object{{"id_status", 5}, {"name", "Không nghe máy"}},
                                         bj::object{{"id_status", 8}, {"name", "Sai số"}}}}});
    // Each call builds a new object, so a handler may remove parts of it for one reply. The last
    // survey id is a double among integers, so a reader has to accept both number forms.
    return bj::object{
        {"success", true},
        {"message", nullptr},
        {"data",
         bj::object{
             {"call_actions", std::move(actions)},
             {"answer_survey",
              bj::object{{"name", "Anh/chị biết đến chương trình qua kênh nào?"},
                         {"options", bj::array{bj::object{{"id_survey", 21}, {"name", "Facebook"}},
                                               bj::object{{"id_survey", 22}, {"name", "Zalo"}},
                                               bj::object{{"id_survey", 23.0},
                                                          {"name", "Bạn bè giới thiệu"}}}}}},
             {"call_note", bj::object{{"name", "Ghi chú cuộc gọi"}, {"type", "text"}}},
             {"history", bj::array{"Đã gọi 2 lần"}}}}};
}

// The contact's name as the list shows it.
const char* nameOf(qint64 contactId) { return kNames[(contactId - kFirstContactId) % 1000 % 12]; }

// The names repeat those of kStatuses and the call actions, so a status added there needs a case
// here, or its history row would read "Khác".
const char* statusName(qint64 idStatus) {
    switch (idStatus) {
        case 0:
            return "Đang cân nhắc";
        case 1:
            return "Đồng ý mua";
        case 4:
            return "Hẹn gọi lại";
        case 5:
            return "Không nghe máy";
        case 8:
            return "Sai số";
        default:
            return "Khác";
    }
}

// Recorded rows come first, already newest first, followed by three fixed ones that every contact
// has, even one with an unknown id.
bj::array historyRows(qint64 contactId, const RecordedResults& recorded) {
    bj::array rows;
    if (auto it = recorded.find(contactId); it != recorded.end())
        for (const auto& row : it->second) rows.push_back(row);
    // Both %1 marks take the same i, so i = 2 gives "22/12/2026 09:12". The row ids end in 0 to 2,
    // while submitted ones start at 5, which keeps them apart for the same contact.
    for (int i = 0; i < 3; ++i)
        rows.push_back(
            bj::object{{"ID", std::to_string(contactId * 10 + i)},
                       {"ID_KH", std::to_string(53000 + contactId % 1000)},
                       {"ten_KH", nameOf(contactId)},
                       {"name", kStatuses[i].second},
                       {"action", i ? "Gọi ra" : "Nhắn Zalo"},
                       {"date", QStringLiteral("2%1/12/2026 09:1%1").arg(i).toStdString()},
                       {"user_name", kAgentNames[i]},
                       {"user_id", std::to_string(kContactAgents[i])},
                       {"is_contacted", i ? "1" : "0"},
                       {"call_note", i == 1 ? "Khách hẹn gọi lại sau giờ làm" : ""}});
    return rows;
}

}  // namespace

std::map<qint64, int> contactStatusCounts(const FakeBackend& backend, qint64 campaign) {
    const auto it = resultsOfBackends().find(&backend);
    const ContactResults* results = it == resultsOfBackends().end() ? nullptr : it->second.get();
    const int count = campaign == kManyContactsCampaign ? kManyContacts : kContactCount;
    std::map<qint64, int> counts;
    // The counts are worked out afresh on each call and add up to the campaign's number of
    // contacts. A status that no contact has is absent from the map, not present as zero.
    for (int k = 0; k < count; ++k) ++counts[statusOf(results, campaign, k)];
    return counts;
}

void addContactRoutes(FakeBackend& backend) {
    const QString api = QStringLiteral("/apiv2/v2/ob-campaign");
    auto results = std::make_shared<ContactResults>();
    // The registry and the handlers share one object, so contactStatusCounts sees what the submit
    // handler writes.
    resultsOfBackends()[&backend] = results;
    backend.routeHandler("GET", api + "/get-phonestocks", [results](const RecordedRequest& r) {
        // Pages count from zero here, so a request without a page gets the first one.
        const qint64 campaign = queryText(r, "id_campaign").toLongLong();
        const qint64 page = queryText(r, "page").toLongLong();
        if (campaign == kBrokenCampaign)
            return FakeReply::json(R"({"success":false,"message":"Lỗi máy chủ"})", 500);
        const int count = campaign == kManyContactsCampaign ? kManyContacts : kContactCount;
        const QString keyword = queryText(r, "keyword");
        const QString store = queryText(r, "id_store");
        const QString agent = queryText(r, "compaign_user_id");
        const QString status = queryText(r, "id_call_result_status");
        // Only indices are collected while filtering; rows are built for the requested page alone,
        // and the number of indices gives the total in the meta.
        std::vector<int> matching;
        for (int k = 0; k < count; ++k) {
            // Case is ignored but diacritics are not: "nguyễn" finds the first name, "nguyen" does
            // not.
            if (!keyword.isEmpty() &&
                !QString::fromUtf8(kNames[k % 12]).contains(keyword, Qt::CaseInsensitive))
                continue;
            if (!store.isEmpty() && store.toLongLong() != kContactStores[k % 2]) continue;
            if (!agent.isEmpty() && agent.toLongLong() != kContactAgents[k % 3]) continue;
            // The status compared is the current one, so a contact leaves its old filter and
            // enters the new one as soon as a result is submitted.
            if (!status.isEmpty() && status.toLongLong() != statusOf(results.get(), campaign, k))
                continue;
            matching.push_back(k);
        }
        const int size = campaign == kManyContactsCampaign ? 100 : kContactPage;
        bj::array rows;
        // With a size of 100, page 2 covers matches 200 to 299. A page past the end gives no rows
        // but still the full total.
        for (qint64 i = page * size; i < qint64(matching.size()) && i < (page + 1) * size; ++i)
            rows.push_back(contact(campaign, matching[std::size_t(i)], results.get()));
        // Odd campaign ids act as the manager's view, with both buttons; an even one shows search
        // only if it is locked.
        const bool manager = campaign % 2 == 1;
        // The feed's locked campaigns: the agent may search and ask for a reopening, not
        // hand contacts over.
        const bool locked = campaign >= kFirstCampaignId && (campaign - kFirstCampaignId) % 4 == 3;
        return FakeReply::json(serialized(bj::object{
            {"meta", pageMeta(qint64(matching.size()), page, size, 0)},
            {"display_button",
             bj::object{{"button_assign", manager}, {"button_search", manager || locked}}},
            {"data", std::move(rows)}}));
    });
    // The statuses are sent as an object with keys such as "s1" and "s4", not as an array, so
    // readers have to go through its values.
    bj::object statuses;
    for (const auto& [id, name] : kStatuses)
        statuses[std::string("s").append(std::to_string(id))] =
            bj::object{{"id", id}, {"name", name}};
    backend.routeJson("GET", api + "/get-call-result-status",
                      serialized(bj::object{{"success", true}, {"data", std::move(statuses)}}));
    backend.routeHandler("GET", api + "/get-call-action", [](const RecordedRequest& r) {
        const qint64 id = queryText(r, "id_campaign_phonestock").toLongLong();
        auto body = callAction();
        // This one contact gets a reply without the survey, for testing a client against an
        // incomplete body.
        if (id == kContactWithBrokenActions) body["data"].as_object().erase("answer_survey");
        return FakeReply::json(serialized(body));
    });
    backend.routeHandler("POST", api + "/submit-call-action", [results](const RecordedRequest& r) {
        QString contactId, status, note;
        for (const QString& part : formParts(r.body)) {
            // Everything after the first "=" is the value, so a note like "a=b" arrives whole.
            const QString value = part.section(QLatin1Char('='), 1);
            if (part.startsWith(QStringLiteral("id_campaign_phonestock="))) contactId = value;
            if (part.startsWith(QStringLiteral("id_status="))) status = value;
            if (part.startsWith(QStringLiteral("call_note="))) note = value;
        }
        const qint64 id = contactId.toLongLong();
        // The refusal comes before anything is written, so this contact keeps its starting status
        // and fixed history.
        if (id == kContactRefusingResults)
            return FakeReply::json(
                R"({"success":false,"message":"Khách hàng đã được cập nhật kết quả","data":[]})");
        // The result joins the contact's history, newest first, and is its status now.
        results->status[id] = status.toLongLong();
        auto& rows = results->history[id];
        const std::string at =
            QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm")).toStdString();
        // The row's number uses the history size before the insertion: the first result ends in 5,
        // the second in 6. Inserting at the front is what keeps the newest on top.
        rows.insert(rows.begin(),
                    bj::object{{"ID", std::to_string(id * 10 + 5 + long(rows.size()))},
                               {"ID_KH", std::to_string(53000 + id % 1000)},
                               {"ten_KH", nameOf(id)},
                               {"name", statusName(status.toLongLong())},
                               {"action", "Gọi ra"},
                               {"date", at},
                               {"user_name", kAgentNames[0]},
                               {"user_id", std::to_string(kContactAgents[0])},
                               {"is_contacted", "1"},
                               {"call_note", note.toStdString()}});
        return FakeReply::json(
            R"({"success":true,"message":"Cập nhật kết quả thành công","data":[]})");
    });
    backend.routeHandler(
        "GET", api + "/get-process-call-action", [results](const RecordedRequest& r) {
            // The contact id has a different parameter name here than in get-call-action, but it
            // is the same id that submissions are stored under.
            const qint64 id = queryText(r, "campaign_phone_stock_id").toLongLong();
            return FakeReply::json(serialized(
                bj::object{{"success", true}, {"data", historyRows(id, results->history)}}));
        });
}

}  // namespace testing
