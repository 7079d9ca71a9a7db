// The contract list at 5 000 stored contracts and the staff check-in log at 10 000 stored
// records, on the app's own holders and screens:
//  1. restore and first screen: a new holder reads the stored entry, the list screen is
//     built over it and painted (no server is reachable: the screen's refresh fails and
//     the rows stay), with every stored row in the list; the first rows come earlier;
//  2. scrolling to the end: each frame is the card painter over a whole viewport, worst
//     and 95th percentile;
//  3. one stored write of the whole list after a change of state (made, serialised and
//     written on the store's worker), and what the window waited of it.
// Run from a Release build (figures of a sanitizer build are far slower):
//   cmake --build --preset bench --target bench_contracts && build/bench/bench/bench_contracts
// Options: --contracts <default 5000> --checkins <default 10000>.

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QListView>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <boost/json/serialize.hpp>
#include <cstdio>
#include <stdexcept>
#include <vector>

#include "bench_support.h"
#include "dashboard/contract_screens.h"
#include "dashboard/data/repositories/contract_repository_imp.h"
#include "dashboard/presentation/blocs/check_in/check_in_bloc.h"
#include "dashboard/presentation/blocs/contract/contract_bloc.h"
#include "dashboard/presentation/screens/dashboard_list/dashboard_list_screen.h"
#include "foundation/store/json_file.h"
#include "foundation/store/key_value_box.h"
#include "foundation/store/persisted_state_store.h"

using namespace dashboard;

namespace {

const char* const kCustomers[] = {"Công ty TNHH Minh Phát", "Nguyễn Văn An",
                                  "Công ty CP Thực phẩm Sài Gòn", "Khách sạn Hoàng Gia"};
const char* const kPeople[] = {"Phạm Quốc Bảo", "Võ Thị Hạnh", "Đặng Minh Khoa", "Bùi Thu Trang"};
const char* const kUnits[] = {"Phòng Kinh doanh", "Phòng Chăm sóc khách hàng", "Phòng Kỹ thuật"};

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, std::size_t(p * double(v.size() - 1) + 0.5))];
}

void row(const char* what, double value, const char* unit, const char* target, bool met) {
    std::printf("%-62s %10.2f %-3s target %-8s %s\n", what, value, unit, target,
                met ? "met" : "NOT MET");
}

Contract contract(int i) {
    Contract c;
    c.id = 700000 + i;
    c.code = QStringLiteral("HD%1").arg(10000 + i);
    c.name = QStringLiteral("Hợp đồng dịch vụ tổng đài %1").arg(i);
    c.content = QStringLiteral(
        "Bên A đồng ý cung cấp cho bên B dịch vụ theo phụ lục đính kèm, "
        "thời hạn 12 tháng kể từ ngày ký.");
    for (int f = 0; f < i % 3; ++f)
        c.file.push_back(QStringLiteral("https://files.pelm.vn/contracts/%1-%2.pdf").arg(i).arg(f));
    c.customer = {53000 + i % 400, QString::fromUtf8(kCustomers[i % 4]),
                  QStringLiteral("KH%1").arg(i)};
    c.type.id = 1 + i % 3;
    c.type.name = QStringLiteral("Dịch vụ");
    c.createdBy.id = 2001;
    c.createdBy.fullName = QStringLiteral("Nguyễn Thị Lan");
    c.updatedBy.fullName = QStringLiteral("Trần Văn Đức");
    c.createdAt = 1766000000 - i * 3600;
    c.updatedAt = c.createdAt + 600;
    c.signedAt = i % 4 ? c.createdAt + 86400 : 0;
    c.signedBy = QString::fromUtf8(kCustomers[i % 4]);
    return c;
}

CheckIn checkIn(int i) {
    CheckIn c;
    c.id = 600000 + i;
    c.person.id = 3000 + i % 50;
    c.person.name = QString::fromUtf8(kPeople[i % 4]);
    c.person.department.name = QString::fromUtf8(kUnits[i % 3]);
    c.checkedAt = 1766800000 - i * 1800;
    c.action.id = i % 3 == 2 ? 3 : 1;
    return c;
}

