// Decoding speed of the two chat pages the lists load most: a page of customer
// conversations and a page of staff messages, each against a bare Boost.JSON parse
// of the same bytes. Part of bench_decode (see its header for how to run it).

#include <boost/json/monotonic_resource.hpp>
#include <boost/json/parse.hpp>
#include <chrono>
#include <cstdio>
#include <string>

#include "chatting/data/models/conversation_info/conversation_info.h"
#include "core/data/models/chat_detail.h"
#include "core/data/models/meta_list_response.h"

namespace fj = foundation::json;

namespace {

// Both record makers pick from this table with i % 6 and from kLast with % 4, so a table's length
// and its modulus must change together. The bytes are UTF-8 and go through QString::fromUtf8.
const char* const kNames[] = {"Nguyễn Thị Thu Hà", "Trần Văn Đức", "Lê Hoàng Yến",
                              "Phạm Minh Khôi",    "Vũ Quang Huy", "Đặng Thu Trang"};
const char* const kLast[] = {
    "Shop ơi áo khoác size L còn màu xanh rêu không ạ?",
    "<p>Dạ chị ơi, đơn <b>DH-1207</b> đã được giao cho đơn vị vận chuyển ạ.</p>",
    "**Ưu đãi tháng 12**\n\n- Giảm *20%* cho đơn từ 500.000đ\n- [Xem chi tiết](https://pelm.vn)",
    "Mình đã chuyển khoản 450.000đ rồi nhé",
};

// Each field depends on `i` alone, so calling this again with the same index gives an equal
// record. The check in runChatPages relies on that.
chatting::ConversationInfo conversation(int i) {
    chatting::ConversationInfo c;
    c.id = 8000 + i;
    c.senderId = QStringLiteral("602193847560%1").arg(i);
    c.senderName = QString::fromUtf8(kNames[i % 6]);
    c.name = c.senderName;
    c.type = 1 + i % 5;
    c.messageCount = 10 + i % 90;
    c.unreadCount = i % 4;
    c.createdAt = QStringLiteral("2026-12-21 09:15:02");
    c.updatedAtTimestamp = 1766800000 - i * 60;
    c.createdAtTimestamp = 1766000000 - i * 60;
    // One conversation in three belongs to a customer: index 3 gets id 52003 and the sender's
    // name, while indexes 4 and 5 get -1 and an empty name.
    c.idCustomer = i % 3 ? -1 : 52000 + i;
    c.customerName = i % 3 ? foundation::SlimString() : c.senderName;
    c.allowTransfer = c.allowLock = c.allowCloseCase = c.allowChat = true;
    c.oaName = QStringLiteral("PELM Shop - Thời trang công sở");
    c.group = {1 + i % 5,
               QStringLiteral("Chăm sóc khách hàng"),
               QStringLiteral("CSKH"),
               QStringLiteral("cskh"),
               {QStringLiteral("128"), QStringLiteral("17")}};
    c.lastMessage = QString::fromUtf8(kLast[i % 4]);
    c.tagIds = {11, 13};
    c.tags = {{11, QStringLiteral("Khách VIP")}, {13, QStringLiteral("Hỏi giá")}};
    c.phones = {QStringLiteral("0912345678")};
    c.avatar = {QStringLiteral("https://127.0.0.1/media/chat/avatar-%1.png").arg(1 + i % 12),
                QStringLiteral("https://127.0.0.1/media/chat/badge-zalo.png")};
    c.notes = {QStringLiteral("Khách hẹn gọi lại sau 17h")};
    c.content = c.lastMessage;
    c.sendStatus = QStringLiteral("SENT");
    c.isMsgIn = i % 2 == 0;
    return c;
}

// `withQuote` keeps a quote one level deep. Message 5 carries message 4, built with false; since 4
// % 9 is 4, that quoted message is an image with its file fields filled.
core::ChatDetail staffMessage(int i, bool withQuote = true) {
    core::ChatDetail m;
    m.id = 401000 + i;
    m.internalChatId = 401;
    m.senderId = 200 + i % 40;
    m.senderName = QString::fromUtf8(kNames[i % 6]);
    m.user = {m.senderId,
              QStringLiteral("user%1").arg(m.senderId),
              m.senderName,
              QStringLiteral("user%1@pelm.vn").arg(m.senderId),
              QStringLiteral("Nhân viên"),
              QStringLiteral("https://127.0.0.1/media/chat/avatar-3.png")};
    m.content = QString::fromUtf8(kLast[(i + 1) % 4]);
    m.type = i % 9 == 4 ? core::MessageKind::image : core::MessageKind::text;
    if (m.type == core::MessageKind::image) {
        m.href = QStringLiteral("https://127.0.0.1/media/chat/chat-%1.png").arg(1 + i % 8);
        m.thumb = m.href;
        m.fileName = core::FileName{"/chat", QStringLiteral("chat-%1.png").arg(1 + i % 8), "png",
                                    QStringLiteral("chat-%1").arg(1 + i % 8)};
        m.size = QStringLiteral("58 KB");
    }
    // Messages 2, 8, 14 and so on carry reactions, so the page mixes records with and without the
    // nested lists.
    if (i % 6 == 2) {
        m.reacts = std::vector<QString>{"like", "love"};
        m.detailReacts = {core::DetailReact{203, QString::fromUtf8(kNames[2]), {"like"}}};
    }
    m.createdAt = QStringLiteral("2026-12-26 08:00:00");
    m.createdAtFormat = QStringLiteral("08:00 26/12/2026");
    m.createdAtTimestamp = 1766736000 + i * 700;
    m.canReplied = true;
    m.isMsgIn = i % 3 != 1;
    if (withQuote && i > 0 && i % 5 == 0) {
        m.idQuotedReply = m.id - 1;
        m.quoted = staffMessage(i - 1, false);
    }
    return m;
}

// Builds a page of roughly `targetBytes` by measuring a sample first. If 64 records serialize to
// 32,000 bytes and the target is 1,000,000, `wanted` becomes 1,000,000 * 64 / 32,000 = 2000. A
// page never has fewer than 64 records, however small the target. `count` returns the final
// number.
template <class T, class Make>
std::string page(std::size_t targetBytes, Make make, std::size_t& count) {
    core::MetaListResponse<T> p;
    p.meta = core::Meta{};
    p.data.emplace();
    for (count = 0; count < 64; ++count) p.data->push_back(make(int(count)));
    std::string bytes = fj::serialize(fj::encode(p));
    // The sample's size includes the envelope around the records, so the result is an estimate and
    // the final page can differ somewhat from the target.
    const std::size_t wanted = std::max<std::size_t>(1, targetBytes * count / bytes.size());
    while (count < wanted) p.data->push_back(make(int(count++)));
    // The totals can be filled in only now that the count is final, which is why the page is
    // encoded a second time.
    p.meta->total = qint64(count);
    p.meta->page = 1;
    p.meta->totalPage = 1;
    p.meta->pageSize = qint64(count);
    return fj::serialize(fj::encode(p));
}

// Returns the shortest round in seconds, because interruptions by other work can only lengthen a
// round. With zero rounds the result stays at 1e30.
template <class Fn>
double best(int rounds, Fn fn) {
    double out = 1e30;
    for (int r = 0; r < rounds; ++r) {
        const auto start = std::chrono::steady_clock::now();
        fn();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        out = std::min(out, took.count());
    }
    return out;
}

// Times three ways of reading the same bytes and prints their speeds and ratios. If the best parse
// takes 10 ms and the best decode 25 ms, the ratio is 2.50x.
template <class T>
bool measure(const char* name, const std::string& bytes, std::size_t count, int rounds) {
    // Each timed call adds to `sink`, and the return value depends on it, so the compiler cannot
    // drop the work as unused.
    std::size_t sink = 0;
    const double parse =
        best(rounds, [&] { sink += boost::json::parse(bytes).as_object().size(); });
    // The codec parses into an arena before it reads the records: the stricter floor.
    const double arena = best(rounds, [&] {
        // The arena is created inside the round, so its allocation and release are part of the
        // measured time. The parsed value is a temporary that dies at the end of the next
        // statement, before the resource it lives in.
        boost::json::monotonic_resource resource(bytes.size());
        sink += boost::json::parse(bytes, &resource).as_object().size();
    });
    const double decode = best(rounds, [&] {
        sink += fj::decode<core::MetaListResponse<T>>(std::string_view(bytes)).data->size();
    });
    const double mb = double(bytes.size()) / (1024.0 * 1024.0);
    std::printf(
        "%-20s %7.2f MB %7zu records | parse %7.1f MB/s | arena parse %7.1f MB/s | decode "
        "%7.1f MB/s | ratio %.2fx (%.2fx of the arena parse; target: at most 3x)\n",
        name, mb, count, mb / parse, mb / arena, mb / decode, decode / parse, decode / arena);
    return sink > 0;
}

}  // namespace

