// The demo backend behaves like a backend where the dashboard walks meet it: a ticket made
// by the creation form reads as its form said, a customer made from a conversation opens
// as itself, the agent's profile stays the agent's across updates, and a campaign's
// statistics agree with themselves.
#include <QtTest>
#include <boost/json.hpp>

#include "foundation/net/http_client.h"
#include "foundation/net/multipart_body.h"
#include "testing/await.h"
#include "testing/dashboard_routes.h"
#include "testing/demo_world.h"
#include "testing/fake_backend.h"
#include "testing/ticket_routes.h"

namespace bj = boost::json;
using foundation::net::HttpClient;
using foundation::net::HttpRequest;

namespace {

// The agent's sign-in token as the demo's sign-in answers it.
QByteArray demoToken() {
    const bj::value login =
        bj::parse(testing::FakeBackend::fixture(QStringLiteral("auth/login.json")).toStdString());
    return QByteArray::fromStdString(std::string(login.at("access_token").as_string()));
}

struct Demo {
    Demo() { testing::DemoWorld::install(backend); }

    // The answer's JSON (null when the request failed).
    bj::value send(HttpRequest r) {
        r.baseUrl = backend.apiBase();
        r.setHeader("Authorization", "Bearer " + demoToken());
        auto out = testing::await(http.send(std::move(r)));
        if (!out.ok()) return nullptr;
        return bj::parse(out.value->body.toStdString());
    }
    bj::value get(const QString& path, foundation::net::QueryParams query = {}) {
        HttpRequest r;
        r.path = path;
        r.query = std::move(query);
        return send(std::move(r));
    }
    bj::value post(const QString& path, foundation::net::MultipartBody form) {
        HttpRequest r;
        r.method = "POST";
        r.path = path;
        r.multipart = std::move(form);
        return send(std::move(r));
    }
    bj::value postJson(const QString& path, const bj::object& body) {
        HttpRequest r;
        r.method = "POST";
        r.path = path;
        r.setJsonBody(QByteArray::fromStdString(bj::serialize(body)));
        return send(std::move(r));
    }

    testing::FakeBackend backend;
    HttpClient http;
};

std::string text(const bj::value& v, std::initializer_list<const char*> path) {
    const bj::value* at = &v;
    for (const char* key : path) {
        if (!at->is_object() || !at->as_object().contains(key)) return "<missing>";
        at = &at->as_object().at(key);
    }
    if (at->is_string()) return std::string(at->as_string());
    return bj::serialize(*at);
}

}  // namespace

