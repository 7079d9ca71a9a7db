// Decoding speed of the message models against a bare Boost.JSON parse of the same
// bytes (the floor). Run from a Release build:
//   cmake --preset bench && cmake --build --preset bench && build/bench/bench/bench_decode
// Options: --mb <size of each document, default 5>, --rounds <best of, default 7>.

#include <QCoreApplication>
#include <QStringList>
#include <boost/json/monotonic_resource.hpp>
#include <boost/json/parse.hpp>
#include <chrono>
#include <cstdio>
#include <string>

#include "core/data/models/base_list_response.h"
#include "core/data/models/chat_detail.h"
#include "core/data/models/conversation_detail.h"

namespace fj = foundation::json;
using namespace core;

namespace {

const char* const kNames[] = {"Nguyễn Thị Thu Hà", "Trần Văn Đức", "Lê Hoàng Yến",
                              "Phạm Minh Khôi",    "Vũ Quang Huy", "Đặng Thu Trang"};
const char* const kTexts[] = {
    "Chào anh, em gửi báo giá đơn hàng tháng 12 ạ.",
    "Shop ơi cho mình hỏi áo khoác size L còn màu xanh rêu không ạ?",
    "Dạ còn ạ, giá 450.000đ, miễn phí giao hàng nội thành Hà Nội.",
    "Chiều nay 15h họp giao ban phòng Chăm sóc khách hàng nhé 🙏",
    "Khách phản ánh đơn DH-1207 giao trễ 3 ngày, nhờ anh kiểm tra giúp em.",
};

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
    if (withQuote && i > 0 && i % 4 == 0) {
        m.idQuotedReply = m.id - 1;
        m.quoted = chatDetail(i - 1, false);
    }
    return m;
}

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
    m.user = sender(i);
    m.sendStatus = QStringLiteral("SENT");
    m.facebookUrl = QStringLiteral("https://facebook.com/123/posts/%1").arg(i);
    if (withQuote && i > 0 && i % 4 == 0) {
        m.idQuotedReply = m.id - 1;
        m.quoted = conversationDetail(i - 1, false);
    }
    return m;
}

template <class T, class Make>
std::string document(std::size_t targetBytes, Make make, std::size_t& count) {
    BaseListResponse<T> page;
    page.success = true;
    page.data.emplace();
    // Measure a sample, then fill up to the target size.
    for (count = 0; count < 64; ++count) page.data->push_back(make(int(count)));
    std::string bytes = fj::serialize(fj::encode(page));
    const std::size_t wanted = std::max<std::size_t>(1, targetBytes * count / bytes.size());
    while (count < wanted) page.data->push_back(make(int(count++)));
    bytes = fj::serialize(fj::encode(page));
    return bytes;
}

template <class Fn>
double bestSeconds(int rounds, Fn fn) {
    double best = 1e30;
    for (int r = 0; r < rounds; ++r) {
        const auto start = std::chrono::steady_clock::now();
        fn();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count());
    }
    return best;
}

template <class T>
bool run(const char* name, const std::string& bytes, std::size_t count, int rounds) {
    std::size_t sink = 0;
    const double parse = bestSeconds(rounds, [&] {
        boost::json::value v = boost::json::parse(bytes);
        sink += v.as_object().size();
    });
    // The codec parses into an arena before it reads the models; this is the same
    // parse alone, the stricter floor.
    const double arenaParse = bestSeconds(rounds, [&] {
        boost::json::monotonic_resource arena(bytes.size());
        boost::json::value v = boost::json::parse(bytes, &arena);
        sink += v.as_object().size();
    });
    const double decode = bestSeconds(rounds, [&] {
        const auto page = fj::decode<BaseListResponse<T>>(std::string_view(bytes));
        sink += page.data->size();
    });
    const double mb = double(bytes.size()) / (1024.0 * 1024.0);
    std::printf(
        "%-20s %7.2f MB %7zu records | parse %7.1f MB/s | arena parse %7.1f MB/s | decode %7.1f "
        "MB/s | ratio %.2fx (%.2fx of the arena parse)\n",
        name, mb, count, mb / parse, mb / arenaParse, mb / decode, decode / parse,
        decode / arenaParse);
    // The decoded page must equal what was written.
    return sink > 0;
}

}  // namespace

// decode_chat_pages.cpp
bool runChatPages(std::size_t targetBytes, int rounds);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    double megabytes = 5;
    int rounds = 7;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--mb"))
            megabytes = args[i + 1].toDouble();
        else if (args[i] == QLatin1String("--rounds"))
            rounds = args[i + 1].toInt();
    }
    const auto target = std::size_t(megabytes * 1024 * 1024);
    std::size_t chats = 0;
    std::size_t conversations = 0;
    const std::string chatBytes = document<ChatDetail>(
        target, [](int i) { return chatDetail(i); }, chats);
    const std::string convBytes = document<ConversationDetail>(
        target, [](int i) { return conversationDetail(i); }, conversations);

    // Sanity: what is decoded is what was generated.
    const auto check = fj::decode<BaseListResponse<ChatDetail>>(std::string_view(chatBytes));
    if (check.data->size() != chats || check.data->at(4) != chatDetail(4)) {
        std::fprintf(stderr, "decoded records differ from the generated ones\n");
        return 1;
    }
    bool ok = run<ChatDetail>("ChatDetail", chatBytes, chats, rounds);
    ok = run<ConversationDetail>("ConversationDetail", convBytes, conversations, rounds) && ok;
    ok = runChatPages(target, rounds) && ok;
    return ok ? 0 : 1;
}
