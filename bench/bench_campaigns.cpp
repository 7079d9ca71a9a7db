// The campaign screens at size:
//  1. the ZNS contacts' local search over 10 000 kept rows, one search per keystroke of a
//     typed name and of its deletion: from the event to the state the screen draws,
//     mean, 95th percentile and max against 4 ms;
//  2. the older campaign list of 2 000 cards scrolled to its end: each frame is the card
//     delegate's paint over a whole viewport, mean, 95th percentile and max against 8 ms;
//  3. the ZNS screen over the same kept rows: its first list, then each keystroke typed in
//     its search field up to the list repainted (no target of its own; the holder's share
//     is figure 1).
// Run from a Release build:
//   cmake --build --preset bench --target bench_campaigns && build/bench/bench/bench_campaigns
// Options: --rows <default 10000>, --campaigns <default 2000>, --screen-rows <default --rows>.

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListView>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "bench_support.h"
#include "chatting/presentation/screens/routes/chat_detail/zns_customer/zns_customer_screen.h"
#include "core/presentation/blocs/zns_customer_bloc.h"
#include "dashboard/presentation/widgets/campaign/campaign_info_card.h"
#include "foundation/di/scope.h"
#include "foundation/store/persisted_state_store.h"
#include "user_interface/presentation/widgets/text_fields/search_text_field.h"
#include "user_interface/utils/fonts.h"

namespace {

int option(const QStringList& args, const char* name, int fallback) {
    const int at = int(args.indexOf(QString::fromLatin1(name)));
    return at >= 0 && at + 1 < args.size() ? args[at + 1].toInt() : fallback;
}

double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[std::size_t(std::min<double>(v.size() - 1, p * v.size()))];
}

// `target` below 0: the figure has none.
void report(const char* what, const std::vector<double>& ms, double target) {
    double sum = 0;
    for (double v : ms) sum += v;
    std::printf("%s: %zu samples, mean %.3f ms, p95 %.3f ms, max %.3f ms", what, ms.size(),
                sum / std::max<std::size_t>(1, ms.size()), percentile(ms, 0.95),
                percentile(ms, 1.0));
    if (target >= 0) std::printf(" (target <= %.0f ms)", target);
    std::printf("\n");
}

const char* const kFamily[] = {"Nguyễn", "Trần", "Lê", "Phạm", "Hoàng", "Võ", "Đặng", "Bùi"};
const char* const kGiven[] = {"Thị Lan",   "Văn Đức",   "Minh Tâm", "Quốc Bảo",
                              "Thu Trang", "Thanh Hải", "Ngọc Ánh", "Gia Huy"};

const char* const kCampaigns[] = {"Tri ân khách hàng Tết 2027", "Khai trương chi nhánh Đà Nẵng",
                                  "Ưu đãi sinh nhật tháng 12"};
const char* const kSenders[] = {"Nguyễn Thị Lan", "Trần Văn Đức", "Lê Minh Tâm"};

// One contact as the server sends it: the customer it links to, the ZNS check with its
// sender and counts, the agent holding it and its last call result (two JSON values).
core::CustomerDataList znsContact(int i) {
    core::CustomerDataList r;
    r.idCampaignPhonestock = 71000 + i;
    r.phoneStockId = 530000 + i;
    r.contactName = QString::fromUtf8(kFamily[i % 8]) + u' ' +
                    QString::fromUtf8(kGiven[(i / 8) % 8]) + u' ' + QString::number(i);
    r.idCallResultStatus = 1 + i % 5;
    r.encryptedPhone = QStringLiteral("09%1").arg(12345600 + i * 37);
    r.contactCode = QStringLiteral("KH%1").arg(1000 + i);
    r.membershipClass = QStringLiteral("Thành viên Vàng");
    r.nearestStore = QStringLiteral("Cửa hàng Cầu Giấy");
    r.idStore = 12 + i % 4;
    r.nameBc = QStringLiteral("Kênh Zalo OA");
    r.compaignUserId = 4100 + i % 7;
    r.lastPurchase = QStringLiteral("2026-11-%1").arg(10 + i % 18);
    r.latestCallResult = boost::json::object{
        {"id", 3}, {"name", "Khách hẹn gọi lại"}, {"created_at", 1764633600 + i}};
    r.history = QStringLiteral("Đã gọi 2 lần, khách quan tâm gói chăm sóc da");
    r.isOwner = i % 3 == 0;
    r.setColor = i % 11 == 0;
    r.campaignName = QString::fromUtf8(kCampaigns[i % 3]);
    core::zns::ContactInfo info;
    info.customer = core::zns::ContactCustomer{80000 + i, 7};
    info.phone = r.encryptedPhone;
    if (i % 6 == 3) info.zalo = core::ContactSocial{QStringLiteral("84%1").arg(9000000 + i), 1};
    r.contactInfo = std::move(info);
    core::zns::CheckZnsConnect check;
    check.show = i % 5 != 4;
    check.currentSent = i % 3;
    check.maxSent = 3;
    check.error = std::vector<boost::json::value>{};
    core::zns::ZnsSender sender;
    sender.id = 4100 + i % 3;
    sender.fullName = QString::fromUtf8(kSenders[i % 3]);
    sender.username = QStringLiteral("agent%1").arg(i % 3);
    sender.email = QStringLiteral("agent%1@pelm.vn").arg(i % 3);
    sender.phones = std::vector<QString>{QStringLiteral("0987654321")};
    check.sender = std::move(sender);
    r.checkZnsConnect = std::move(check);
    return r;
}