class TstDemoBackend : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // A ticket made by the form is its own, in its answer and in its detail: subject,
    // content, type, customer, handler, unit and attachments (no other ticket's).
    void newTicketReadsAsItsForm() {
        Demo demo;
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("bien-ban.pdf")));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("%PDF-1.4") > 0);
        file.close();
        foundation::net::MultipartBody form;
        form.addField(QStringLiteral("id_customer"), QStringLiteral("53004"))
            .addField(QStringLiteral("customer_name"), QStringLiteral("Phạm Thị Dung"))
            .addField(QStringLiteral("customer_phone"), QStringLiteral("0912345711"))
            .addField(QStringLiteral("name"), QStringLiteral("Máy lọc nước rò rỉ"))
            .addField(QStringLiteral("id_type"), QStringLiteral("4"))
            .addField(QStringLiteral("id_process_unit"), QStringLiteral("52"))
            .addField(QStringLiteral("id_owner"), QStringLiteral("2003"))
            .addField(QStringLiteral("content"), QStringLiteral("Nước rò ở van"))
            .addField(QStringLiteral("id_priority"), QStringLiteral("3"))
            .addField(QStringLiteral("id_status"), QStringLiteral("1"));
        form.addFile(QStringLiteral("files[]"), file.fileName(), QStringLiteral("bien-ban.pdf"),
                     "application/octet-stream");
        const bj::value made = demo.post(QStringLiteral("/v2/feedback/create"), form);
        QCOMPARE(text(made, {"data", "id"}), std::to_string(testing::kFirstCreatedTicketId));
        foundation::net::QueryParams id;
        id.add(QStringLiteral("id"), QString::number(testing::kFirstCreatedTicketId));
        const bj::value info = demo.get(QStringLiteral("/v2/feedback/info"), id);
        for (const bj::value* t : {&made.at("data"), &info}) {
            QCOMPARE(text(*t, {"info", "name"}), std::string("Máy lọc nước rò rỉ"));
            QCOMPARE(text(*t, {"info", "content"}), std::string("Nước rò ở van"));
            QCOMPARE(text(*t, {"info", "type", "name"}), std::string("Bảo hành"));
            QCOMPARE(text(*t, {"customer", "name"}), std::string("Phạm Thị Dung"));
            QCOMPARE(text(*t, {"users", "solver", "full_name"}), std::string("Lê Minh Tâm"));
            QCOMPARE(text(*t, {"process_unit", "name"}), std::string("Phòng Kỹ thuật"));
            QCOMPARE(t->at("files").as_array().size(), std::size_t(1));
            QCOMPARE(text(t->at("files").as_array().at(0), {"file_name"}),
                     std::string("bien-ban.pdf"));
            QCOMPARE(t->at("history").as_array().size(), std::size_t(0));
        }
    }

    // "Tạo và liên kết khách hàng" makes the customer: the conversation's customer opens
    // as that customer, with the number given, and the CRM list holds it.
    void customerMadeFromAConversationIsItself() {
        Demo demo;
        const bj::value made = demo.postJson(QStringLiteral("/conversation/create-customer"),
                                             {{"conversation_id", 7}, {"phone", "0987000111"}});
        const std::string id = text(made, {"data", "id"});
        QVERIFY(id != "<missing>");
        foundation::net::QueryParams query;
        query.add(QStringLiteral("id"), QString::fromStdString(id));
        const bj::value customer = demo.get(QStringLiteral("/customer/info"), query);
        QCOMPARE(text(customer, {"id"}), id);
        QCOMPARE(text(customer, {"name"}), text(made, {"data", "name"}));
        QCOMPARE(bj::serialize(customer.at("phone")), std::string(R"(["0987000111"])"));
    }

    // However often the agent updates the profile, the profile answered is the agent's own
    // (its name as changed, its rights as signed in), never the shared fixture's person.
    void profileStaysTheAgents() {
        Demo demo;
        const bj::value before = demo.get(QStringLiteral("/user/info"));
        for (int i = 1; i <= 3; ++i) {
            foundation::net::MultipartBody form;
            const QString name = QStringLiteral("Nguyễn Thị Lan %1").arg(i);
            form.addField(QStringLiteral("full_name"), name);
            const bj::value answer = demo.post(QStringLiteral("/user/update"), form);
            QCOMPARE(text(answer, {"data", "full_name"}), name.toStdString());
            QCOMPARE(text(answer, {"data", "username"}), text(before, {"username"}));
            QVERIFY(answer.at("data").at("permissions") == before.at("permissions"));
            QCOMPARE(text(demo.get(QStringLiteral("/user/info")), {"full_name"}),
                     name.toStdString());
        }
    }

    // A campaign's statistics agree: no group of the campaign counts fewer than the
    // agent's share of it, and each total is the sum of its groups.
    void campaignStatisticsAgree() {
        Demo demo;
        const bj::value feed = demo.get(QStringLiteral("/v2/ob-campaign/index"));
        const auto& campaigns = feed.at("data").as_array();
        QCOMPARE(campaigns.size(), std::size_t(testing::kCampaignCount));
        for (const bj::value& c : campaigns) {
            const auto& stats = c.at("general_statistics").as_object();
            std::int64_t all = 0, mine = 0;
            for (const auto& [key, group] : stats.at("statistic").as_object()) {
                const std::int64_t campaignWide = group.at("total").as_int64();
                const std::int64_t own = stats.at("personal").at(key).at("total").as_int64();
                QVERIFY2(own <= campaignWide, bj::serialize(c.at("id")).c_str());
                all += campaignWide;
                mine += own;
            }
            QCOMPARE(stats.at("total").as_string(), bj::string(std::to_string(all)));
            QCOMPARE(stats.at("totalPersonal").as_int64(), mine);
            QVERIFY(mine <= all);
        }
    }
};

QTEST_MAIN(TstDemoBackend)
#include "tst_demo_backend.moc"