// Generates both pages, checks the decoded conversations, then measures. A mismatch returns false
// before any timing is printed, as the speed of a wrong decode would mean nothing.
bool runChatPages(std::size_t targetBytes, int rounds) {
    std::size_t conversations = 0;
    std::size_t messages = 0;
    const std::string conversationPage =
        page<chatting::ConversationInfo>(targetBytes, conversation, conversations);
    // The lambda is needed because `staffMessage` has a default argument, which is lost when a
    // function is passed as a pointer; `conversation` can be passed directly.
    const std::string messagePage = page<core::ChatDetail>(
        targetBytes, [](int i) { return staffMessage(i); }, messages);
    const auto check =
        fj::decode<core::MetaListResponse<chatting::ConversationInfo>>(conversationPage);
    // The size is compared first, and a page has at least 64 records, so index 5 exists when the
    // second test runs.
    if (check.data->size() != conversations || check.data->at(5) != conversation(5)) {
        std::fprintf(stderr, "decoded conversations differ from the generated ones\n");
        return false;
    }
    bool ok = measure<chatting::ConversationInfo>("Conversation page", conversationPage,
                                                  conversations, rounds);
    // `measure` stands left of `&&` so that the second page is timed and printed even when the
    // first returned false.
    ok = measure<core::ChatDetail>("Staff message page", messagePage, messages, rounds) && ok;
    return ok;
}