// The ZNS contacts' first page, answered at once from memory.
class KeptRows : public core::CustomerListRepository {
  public:
    explicit KeptRows(int rows) {
        std::vector<core::CustomerDataList> data;
        for (int i = 0; i < rows; ++i) data.push_back(znsContact(i));
        _answer.data = std::move(data);
    }
    QCoro::Task<core::CustomerNewModal> getZnsCustomer(qint64, bool) override { co_return _answer; }
    QCoro::Task<core::CustomerNewModal> getCustomerNewList(core::CustomerListQuery) override {
        co_return _answer;
    }

  private:
    core::CustomerNewModal _answer;
};

// A name typed letter by letter, then deleted letter by letter.
QStringList keystrokes() {
    const QString typed = QStringLiteral("nguyễn thị lan 12");
    QStringList queries;
    for (int n = 1; n <= typed.size(); ++n) queries << typed.left(n);
    for (int n = typed.size() - 1; n >= 0; --n) queries << typed.left(n);
    return queries;
}

dashboard::Campaign sampleCampaign(int i) {
    dashboard::Campaign c;
    c.id = 6001 + i;
    c.name = QStringLiteral("Chăm sóc khách hàng sau bảo hành %1").arg(i);
    c.type.name = QStringLiteral("Gọi ra");
    c.status.id = 2 + i % 7;
    c.status.name = QStringLiteral("Đang chạy");
    c.template_.type = QStringLiteral("Kịch bản");
    c.template_.name = QStringLiteral("Mẫu chào hỏi");
    c.count = {i % 40, 40 + i % 60};
    c.createdAt = 1764547200 + i * 3600;
    c.processedAt = 1764633600 + i * 3600;
    c.createdBy.fullName = QStringLiteral("Nguyễn Thị Lan");
    c.processedBy.fullName = QStringLiteral("Trần Văn Đức");
    return c;
}

}  // namespace

