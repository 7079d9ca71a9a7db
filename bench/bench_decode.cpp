// Decoding speed of message pages on the path the REST clients take: the answer's
// body handed to core::rest::decodeObject (the shared client's JSON parse, then the
// models' decode), against a bare Boost.JSON parse of the same bytes (the floor).
// Pages of the sizes the backend sends (20 to 200 records) and one large body,
// each written with its keys in another order than the encoder's; every decoded
// record is checked against the one it was made from. Figures are medians.
// Run from a Release build:
//   cmake --preset bench && cmake --build --preset bench && build/bench/bench/bench_decode
// Options: --mb <size of the large body, default 5>, --rounds <samples, default 9>.

#include <QCoreApplication>
#include <QStringList>
#include <algorithm>
#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "core/data/models/base_list_response.h"
#include "core/data/models/chat_detail.h"
#include "core/data/models/conversation_detail.h"
#include "core/data/remote/clients/rest_call.h"
#include "foundation/json/model.h"
#include "foundation/json/ordered_map.h"

namespace fj = foundation::json;
using namespace core;

namespace {

// The builders below index these arrays with i % 6 and i % 5, so a change in the number of names
// or texts needs the same change in those moduli.
const char* const kNames[] = {"Nguyễn Thị Thu Hà", "Trần Văn Đức", "Lê Hoàng Yến",
                              "Phạm Minh Khôi",    "Vũ Quang Huy", "Đặng Thu Trang"};
const char* const kTexts[] = {
    "Chào anh, em gửi báo giá đơn hàng tháng 12 ạ.",
    "Shop ơi cho mình hỏi áo khoác size L còn màu xanh rêu không ạ?",
    "Dạ còn ạ, giá 450.000đ, miễn phí giao hàng nội thành Hà Nội.",
    "Chiều nay 15h họp giao ban phòng Chăm sóc khách hàng nhé 🙏",
    "Khách phản ánh đơn DH-1207 giao trễ 3 ngày, nhờ anh kiểm tra giúp em.",
};

// The id and the name both follow i % 6, so one id always carries one name: i = 8 gives id 32,
// user32 and the third name.
ChatDetailUser sender(int i) {
    ChatDetailUser u;
    u.id = 30 + i % 6;
    u.username = QStringLiteral("user%1").arg(u.id);
    u.fullName = QString::fromUtf8(kNames[i % 6]);
    u.email = u.username + QStringLiteral("@pelm.vn");
    u.role = QStringLiteral("Nhân viên");
    u.avatar = QStringLiteral("https://cdn.pelm.vn/avatar/%1.jpg").arg(u.id);
    return u;
}

// The record depends on nothing but i. Each seventh one, from i = 0 on, is an image with its link,
// thumbnail, file name and size filled in, so a page mixes messages with and without those fields.
ChatDetail chatDetail(int i, bool withQuote = true) {
    ChatDetail m;
    m.id = 90000 + i;
    m.internalChatId = 400 + i % 17;
    m.user = sender(i);
    m.senderId = m.user.id;
    m.senderName = m.user.fullName;
    m.content = QString::fromUtf8(kTexts[i % 5]);
    m.type = (i % 7 == 0) ? MessageKind::image : MessageKind::text;
    if (m.type == MessageKind::image) {
        m.href = QStringLiteral("https://cdn.pelm.vn/chat/%1.jpg").arg(i);
        m.thumb = QStringLiteral("https://cdn.pelm.vn/chat/thumb/%1.jpg").arg(i);
        m.fileName = FileName{"/chat", QStringLiteral("%1.jpg").arg(i), "jpg", QString::number(i)};
        m.size = QStringLiteral("245 KB");
    }
    m.reacts = std::vector<QString>{"like", "love"};
    m.detailReacts = {DetailReact{12, QString::fromUtf8(kNames[1]), {"like"}},
                      DetailReact{44, QString::fromUtf8(kNames[2]), {"love"}}};
    m.params = fj::OrderedMap<boost::json::value>{{"source", boost::json::value("desktop")}};
    m.createdAt = QStringLiteral("2026-12-21 14:02:11");
    m.createdAtFormat = QStringLiteral("14:02 21/12/2026");
    m.createdAtTimestamp = 1766325731 + i;
    m.canReplied = true;
    m.displayTime = QStringLiteral("14:02");
    m.displayDate = QStringLiteral("Hôm nay");
    // i > 0 keeps out record 0, also a multiple of 4, which would otherwise build record -1 and
    // index the arrays below their start. The quote is one level deep: record 8 (id 90008) quotes
    // record 7 (id 90007), which is built with withQuote false.
    if (withQuote && i > 0 && i % 4 == 0) {
        m.idQuotedReply = m.id - 1;
        m.quoted = chatDetail(i - 1, false);
    }
    return m;
}

// Works as chatDetail does, with the differences this model has: the sender's id is text and the
// file name a plain string. Images come at each multiple of 5, the same cycle as the texts, so an
// image always carries the first text.
ConversationDetail conversationDetail(int i, bool withQuote = true) {
    ConversationDetail m;
    m.id = 551000 + i;
    m.conversationId = 8800 + i % 23;
    m.senderId = QStringLiteral("60219384756%1").arg(i % 100);
    m.senderName = QString::fromUtf8(kNames[i % 6]);
    m.content = QString::fromUtf8(kTexts[i % 5]);
    m.type = (i % 5 == 0) ? MessageKind::image : MessageKind::text;
    if (m.type == MessageKind::image) {
        m.href = QStringLiteral("https://cdn.pelm.vn/chat/%1.jpg").arg(i);
        m.thumb = QStringLiteral("https://cdn.pelm.vn/chat/thumb/%1.jpg").arg(i);
        m.fileName = QStringLiteral("%1.jpg").arg(i);
        m.size = QStringLiteral("245 KB");
    }
    m.createdAt = QStringLiteral("2026-12-21 09:15:02");
    m.createdAtTimestamp = 1766283302 + i;
    m.canReplied = true;
    m.isMsgIn = i % 2 == 0;
    // Built from the same i as senderName above, so the nested user's full name and the record's
    // sender name agree.
    m.user = sender(i);
    m.sendStatus = QStringLiteral("SENT");
    m.facebookUrl = QStringLiteral("https://facebook.com/123/posts/%1").arg(i);
    if (withQuote && i > 0 && i % 4 == 0) {
        m.idQuotedReply = m.id - 1;
        m.quoted = conversationDetail(i - 1, false);
    }
    return m;
}

// Every object's keys in the reverse of the order they were written in.
void reverseKeys(boost::json::value& v) {
    // Both if_object and if_array return null for another kind, so strings, numbers, booleans and
    // null pass through unchanged and end the recursion.
    if (auto* o = v.if_object()) {
        // Built on the storage of the object it replaces, so the move assignment at the end can
        // take over its contents; between different storages Boost.JSON would copy them.
        boost::json::object reversed(o->storage());
        reversed.reserve(o->size());
        // The iterator is stepped back before it is read, because end() refers to no element; an
        // empty object never enters the loop. Children are reversed before they are inserted, so
        // {"a":1,"b":{"c":2,"d":3}} becomes {"b":{"d":3,"c":2},"a":1}.
        for (auto it = o->end(); it != o->begin();) {
            --it;
            boost::json::value child = it->value();
            reverseKeys(child);
            reversed.emplace(it->key(), std::move(child));
        }
        *o = std::move(reversed);
    } else if (auto* a = v.if_array()) {
        // The elements keep their places and only the objects inside them change. run() relies on
        // this, since it compares decoded records with the written ones by index.
        for (auto& child : *a) reverseKeys(child);
    }
}

template <class T, class Make>
std::vector<T> records(std::size_t count, Make make) {
    // T has to be named by the caller, as it can't be deduced from Make.
    std::vector<T> out;
    out.reserve(count);
    for (std::size_t i = 0; i < count; ++i) out.push_back(make(int(i)));
    return out;
}

// A page of `rows` as the backend would send it, keys reordered.
template <class T>
QByteArray body(const std::vector<T>& rows) {
    BaseListResponse<T> page;
    page.success = true;
    page.data = rows;
    boost::json::value json = boost::json::parse(fj::serialize(fj::encode(page)));
    reverseKeys(json);
    const std::string text = boost::json::serialize(json);
    // This constructor copies the bytes, so the result outlives the local string.
    return QByteArray(text.data(), qsizetype(text.size()));
}

// The records that fit in about `bytes` bytes.
template <class T, class Make>
std::size_t countFor(std::size_t bytes, Make make) {
    // Scales from a page of 64 sample records, its envelope included. If those took 32,000 bytes,
    // 5 MiB would give 5,242,880 * 64 / 32,000 = 10,485 records. The lower bound of 1 keeps a tiny
    // or zero size from producing an empty page.
    const auto sample = records<T>(64, make);
    const auto size = std::size_t(body(sample).size());
    return std::max<std::size_t>(1, bytes * 64 / size);
}

// The median duration of one call of fn, each sample repeating it for at least 20 ms.
template <class Fn>
double medianSeconds(int rounds, Fn fn) {
    using clock = std::chrono::steady_clock;
    // Doubles the repeat count until one batch is long enough for the clock: a 3 ms call is tried
    // at 1, 2, 4 and then 8 times, where 24 ms ends the search. The cap of 2^20 stops it for a
    // call that takes almost no time. These trial batches are not samples, but they do warm the
    // caches.
    int repeat = 1;
    for (;;) {
        const auto start = clock::now();
        for (int i = 0; i < repeat; ++i) fn();
        if (clock::now() - start >= std::chrono::milliseconds(20) || repeat >= (1 << 20)) break;
        repeat *= 2;
    }
    std::vector<double> samples;
    for (int r = 0; r < rounds; ++r) {
        const auto start = clock::now();
        for (int i = 0; i < repeat; ++i) fn();
        const std::chrono::duration<double> took = clock::now() - start;
        samples.push_back(took.count() / repeat);
    }
    std::sort(samples.begin(), samples.end());
    // Needs at least one round, which main ensures by clamping --rounds. Nine samples give index
    // 4, the middle one; an even number gives the upper of the two middle ones.
    return samples[samples.size() / 2];
}

// An answer made in memory, so that the timings contain no network.
foundation::net::HttpResponse response(const QByteArray& bytes) {
    foundation::net::HttpResponse r;
    r.status = 200;
    r.headers = {{"Content-Type", "application/json"}};
    r.body = bytes;
    return r;
}

// Times one page and checks every record it decodes to; false when one differs.
template <class T>
bool run(const char* name, const std::vector<T>& rows, int rounds) {
    const QByteArray bytes = body(rows);
    const auto answer = response(bytes);
    const auto decoded = core::rest::decodeObject<BaseListResponse<T>>(answer);
    // Checked before anything is timed: the timed decode below dereferences page.data without a
    // test, and the loop that follows indexes it by the row count.
    if (!decoded.data || decoded.data->size() != rows.size()) {
        std::fprintf(stderr, "%s: %zu records decoded of %zu\n", name,
                     decoded.data ? decoded.data->size() : 0, rows.size());
        return false;
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (decoded.data->at(i) != rows[i]) {
            std::fprintf(stderr, "%s: record %zu differs from the one written\n", name, i);
            return false;
        }
    }
    // Both timed lambdas add to this and the return value depends on it, so the compiler can't
    // drop the parse or the decode as unused work.
    std::size_t sink = 0;
    const double parse = medianSeconds(rounds, [&] {
        boost::json::value v =
            boost::json::parse(boost::json::string_view(bytes.constData(), bytes.size()));
        sink += v.as_object().size();
    });
    const double decode = medianSeconds(rounds, [&] {
        const auto page = core::rest::decodeObject<BaseListResponse<T>>(answer);
        sink += page.data->size();
    });
    // In units of 1024 * 1024 bytes, as for --mb. The last column is decode time over parse time:
    // 30 ms against 10 ms prints 3.00x.
    const double mb = double(bytes.size()) / (1024.0 * 1024.0);
    std::printf(
        "%-18s %6zu records %9.1f KB | parse %8.1f us %7.1f MB/s | client decode %8.1f "
        "us %7.1f MB/s %6.2f us/record | %.2fx the parse\n",
        name, rows.size(), double(bytes.size()) / 1024.0, parse * 1e6, mb / parse, decode * 1e6,
        mb / decode, decode * 1e6 / double(rows.size()), decode / parse);
    return sink > 0;
}

template <class T, class Make>
bool runAll(const char* name, Make make, std::size_t largeBytes, int rounds) {
    bool ok = true;
    // run() stands to the left of && so that it is called even after a failure; with ok first, one
    // bad page would skip the sizes after it.
    for (std::size_t count : {20, 50, 200})
        ok = run<T>(name, records<T>(count, make), rounds) && ok;
    const std::size_t large = countFor<T>(largeBytes, make);
    return run<T>(name, records<T>(large, make), rounds) && ok;
}

// A map field (reactions by user, conversation types) of n keys: decoding it must
// grow with n, not n squared. Prints the time at n and 2n and their ratio (about 2).
struct MapHolder {
    fj::OrderedMap<QString> map;
    bool operator==(const MapHolder&) const = default;
    PELM_JSON_MODEL(MapHolder, PELM_JSON_FIELD("map", map))
};

bool runLargeMaps(int rounds) {
    // For n = 2 this gives {"map":{"k0":"v","k1":"v"}}. The keys are all distinct, so the decoded
    // map should hold exactly n entries.
    const auto text = [](int n) {
        std::string json = R"({"map":{)";
        for (int i = 0; i < n; ++i) json += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":\"v\"";
        return json + "}}";
    };
    // Holds the largest map size seen, not a sum, so the return value can compare it with the
    // 200,000 keys of the second text. The time ratio is only printed: a quadratic decode would
    // show about 4x there without making this function return false.
    std::size_t sink = 0;
    double seconds[2] = {0, 0};
    const int sizes[2] = {100000, 200000};
    for (int k = 0; k < 2; ++k) {
        const std::string json = text(sizes[k]);
        seconds[k] = medianSeconds(
            rounds, [&] { sink = std::max(sink, fj::decode<MapHolder>(json).map.size()); });
    }
    std::printf(
        "map of %d keys decoded in %.1f ms, of %d keys in %.1f ms: %.2fx for twice the "
        "keys (target: linear, about 2x)\n",
        sizes[0], seconds[0] * 1e3, sizes[1], seconds[1] * 1e3, seconds[1] / seconds[0]);
    return sink == std::size_t(sizes[1]);
}

}  // namespace

// decode_chat_pages.cpp
bool runChatPages(std::size_t targetBytes, int rounds);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    double megabytes = 5;
    int rounds = 9;
    const QStringList args = app.arguments();
    // Stops one short of the end because each option reads the argument after it; an option given
    // last, without a value, is ignored.
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--mb"))
            megabytes = args[i + 1].toDouble();
        else if (args[i] == QLatin1String("--rounds"))
            rounds = std::max(1, args[i + 1].toInt());
    }
    // Text that is no number reads as 0 megabytes, for which countFor still yields one record.
    const auto large = std::size_t(megabytes * 1024 * 1024);
    std::printf("Medians of %d samples; keys in the reverse of the encoder's order.\n", rounds);
    // Each later step is likewise called before ok is consulted, so all of them print their
    // figures. The exit code reports wrong decoding, never slow decoding.
    bool ok = runAll<ChatDetail>(
        "ChatDetail", [](int i) { return chatDetail(i); }, large, rounds);
    ok = runAll<ConversationDetail>(
             "ConversationDetail", [](int i) { return conversationDetail(i); }, large, rounds) &&
         ok;
    ok = runChatPages(large, rounds) && ok;
    ok = runLargeMaps(rounds) && ok;
    return ok ? 0 : 1;
}
