/*
 * Answers the requests about campaigns: their stores and staff, approvals and exception requests,
 * the older campaigns with their counts, and the promotions. Most answers are computed from the
 * ids or the index in the request, so equal requests get equal replies. The exception is what
 * addDecisionRoutes keeps: posts fill a shared Decisions object, and the campaign feed and the
 * exception list are filtered by it on their way out. Those two routes are wrapped, not created
 * here, so their handlers must be registered before addCampaignRoutes runs; otherwise the wrapping
 * is left out.
 */
#include "testing/campaign_routes.h"

#include <memory>
#include <set>

#include "testing/dashboard_routes.h"
#include "testing/fake_backend.h"
#include "testing/json_replies.h"

namespace testing {

namespace bj = boost::json;

namespace {

const char* const kStoreNames[] = {"Cửa hàng Nguyễn Trãi", "Cửa hàng Lê Văn Sỹ",
                                   "Cửa hàng Cầu Giấy",    "Cửa hàng Hải Châu",
                                   "Cửa hàng Ninh Kiều",   "Cửa hàng Biên Hòa"};
const char* const kPeople[] = {"Nguyễn Thị Lan", "Trần Văn Đức",    "Lê Minh Tâm",
                               "Phạm Quốc Bảo",  "Hoàng Thu Trang", "Võ Thanh Hải",
                               "Đặng Ngọc Ánh",  "Bùi Gia Huy",     "Đỗ Mỹ Linh",
                               "Huỳnh Tấn Phát", "Ngô Bảo Châu",    "Dương Khánh Vy"};
const char* const kOlderNames[] = {
    "Khuyến mãi khai trương chi nhánh", "Chăm sóc khách hàng sau bảo hành",
    "Tặng quà sinh nhật khách VIP",     "Nhắc thanh toán hóa đơn tháng",
    "Giới thiệu sản phẩm mới",          "Khảo sát chất lượng dịch vụ",
    "Ưu đãi mùa hè cho học sinh"};
const char* const kStatuses[] = {"Mới", "Đang chạy", "Tạm dừng", "Hoàn thành", "Đã hủy"};
// Parallel to kStatuses, entry by entry. The last id is 8, not 5, so an id cannot be derived from
// its position.
const int kStatusIds[] = {1, 2, 3, 4, 8};

// Gives 0 when the key is absent or its value is no number; callers cannot tell that from a 0 that
// was sent.
qint64 queryId(const RecordedRequest& r, const char* key) {
    return r.query.queryItemValue(QString::fromLatin1(key)).toLongLong();
}

// `i` picks the name, wrapping after twelve, and `id` gives the login, the address and the
// extension: id 2001 becomes "nv2001" with extension "1001".
bj::object person(int i, qint64 id) {
    return bj::object{{"id", id},
                      {"username", "nv" + std::to_string(id)},
                      {"full_name", kPeople[i % 12]},
                      {"email", "nv" + std::to_string(id) + "@pelm.vn"},
                      {"role", "agent"},
                      {"extension", std::to_string(1000 + id % 100)},
                      {"avatar", ""},
                      {"phone", bj::array{}}};
}

// Everything follows from i, with different periods for name (7), status (5) and type (3), so that
// neighbouring rows differ. Odd rows pair an outgoing call with a script, even ones a message with
// a ZNS template. Creation moves on one day per row. Processing comes a day after creation, except
// that each fourth row, starting with row 0, has 0. The counts stay zero here because
// /campaign/count answers them by id.
bj::object olderCampaign(int i) {
    const qint64 id = kFirstOlderCampaignId + i;
    const int s = i % 5;
    return bj::object{
        {"id", id},
        {"name", kOlderNames[i % 7]},
        {"reason", ""},
        {"type", bj::object{{"id", 1 + i % 3}, {"name", i % 2 ? "Gọi ra" : "Tin nhắn"}}},
        {"status", bj::object{{"id", kStatusIds[s]}, {"name", kStatuses[s]}}},
        {"template", bj::object{{"id", 300 + i % 4},
                                {"name", i % 2 ? "Mẫu chào hỏi" : "Mẫu ưu đãi"},
                                {"type", i % 2 ? "Kịch bản" : "ZNS"}}},
        {"count", bj::object{{"success", 0}, {"total", 0}}},
        {"created_at", 1764547200 + i * 86400},
        {"created_by", person(i, 2001 + i % 4)},
        {"processed_at", i % 4 == 0 ? 0 : 1764633600 + i * 86400},
        {"processed_by", person(i + 5, 2005 + i % 3)},
        {"log", ""}};
}

FakeReply done() {
    return FakeReply::json(serialized(bj::object{{"success", true}, {"message", "Thành công"}}));
}

// What the agents approved and decided so far: the feed no longer offers those steps and
// the decided exception requests leave their list, as on the real server.
struct Decisions {
    // The index is the link between three lists: a post to approvals[role] fills approvedAs[role],
    // which switches off kApprovalFlags[role]. Index 1 ties /set-supervisor-approval to
    // "store_manager_button" and index 2 ties /set-agent-approval to "supervisor_button", so
    // reordering one list alone changes what a post does.
    std::set<qint64> approvedAs[3];  // by the feed's flag: manager, store manager, supervisor
    // Approved and rejected requests share one set, as either decision removes the request from
    // the list.
    std::set<qint64> exceptions;
};
const char* const kApprovalFlags[] = {"manager_button", "store_manager_button",
                                      "supervisor_button"};

// A whole-number id of `o` (-1 when it has none).
qint64 idOf(const bj::object& o, const char* key) {
    const bj::value* v = o.if_contains(key);
    return v && v->is_int64() ? v->as_int64() : -1;
}

// Parsing reports through the error code and does not throw on bad input. Malformed JSON, an empty
// body and JSON that is not an object all give nullopt.
std::optional<bj::object> bodyObject(const RecordedRequest& r) {
    boost::system::error_code error;
    bj::value v =
        bj::parse(std::string_view(r.body.constData(), std::size_t(r.body.size())), error);
    if (error || !v.is_object()) return std::nullopt;
    return v.as_object();
}

// `inner`'s answer with `edit` applied to its JSON; an answer that is no object as it was.
FakeHandler edited(FakeHandler inner, std::function<void(bj::object&)> edit) {
    // The closure owns the inner handler, so it can be registered under the same path that handler
    // came from without calling itself. `edit` runs on each request and thus sees decisions made
    // after registration. Only the body is replaced; the rest of the reply stays as the inner
    // handler set it.
    return [inner = std::move(inner), edit = std::move(edit)](const RecordedRequest& r) {
        FakeReply reply = inner(r);
        boost::system::error_code error;
        bj::value v = bj::parse(
            std::string_view(reply.body.constData(), std::size_t(reply.body.size())), error);
        if (error || !v.is_object()) return reply;
        edit(v.as_object());
        reply.body = serialized(v);
        return reply;
    };
}

void addDecisionRoutes(FakeBackend& backend, const QString& ob) {
    // Shared by the handlers registered below and kept alive by them; each call of this function
    // starts with no decisions.
    auto decisions = std::make_shared<Decisions>();
    const char* const approvals[] = {"/set-manager-approval", "/set-supervisor-approval",
                                     "/set-agent-approval"};
    for (int role = 0; role < 3; ++role)
        backend.routeHandler("POST", ob + QString::fromLatin1(approvals[role]),
                             [decisions, role](const RecordedRequest& r) {
                                 // A body that is no JSON object records nothing, yet is answered
                                 // with success like any other.
                                 if (const auto body = bodyObject(r))
                                     decisions->approvedAs[role].insert(idOf(*body, "id_campaign"));
                                 return done();
                             });
    for (const char* path :
         {"/approve-request-create-exception", "/reject-request-create-exception"})
        backend.routeHandler(
            "POST", ob + QString::fromLatin1(path), [decisions](const RecordedRequest& r) {
                const auto body = bodyObject(r);
                // Takes a list, so one post can decide several requests; entries that are not
                // whole numbers are passed over.
                if (body && body->contains("ids_exception") && body->at("ids_exception").is_array())
                    for (const bj::value& id : body->at("ids_exception").as_array())
                        if (id.is_int64()) decisions->exceptions.insert(id.as_int64());
                return done();
            });
    const QString feed = ob + QStringLiteral("/index");
    // The current handler has to be fetched before routeHandler is called for the same path. If
    // there is none, no route is added.
    if (FakeHandler inner = backend.handler("GET", feed))
        backend.routeHandler(
            "GET", feed, edited(std::move(inner), [decisions](bj::object& answer) {
                if (!answer.contains("data") || !answer["data"].is_array()) return;
                for (bj::value& c : answer["data"].as_array()) {
                    // This check also keeps the operator[] below from adding the key to campaigns
                    // that came without it.
                    if (!c.is_object() || !c.as_object().contains("display_approval_button"))
                        continue;
                    const qint64 id = idOf(c.as_object(), "id");
                    bj::value& flags = c.as_object()["display_approval_button"];
                    if (!flags.is_object()) continue;
                    // Flags are only ever switched off. A campaign approved in one role keeps its
                    // flags for the other roles as the inner handler sent them.
                    for (int role = 0; role < 3; ++role)
                        if (decisions->approvedAs[role].count(id))
                            flags.as_object()[kApprovalFlags[role]] = false;
                }
            }));
    const QString requests = ob + QStringLiteral("/get-request-exception-campaign");
    if (FakeHandler inner = backend.handler("GET", requests))
        backend.routeHandler(
            "GET", requests, edited(std::move(inner), [decisions](bj::object& answer) {
                if (!answer.contains("data") || !answer["data"].is_array()) return;
                bj::array kept;
                // The elements can be moved out because the whole array is replaced below. An
                // entry that is no object is kept as it is.
                for (bj::value& r : answer["data"].as_array())
                    if (!r.is_object() ||
                        !decisions->exceptions.count(idOf(r.as_object(), "id_exception")))
                        kept.push_back(std::move(r));
                // The size has to be read before `kept` is moved into the answer on the next step,
                // or the total would no longer be that of the list.
                if (answer.contains("meta") && answer["meta"].is_object())
                    answer["meta"].as_object()["total"] = kept.size();
                answer["data"] = std::move(kept);
            }));
}

}  // namespace

void addCampaignRoutes(FakeBackend& backend) {
    const QString api = QStringLiteral("/apiv2");
    const QString ob = api + QStringLiteral("/v2/ob-campaign");

    backend.routeHandler("GET", ob + "/get-store-list", [](const RecordedRequest& r) {
        const qint64 campaign = queryId(r, "id_campaign");
        // Each campaign gets a block of ten store ids: the third campaign starts at kFirstStoreId
        // + 20. The blocks stay apart as long as kStoresPerCampaign is at most ten.
        const qint64 first = kFirstStoreId + 10 * (campaign - kFirstCampaignId);
        bj::array stores;
        for (int i = 0; i < kStoresPerCampaign; ++i) {
            bj::array users;
            // The first of the three users is the manager and the second the supervisor. The
            // store_manager entry below repeats the first one's id and name, so both formulas must
            // change together: store 1 has users 2103 to 2105 and manager 2103.
            for (int u = 0; u < 3; ++u)
                users.push_back(bj::object{{"id_user", 2100 + i * 3 + u},
                                           {"full_name", kPeople[(i * 3 + u) % 12]},
                                           {"user_manager", u == 0},
                                           {"user_supervisor", u == 1}});
            stores.push_back(bj::object{
                {"id_store", first + i},
                {"store_name", kStoreNames[(campaign + i) % 6]},
                {"store_manager",
                 bj::object{{"id_user", 2100 + i * 3}, {"user_name", kPeople[(i * 3) % 12]}}},
                {"store_users", std::move(users)}});
        }
        return FakeReply::json(serialized(bj::object{
            {"meta", bj::object{{"total", kStoresPerCampaign}, {"page", 1}, {"totalPage", 1}}},
            {"data", std::move(stores)}}));
    });
    backend.routeHandler("GET", ob + "/get-user-by-store", [](const RecordedRequest& r) {
        const qint64 store = queryId(r, "id_store");
        bj::array users;
        // Ids are built from the store's own id, so two stores never share one: store 412 would
        // give 4120, 4121 and 4122.
        for (int u = 0; u < 3; ++u)
            users.push_back(bj::object{{"user_id", store * 10 + u},
                                       {"user_name", kPeople[(store + u) % 12]},
                                       {"user_code", "NV" + std::to_string(store * 10 + u)}});
        return FakeReply::json(serialized(bj::object{{"data", std::move(users)}}));
    });
    // These two are acknowledged without being remembered; later lists do not change because of
    // them.
    for (const char* path : {"/send-request-create-exception", "/transfer-agent"})
        backend.routeHandler("POST", ob + QString::fromLatin1(path),
                             [](const RecordedRequest&) { return done(); });
    // Wraps the feed and the exception list as they are registered at this moment; a handler set
    // for those paths afterwards would replace the wrapper.
    addDecisionRoutes(backend, ob);
    backend.routeHandler("POST", ob + "/get-number", [](const RecordedRequest&) {
        return FakeReply::json(serialized(
            bj::object{{"success", true}, {"message", "Thành công"}, {"id_parent", 884201}}));
    });

    backend.routeHandler("GET", api + "/campaign", [](const RecordedRequest& r) {
        // An absent, unreadable or negative page becomes page 1, where the call log's route
        // answers 422.
        const qint64 page = std::max<qint64>(1, queryId(r, "page"));
        const QString keyword =
            r.query.queryItemValue(QStringLiteral("keyword"), QUrl::FullyDecoded).toLower();
        std::vector<bj::object> all;
        for (int i = 0; i < kOlderCampaignCount; ++i) {
            bj::object c = olderCampaign(i);
            // Only case is evened out, so diacritics in the keyword have to match those of the
            // name.
            const QString name = QString::fromUtf8(c["name"].as_string().c_str()).toLower();
            if (keyword.isEmpty() || name.contains(keyword)) all.push_back(std::move(c));
        }
        const int total = int(all.size());
        // At least one page is reported even when nothing matches. A page past the end gives empty
        // data with the same totals.
        const int pages = std::max(1, (total + kOlderCampaignPage - 1) / kOlderCampaignPage);
        bj::array data;
        for (int i = int(page - 1) * kOlderCampaignPage;
             i < std::min(total, int(page) * kOlderCampaignPage); ++i)
            data.push_back(all[std::size_t(i)]);
        return FakeReply::json(
            serialized(bj::object{{"meta", bj::object{{"total", total},
                                                      {"page", page},
                                                      {"totalPage", pages},
                                                      {"pageSize", kOlderCampaignPage}}},
                                  {"data", std::move(data)}}));
    });
    backend.routeHandler("GET", api + "/campaign/count", [](const RecordedRequest& r) {
        const qint64 id = queryId(r, "id");
        // Totals lie between 40 and 99, and the success share between 20 and 60 percent. For id 12
        // the total is 40 + 84 % 60 = 64 and the success count 64 * 4 / 10 = 25. The
        // multiplication has to come before the division, as the share alone would round down to
        // 0.
        const qint64 total = 40 + (id * 7) % 60;
        return FakeReply::json(serialized(bj::object{
            {"success", true},
            {"data", bj::object{{"success", total * ((id % 5) + 2) / 10}, {"total", total}}}}));
    });

    // Takes no account of page or keyword. The meta below states a total of 2 as a constant, so it
    // has to follow the number of names and the loop bound.
    backend.routeHandler("GET", api + "/promotion-campaign", [](const RecordedRequest&) {
        bj::array data;
        const char* const names[] = {"Tặng bình giữ nhiệt khi mua máy lọc nước",
                                     "Quà Tết cho khách hàng thân thiết"};
        for (int i = 0; i < 2; ++i)
            data.push_back(bj::object{
                {"id_promotion_campaign", 501 + i},
                {"campaign_name", names[i]},
                {"campaign_code", "KM" + std::to_string(2026 + i)},
                {"type", bj::object{{"id", 1}, {"name", "Tặng quà"}}},
                {"begin_date", "01-12-2026"},
                {"end_date", "31-01-2027"},
                {"status", "Đang diễn ra"},
                {"statistic",
                 bj::object{
                     {"total_quantity", 120},
                     {"stores", bj::array{bj::object{
                                    {"store", bj::object{{"id", 31}, {"name", "Chi nhánh Quận 1"}}},
                                    {"products",
                                     bj::array{bj::object{{"id_product", 81},
                                                          {"product_name", "Bình giữ nhiệt 500ml"},
                                                          {"quantity", 60},
                                                          {"remain_quantity", 42},
                                                          {"note", ""}}}}}}}}},
                {"process_log", bj::array{}}});
        return FakeReply::json(serialized(bj::object{
            {"meta", bj::object{{"total", 2}, {"page", 1}, {"totalPage", 1}, {"pageSize", 15}}},
            {"data", std::move(data)}}));
    });
}

}  // namespace testing