int main(int argc, char** argv) {
    bench::offscreenByDefault();
    QApplication app(argc, argv);
    user_interface::registerFonts();
    const QStringList args = app.arguments();
    const int rows = option(args, "--rows", 10000);
    const int campaigns = option(args, "--campaigns", 2000);
    const int screenRows = option(args, "--screen-rows", rows);
    QTemporaryDir dir;
    qputenv("PELM_DATA_DIR", dir.path().toUtf8());
    foundation::PersistedStateStore::resetForTests();

    // 1. Searching the kept ZNS rows, keystroke by keystroke.
    {
        KeptRows repository(rows);
        core::ZnsCustomerBloc bloc(repository);
        QObject context;
        int states = 0;
        bloc.listen(&context, [&](const core::ZnsCustomerState&) { ++states; });
        bloc.add(core::FetchZnsCustomer{0, false});
        while (!bloc.state().is(core::ZnsCustomerState::Kind::ZnsCustomerLoaded))
            QCoreApplication::processEvents();
        const QStringList queries = keystrokes();
        std::vector<double> ms;
        QElapsedTimer timer;
        for (int round = 0; round < 5; ++round)
            for (const QString& q : queries) {
                // The search runs on the next turn of the loop, whole (it sends nothing); a
                // result equal to the one shown is not broadcast again.
                timer.start();
                bloc.add(core::SearchZnsCustomer{q});
                QCoreApplication::processEvents();
                ms.push_back(timer.nsecsElapsed() / 1e6);
            }
        char what[96];
        std::snprintf(what, sizeof what, "ZNS local search over %d rows, per keystroke (%d shown)",
                      rows, states);
        report(what, ms, 4);
    }

    // 2. Scrolling the older list of `campaigns` cards.
    {
        user_interface::PagedListModel<dashboard::Campaign, qint64> model(
            [](const dashboard::Campaign& c) { return c.id; });
        QList<dashboard::Campaign> list;
        for (int i = 0; i < campaigns; ++i) list << sampleCampaign(i);
        model.setItems(list);
        QListView view;
        view.setUniformItemSizes(true);
        view.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        // No counters to fetch: the cards show the campaigns' own.
        auto* card =
            new dashboard::CampaignInfoCard(nullptr, true, user_interface::Scale::current(), &view);
        view.setItemDelegate(card);
        view.setModel(&model);
        view.resize(480, 900);
        view.show();
        QApplication::processEvents();
        QImage frame(view.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
        std::vector<double> ms, cpu;
        QScrollBar* bar = view.verticalScrollBar();
        const int step = std::max(1, view.viewport()->height() / 3);
        QElapsedTimer timer;
        for (int y = 0; y <= bar->maximum(); y += step) {
            bar->setValue(y);
            const double cpuStart = bench::threadCpuMs();
            timer.start();
            view.viewport()->render(&frame);
            ms.push_back(timer.nsecsElapsed() / 1e6);
            cpu.push_back(bench::threadCpuMs() - cpuStart);
        }
        char what[96];
        std::snprintf(what, sizeof what, "older campaign list, %d cards, per frame", campaigns);
        report(what, ms, 8);
        bench::cpuRow(cpu);
    }

    // 3. The ZNS screen: its first list, then keystrokes up to the repainted list.
    {
        KeptRows repository(screenRows);
        QWidget host;
        host.resize(480, 900);
        foundation::Scope::attach(&host).provide(
            foundation::Provider::of<core::ZnsCustomerBloc>([&repository](QWidget*) {
                return std::make_unique<core::ZnsCustomerBloc>(repository);
            }));
        auto* column = new QVBoxLayout(&host);
        QElapsedTimer timer;
        timer.start();
        auto* screen = new chatting::ZnsCustomerScreen(std::nullopt, std::nullopt, false, &host);
        column->addWidget(screen);
        host.show();
        auto* bloc = foundation::Scope::of(&host).findOrBuild<core::ZnsCustomerBloc>();
        while (!bloc->state().is(core::ZnsCustomerState::Kind::ZnsCustomerLoaded))
            QCoreApplication::processEvents();
        QImage frame(host.size(), QImage::Format_ARGB32_Premultiplied);
        // The list built, laid out and painted once.
        const auto repainted = [&] {
            QCoreApplication::processEvents();
            QCoreApplication::processEvents();
            host.render(&frame);
        };
        repainted();
        std::printf("ZNS screen's first list of %d rows: %.1f ms (%zu row widgets)\n", screenRows,
                    timer.nsecsElapsed() / 1e6, screen->rows().size());
        // Each keystroke's share: the search and the rows given their contacts, then the
        // layout, then the paint.
        std::vector<double> ms, cpu, rowsMs, layoutMs, paintMs;
        for (const QString& q : keystrokes()) {
            const double cpuStart = bench::threadCpuMs();
            timer.start();
            screen->searchField()->input()->setText(q);
            Q_EMIT screen->searchField()->input()->textEdited(q);
            QCoreApplication::processEvents();
            rowsMs.push_back(timer.nsecsElapsed() / 1e6);
            QCoreApplication::processEvents();
            layoutMs.push_back(timer.nsecsElapsed() / 1e6 - rowsMs.back());
            host.render(&frame);
            ms.push_back(timer.nsecsElapsed() / 1e6);
            paintMs.push_back(ms.back() - rowsMs.back() - layoutMs.back());
            cpu.push_back(bench::threadCpuMs() - cpuStart);
        }
        bench::grabFrame(frame, "zns-screen", 0);
        char what[112];
        std::snprintf(what, sizeof what,
                      "ZNS screen over %d rows, a keystroke to the repainted list (%zu rows built)",
                      screenRows, screen->rows().size());
        report(what, ms, -1);
        bench::cpuRow(cpu);
        std::printf(
            "  of which search and rows p95 %.2f ms, layout p95 %.2f ms, paint p95 %.2f ms\n",
            bench::percentile(rowsMs, 0.95), bench::percentile(layoutMs, 0.95),
            bench::percentile(paintMs, 0.95));
    }
    return 0;
}