// A server whose list grew: the first page (the screen's refresh) fails, so the stored
// rows stay; any later page brings 20 records never listed.
template <class Record>
core::MetaListResponse<Record> grownPage(qint64 page, Record (*make)(int)) {
    if (page <= 1) throw std::runtime_error("no server");
    core::MetaListResponse<Record> answer;
    answer.meta.emplace();
    answer.meta->page = page;
    answer.meta->totalPage = page + 1000;
    answer.data.emplace();
    for (int k = 0; k < 20; ++k) answer.data->push_back(make(int(100000 + page * 20 + k)));
    return answer;
}
class GrownContracts : public ContractRepository {
  public:
    QCoro::Task<core::MetaListResponse<Contract>> getContractList(qint64 page,
                                                                  std::optional<QString>) override {
        co_return grownPage(page, contract);
    }
};
class GrownCheckIns : public CheckInRepository {
  public:
    QCoro::Task<core::MetaListResponse<CheckIn>> getCheckInList(qint64 page,
                                                                std::optional<QString>) override {
        co_return grownPage(page, checkIn);
    }
};

// Restore + first screen, the scroll frames and one stored write, for one list.
// Where one write after a next page goes, part by part, on this thread (median of 5):
// the page's rows added to the state's rows (beside a copy of every row, what a page
// cost while the rows were one shared vector), the entry's text made from the text of the write
// before it (the store's worker), the text's hash (the store's "unchanged" check), and the file
// saved as the store saves it (temporary file, flush to the disk, rename) beside the
// same bytes written without the flush.
template <class Spec>
void splitOfAWrite(const typename DashboardListData<Spec>::Rows& rows, const QString& path) {
    using Bloc = DashboardListBloc<Spec>;
    using Record = typename Spec::Record;
    if (rows.size() < 40) return;
    std::vector<double> copies, pages, texts, hashes, saves, unsynced;
    for (int round = 0; round < 5; ++round) {
        QElapsedTimer t;
        t.start();
        std::vector<Record> copy(rows.begin(), rows.end());
        copies.push_back(double(t.nsecsElapsed()) / 1e6);
        const std::vector<Record> page(copy.end() - 20, copy.end());
        t.restart();
        auto grown = rows;
        grown.append(page);
        pages.push_back(double(t.nsecsElapsed()) / 1e6);
        typename Bloc::EntryWriter writer;
        ListLoaded<Spec> before;
        before.rows = std::vector<Record>(copy.begin(), copy.end() - 20);
        Bloc::toJsonText(before, writer);
        ListLoaded<Spec> after;
        after.rows = rows;
        t.restart();
        const auto text = Bloc::toJsonText(after, writer);
        texts.push_back(double(t.nsecsElapsed()) / 1e6);
        t.restart();
        volatile std::size_t hash = std::hash<std::string>{}(*text);
        (void)hash;
        hashes.push_back(double(t.nsecsElapsed()) / 1e6);
        t.restart();
        foundation::json_file::writeTextChecked(path, *text, std::nullopt);
        saves.push_back(double(t.nsecsElapsed()) / 1e6);
        t.restart();
        QFile plain(path + QStringLiteral(".plain"));
        plain.open(QIODevice::WriteOnly | QIODevice::Truncate);
        plain.write(text->data(), qint64(text->size()));
        plain.close();
        unsynced.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::printf("  split of that write (median of 5, one thread):\n");
    row("    a page of 20 added to the state's rows (window)", percentile(pages, 0.5), "ms", "-",
        true);
    row("    (every row copied, as a page cost while the rows were one vector)",
        percentile(copies, 0.5), "ms", "-", true);
    row("    the entry's text made (worker)", percentile(texts, 0.5), "ms", "-", true);
    row("    the text's hash (worker)", percentile(hashes, 0.5), "ms", "-", true);
    row("    the file saved: written, flushed to the disk, renamed (worker)",
        percentile(saves, 0.5), "ms", "-", true);
    row("    the same bytes written without the flush", percentile(unsynced, 0.5), "ms", "-", true);
}

template <class Spec, class Make>
void measure(QApplication& app, const char* name, int rows, Make makeRecord,
             DashboardListScreen* (*makeScreen)(DashboardListBloc<Spec>*, QWidget*)) {
    using Bloc = DashboardListBloc<Spec>;
    std::printf("\n%s, %d stored rows\n", name, rows);
    {
        ListLoaded<Spec> s;
        std::vector<typename Spec::Record> all;
        for (int i = 0; i < rows; ++i) all.push_back(makeRecord(i));
        s.rows = std::move(all);
        s.page = rows / 20;
        // Where a write's and a restore's time goes, on one thread.
        QElapsedTimer t;
        t.start();
        const boost::json::value json = *Bloc::toJson(s);
        const double encodeMs = double(t.nsecsElapsed()) / 1e6;
        t.restart();
        const std::string text = boost::json::serialize(json);
        const double textMs = double(t.nsecsElapsed()) / 1e6;
        t.restart();
        const boost::json::value parsed = foundation::json::parse(text);
        const double parseMs = double(t.nsecsElapsed()) / 1e6;
        t.restart();
        const auto back = Bloc::fromJson(parsed);
        const double decodeMs = double(t.nsecsElapsed()) / 1e6;
        std::printf(
            "  entry of %.1f MB: records written in %.1f ms, text made in %.1f ms; "
            "text parsed in %.1f ms, records read in %.1f ms\n",
            double(text.size()) / (1024 * 1024), encodeMs, textMs, parseMs, decodeMs);
        Q_UNUSED(back);
        foundation::PersistedStateStore::instance().write(Spec::kTypeName, json);
        foundation::PersistedStateStore::instance().flush();
    }
    foundation::PersistedStateStore::resetForTests();
    // The screen's refresh fails at once and the rows stay.
    typename Spec::Repository* repository = nullptr;
    if constexpr (std::is_same_v<Spec, ContractListSpec>)
        repository = new GrownContracts;
    else
        repository = new GrownCheckIns;

    QElapsedTimer clock;
    clock.start();
    auto* bloc = new Bloc(*repository);
    const double blocked = double(clock.nsecsElapsed()) / 1e6;
    auto* host = new QWidget;
    host->resize(480, 860);
    DashboardListScreen* screen = makeScreen(bloc, host);
    screen->resize(host->size());
    // The holder shows its first stored rows while it reads the others: the frames the
    // event loop paints with the first rows, then with every row.
    QAbstractItemModel* shownModel = screen->list()->model();
    bench::PaintWatch firstPaints(screen->list()->viewport(),
                                  [shownModel] { return shownModel->rowCount() > 0; });
    bench::PaintWatch wholePaints(screen->list()->viewport(),
                                  [shownModel, rows] { return shownModel->rowCount() == rows; });
    host->show();
    firstPaints.waitForFrame();
    const double firstRows = double(clock.nsecsElapsed()) / 1e6;
    const int firstShown = screen->list()->model()->rowCount();
    if (wholePaints.paints() == 0) wholePaints.waitForFrame();
    const double first = double(clock.nsecsElapsed()) / 1e6;
    row("  of which the window waited to build the holder", blocked, "ms", "-", true);
    std::printf("  the first screen showed %d stored rows\n", firstShown);
    row("  the first stored rows on screen (the rest read meanwhile)", firstRows, "ms", "-", true);
    row("restore and first screen from the stored entry", first, "ms", "<= 150",
        first <= 150 && screen->list()->model()->rowCount() == rows);

    QListView* view = screen->list();
    QScrollBar* bar = view->verticalScrollBar();
    QTest::qWait(50);
    // Each frame: the scroll bar moved as the agent's wheel moves it, to the frame the
    // event loop paints.
    bench::PaintWatch scrollPaints(view->viewport());
    std::vector<double> frames, cpu;
    const int step = std::max(1, view->viewport()->height() / 3);
    for (int value = step; value <= bar->maximum() && frames.size() < 4000; value += step) {
        QElapsedTimer t;
        const double cpuStart = bench::threadCpuMs();
        t.start();
        bar->setValue(value);
        scrollPaints.waitForFrame();
        frames.push_back(double(t.nsecsElapsed()) / 1e6);
        cpu.push_back(bench::threadCpuMs() - cpuStart);
        if (frames.size() % 97 == 1)
            bench::grabFrame(view->viewport()->grab().toImage(), name, int(frames.size()));
    }
    const double worst = frames.empty() ? 0 : *std::max_element(frames.begin(), frames.end());
    std::printf("  %zu frames over %d rows (%d px)\n", frames.size(), rows, bar->maximum());
    row("scroll: frame of a full viewport, 95th percentile", percentile(frames, 0.95), "ms", "<= 8",
        percentile(frames, 0.95) <= 8);
    row("scroll: frame of a full viewport, worst", worst, "ms", "<= 8", worst <= 8);
    bench::cpuRow(cpu);

    // A change of state that leaves the stored list as it is (the search cleared): the
    // entry on disk is that list already, nothing is made again.
    while ((bloc->isRestoring() || !bloc->template is<ListError<Spec>>()) &&
           clock.elapsed() < 20000)
        app.processEvents(QEventLoop::AllEvents, 5);
    auto& store = foundation::PersistedStateStore::instance();
    bloc->add(SearchListEvent<Spec>{QString(), false});  // the first write of this holder
    app.processEvents();
    bloc->flushState();
    store.flush();
    std::vector<double> writes, waits;
    for (int round = 0; round < 5; ++round) {
        QElapsedTimer t;
        t.start();
        bloc->add(SearchListEvent<Spec>{QString(), false});
        app.processEvents();
        const double waited = double(t.nsecsElapsed()) / 1e6;
        bloc->flushState();
        store.flush();
        writes.push_back(double(t.nsecsElapsed()) / 1e6);
        waits.push_back(waited);
    }
    row("a state that keeps the stored list: its write (median of 5)", percentile(writes, 0.5),
        "ms", "-", true);
    row("  of which the window waited", percentile(waits, 0.5), "ms", "-", true);

    // A next page of 20 records: the whole list made, serialised and written once.
    const QString path = store.entryPath(Spec::kTypeName);
    writes.clear();
    waits.clear();
    std::vector<double> turns;
    for (int round = 0; round < 5; ++round) {
        const auto before = bloc->listData().rows.size();
        QElapsedTimer t;
        t.start();
        bloc->add(GetListEvent<Spec>{});
        while (bloc->listData().rows.size() == before && t.elapsed() < 5000) {
            QElapsedTimer turn;
            turn.start();
            app.processEvents();
            turns.push_back(double(turn.nsecsElapsed()) / 1e6);
        }
        const double waited = double(t.nsecsElapsed()) / 1e6;
        bloc->flushState();
        store.flush();
        writes.push_back(double(t.nsecsElapsed()) / 1e6);
        waits.push_back(waited);
    }
    std::printf("  entry now %.1f MB, %lld rows\n", double(QFileInfo(path).size()) / (1024 * 1024),
                static_cast<long long>(bloc->listData().rows.size()));
    row("one stored write of the whole list (next page, median of 5)", percentile(writes, 0.5),
        "ms", "<= 20", percentile(writes, 0.5) <= 20);
    row("  of which until the page's state (the rest on the store's worker)",
        percentile(waits, 0.5), "ms", "-", true);
    row("  the longest event-loop turn meanwhile", percentile(turns, 1.0), "ms", "-", true);
    splitOfAWrite<Spec>(bloc->listData().rows,
                        QFileInfo(path).absolutePath() + QStringLiteral("/bench_split.json"));
    delete host;
    delete bloc;
    delete repository;
}

}  // namespace

int main(int argc, char** argv) {
    bench::offscreenByDefault();
    QApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    int contracts = 5000, checkIns = 10000;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--contracts")) contracts = args[i + 1].toInt();
        if (args[i] == QLatin1String("--checkins")) checkIns = args[i + 1].toInt();
    }
    QTemporaryDir dir;
    qputenv("PELM_DATA_DIR", dir.path().toUtf8());
    foundation::PersistedStateStore::resetForTests();
    foundation::KeyValueBox::resetForTests();
    measure<ContractListSpec>(app, "Contract list", contracts, contract, makeContractList);
    measure<CheckInListSpec>(app, "Check-in log", checkIns, checkIn, makeCheckInList);
    return 0;
}
