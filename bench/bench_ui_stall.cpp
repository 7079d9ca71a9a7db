// How long the user-interface thread stalls while a large answer is read: the
// read on the calling thread against readBody (which moves large bodies to a
// worker). A 1 ms timer on the user-interface thread records the longest gap
// between its ticks. Run from a Release build:
//   cmake --preset bench && cmake --build --preset bench --target bench_ui_stall
//   build/bench/bench/bench_ui_stall
// Options: --mb <size of the large body, default 50>, --rounds <median of, default 5>,
// --records <records in the long list, default 200000>.

#include <qcoro/qcorotask.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "core/data/models/address.h"
#include "core/data/models/base_list_response.h"
#include "core/data/remote/clients/rest_call.h"
#include "foundation/net/json_body.h"

using namespace core;

namespace {

constexpr double kTargetMs = 50;

QByteArray wardList(int records) {
    QByteArray out = R"({"success":true,"errors":[],"data":[)";
    for (int i = 0; i < records; ++i) {
        if (i) out += ',';
        out += R"({"name":"Phường Bến Nghé )" + QByteArray::number(i) + R"(","id_ward":)" +
               QByteArray::number(i) +
               R"(,"district":{"id_district":760,"name":"Quận 1","province":null}})";
    }
    out += "]}";
    return out;
}

QByteArray largeText(double mb) {
    const QByteArray filler = QByteArray("Khách phản ánh đơn DH-1207 giao trễ 3 ngày. ");
    QByteArray text;
    while (text.size() < qsizetype(mb * 1024 * 1024)) text += filler;
    return R"({"success":true,"errors":[],"data":[{"id_ward":1,"name":")" + text +
           R"(","district":null}]})";
}

// Longest gap between ticks of a 1 ms timer while `work` runs to its end.
template <class Work>
double longestStall(Work work) {
    QElapsedTimer clock;
    qint64 last = 0, longest = 0;
    QTimer ticker;
    ticker.setInterval(1);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        longest = std::max(longest, now - last);
        last = now;
    });
    clock.start();
    ticker.start();
    work();
    longest = std::max(longest, clock.nsecsElapsed() - last);
    return double(longest) / 1e6;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void measure(const char* name, const QByteArray& body, int rounds, std::size_t expected) {
    using Page = BaseListResponse<Ward>;
    std::vector<double> inlineMs, workerMs;
    for (int r = 0; r < rounds; ++r) {
        inlineMs.push_back(longestStall([&] {
            // The read as it ran before: parse and decode where the answer arrived.
            QTimer::singleShot(0, [&] {
                const Page page = rest::decodeObjectBytes<Page>(body);
                if (!page.data || page.data->size() != expected) std::abort();
            });
            QCoreApplication::processEvents();
            QCoreApplication::processEvents();
        }));
        workerMs.push_back(longestStall([&] {
            const Page page = QCoro::waitFor(
                foundation::net::readBody<Page>(body, &rest::decodeObjectBytes<Page>));
            if (!page.data || page.data->size() != expected) std::abort();
        }));
    }
    std::printf(
        "%-28s %8.1f MB  on the calling thread: longest stall %8.1f ms   "
        "readBody: %6.1f ms   (target <= %.0f ms)\n",
        name, body.size() / 1048576.0, median(inlineMs), median(workerMs), kTargetMs);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    double mb = 50;
    int rounds = 5;
    int records = 200000;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--mb")) mb = args[i + 1].toDouble();
        if (args[i] == QLatin1String("--rounds")) rounds = std::max(1, args[i + 1].toInt());
        if (args[i] == QLatin1String("--records")) records = std::max(1, args[i + 1].toInt());
    }
    // The smoke run of the test suite asks for small sizes.
    if (mb < 1) records = std::min(records, 2000);
    std::printf("median of %d rounds\n", rounds);
    measure("list of records", wardList(records), rounds, std::size_t(records));
    measure("one large body", largeText(mb), rounds, 1);
    return 0;
}
