/*
 * Builds the JSON answers for the outbound campaign feed and its pending exception requests, and
 * installs both on the fake backend. The feed is computed from the campaign index, the date and a
 * callback that supplies contact counts, so the same builder serves a standalone body with
 * starting counts and a live route whose counts follow the backend's state. Exception requests are
 * fixed data, serialized once when the routes are added.
 */
#include "testing/dashboard_routes.h"

#include <boost/json.hpp>
#include <functional>
#include <map>

#include "testing/contact_routes.h"
#include "testing/default_routes.h"
#include "testing/fake_backend.h"

namespace testing {

namespace bj = boost::json;

namespace {

// Picked by index modulo 8, so a feed of more than eight campaigns repeats names while the ids go
// on rising.
const char* const kCampaignNames[] = {
    "Chăm sóc khách hàng VIP quý IV",   "Khuyến mãi Tết Nguyên Đán 2027",
    "Gọi lại khách hàng chưa gia hạn",  "Khảo sát mức độ hài lòng sau bán",
    "Giới thiệu gói cước doanh nghiệp", "Nhắc lịch bảo dưỡng xe định kỳ",
    "Tri ân khách hàng thân thiết",     "Thu hồi công nợ tháng 12",
};
const char* const kTypes[] = {"Chăm sóc", "Bán hàng", "Khảo sát", "Thu hồi"};
const char* const kDescriptions[] = {
    "Liên hệ các khách hàng hạng Vàng và Kim cương để giới thiệu ưu đãi cuối năm, ghi nhận "
    "phản hồi và hẹn lịch tư vấn trực tiếp tại cửa hàng gần nhất.",
    "Gọi điện chúc Tết và giới thiệu chương trình giảm giá đến 30% cho đơn hàng đặt trước "
    "ngày 25 tháng Chạp.",
    "Khách hàng có hợp đồng hết hạn trong 30 ngày: nhắc gia hạn và ghi nhận lý do nếu khách "
    "không tiếp tục.",
    "Hỏi khách hàng về trải nghiệm mua sắm, chấm điểm từ 1 đến 10 và ghi chú góp ý.",
};
// Runs parallel to kKeys and kGroupStatus: one index g selects the label, the JSON key and the
// status. Index 2 gives "Hẹn gọi lại", key "2" and status 4, so a key is not the status number. A
// new group needs an entry in all three arrays and a higher loop bound in statistics().
const char* const kGroups[] = {"Thành công", "Thất bại", "Hẹn gọi lại",
                               "Spam",       "Chưa gọi", "Đang xử lý"};
const char* const kKeys[] = {"0", "1", "2", "3", "undone_0", "undone_1"};

// 5 January 2027 becomes "5-1-2027". A null QDate gives "0-0-0", since its parts are all 0.
std::string dmy(const QDate& d) {
    // Day and month without their leading zero, as the server writes them.
    return std::to_string(d.day()) + "-" + std::to_string(d.month()) + "-" +
           std::to_string(d.year());
}

// The call-result status of each group: those of the contacts ("Chưa gọi" has none).
const qint64 kGroupStatus[] = {1, 5, 4, 8, -1, 0};

using StatusCounts = std::map<qint64, int>;

// The groups of a campaign: the agent's own are the counts of the campaign's contacts by
// status, so that a line opens as many contacts as it says; campaign-wide (`others`) they
// are the agent's and the other agents' (made up from `seed`), so no group of the campaign
// counts fewer than the agent's share of it.
bj::object statistics(int seed, const StatusCounts& mine, bool others) {
    bj::object list;
    for (int g = 0; g < 6; ++g) {
        // A status without contacts has no map entry and counts as 0. Contacts whose status is not
        // in kGroupStatus appear in no group.
        const auto it = mine.find(kGroupStatus[g]);
        int total = it == mine.end() ? 0 : it->second;
        // The made-up share is never negative for the indexes feedJson passes, and it is
        // repeatable: seed 1 and g 2 give (11 + 46) % 90 + 2 = 59, added to the agent's own count.
        if (others) total += (seed * 11 + g * 23) % 90 + g;
        list[kKeys[g]] = bj::object{
            {"name", kGroups[g]}, {"id_call_result_status", kGroupStatus[g]}, {"total", total}};
    }
    return list;
}

// The contacts of a campaign by status, as they start.
StatusCounts initialCounts(qint64) {
    StatusCounts counts;
    // Contacts cycle through four statuses by index; operator[] starts a new status at 0. The
    // campaign id is ignored, so all campaigns start with equal counts.
    for (int k = 0; k < kContactCount; ++k) ++counts[kContactStatuses[k % 4]];
    return counts;
}

QByteArray feedJson(int count, QDate today,
                    const std::function<StatusCounts(qint64 campaign)>& countsOf) {
    bj::array data;
    for (int i = 0; i < count; ++i) {
        bj::object stats;
        // Fetched once per campaign and used for both blocks below, so the campaign-wide figures
        // and the agent's share rest on the same counts.
        const StatusCounts held = countsOf(kFirstCampaignId + i);
        stats["statistic"] = statistics(i, held, true);
        stats["personal"] = statistics(i, held, false);
        int total = 0, mine = 0;
        // Summed from the finished groups, so the headline total matches the lines under it.
        // as_int64() throws on another JSON kind, so "total" in statistics() must stay a signed
        // integer.
        for (const auto& [k, v] : stats["statistic"].as_object())
            total += int(v.as_object().at("total").as_int64());
        for (const auto& [k, v] : stats["personal"].as_object())
            mine += int(v.as_object().at("total").as_int64());
        // The campaign-wide total goes out as a string, the agent's own as a number.
        stats["total"] = std::to_string(total);
        stats["totalPersonal"] = mine;
        const QDate begin = today.addDays(-30 - i * 3);
        // Index 1 ends 5 days after `today` instead of the 29 the formula would give; index 0 ends
        // after 20 and index 2 after 38.
        const QDate end = today.addDays(i == 1 ? 5 : 20 + i * 9);
        data.push_back(bj::object{
            {"id", kFirstCampaignId + i},
            {"name", kCampaignNames[i % 8]},
            {"display_approval_button", bj::object{{"manager_button", i % 4 == 0},
                                                   {"store_manager_button", i % 4 == 2},
                                                   {"supervisor_button", i == 5}}},
            {"code", "OB" + std::to_string(2026120 + i)},
            {"show_exception_list", i % 2 == 0},
            {"type", kTypes[i % 4]},
            {"description", kDescriptions[i % 4]},
            {"time", bj::object{{"begin_date", dmy(begin)}, {"end_date", dmy(end)}}},
            {"general_statistics", std::move(stats)},
            {"process_history", bj::array{"Tạo chương trình", "Duyệt lần 1"}},
            {"lock_info", bj::object{{"is_locked", i % 4 == 3},
                                     {"locked_by", i % 4 == 3 ? 17 : 0},
                                     {"locker", i % 4 == 3 ? "Phạm Quốc Bảo" : ""},
                                     {"locked_at", i % 4 == 3 ? 1766800000 : 0}}},
        });
    }
    // The whole feed is one page, numbered 0. pageSize stays at least 1 even when `count` is 0 and
    // the data array is empty.
    bj::object answer{
        {"meta",
         bj::object{
             {"total", count}, {"page", 0}, {"totalPage", 1}, {"pageSize", std::max(count, 1)}}},
        {"data", std::move(data)}};
    const std::string text = bj::serialize(answer);
    return QByteArray(text.data(), qsizetype(text.size()));
}

}  // namespace

QByteArray campaignFeedJson(int count, QDate today) {
    return feedJson(count, today, initialCounts);
}

void addDashboardRoutes(FakeBackend& backend) {
    // The agent's statistics follow the results saved on this backend.
    backend.routeHandler(
        "GET", QStringLiteral("/apiv2/v2/ob-campaign/index"), [&backend](const RecordedRequest&) {
            // Built inside the handler, so the date and the contact counts are read when it runs.
            // It holds `backend` by reference, which must outlive the route.
            return FakeReply::json(
                feedJson(kCampaignCount, QDate::currentDate(),
                         [&backend](qint64 c) { return contactStatusCounts(backend, c); }));
        });
    bj::array requests;
    const char* const notes[] = {"Xin chuyển 20 khách hàng sang ca chiều vì trùng lịch họp",
                                 "Khách hàng yêu cầu đổi nhân viên chăm sóc",
                                 "Xin gọi bổ sung ngoài khung giờ cho khách ở Đà Nẵng"};
    // The first two requests belong to campaign 3101 and the last to 3103, with creation times one
    // hour apart.
    for (int i = 0; i < 3; ++i)
        requests.push_back(bj::object{
            {"id_exception", 901 + i},
            {"id_campaign", kFirstCampaignId + (i == 2 ? 2 : 0)},
            {"request_note", notes[i]},
            {"created_at", 1766700000 + i * 3600},
            {"user_request", bj::object{{"user_id", 31 + i}, {"user_name", "Lê Thu Hà"}}}});
    const std::string text = bj::serialize(bj::object{
        {"meta", bj::object{{"total", 3}, {"page", 1}, {"totalPage", 1}, {"pageSize", 15}}},
        {"data", std::move(requests)}});
    backend.routeJson("GET", QStringLiteral("/apiv2/v2/ob-campaign/get-request-exception-campaign"),
                      QByteArray(text.data(), qsizetype(text.size())));
}

}  // namespace testing
