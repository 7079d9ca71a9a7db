// The staff conversation: a chat of 10 000 cached messages opened on the conversation pane
// (first screenful painted from the cache), scrolled from the newest to the oldest message,
// and a text sent (its row painted). Run from a Release build:
//   cmake --preset bench && cmake --build --preset bench && build/bench/bench/bench_conversation
// Options: --messages (or --rows) <count, default 10000>, --frames <scroll frames, default 300>;
// --mb and --rounds (the smoke run's) shrink it to a quick pass.

#include <QApplication>
#include <QCoroTimer>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "bench_support.h"
#include "chatting/data/repositories/internal_chat_repository_imp.h"
#include "chatting/presentation/blocs/conversation/internal_conversation_feed.h"
#include "chatting/presentation/blocs/conversation/row_edits.h"
#include "chatting/presentation/screens/routes/chat_detail/conversation_pane.h"
#include "chatting/presentation/widgets/items/message_list_model.h"
#include "foundation/async/spawn.h"
#include "foundation/net/http_client.h"

using namespace chatting;

namespace {

// Rows run newest first: row 0 gets the highest id and the latest time, and each following row is
// one id lower and 90 seconds older. With 10000 messages the last row has id 1 and lies 899910
// seconds, over ten days, before the first.
std::vector<core::ChatDetail> cachedMessages(int count) {
    static const char* const texts[] = {
        "Chào anh, em gửi báo giá đơn hàng tháng 12 ạ.",
        "Khách phản ánh đơn DH-1207 giao trễ 3 ngày, nhờ anh kiểm tra giúp em.",
        "Chiều nay 15h họp giao ban phòng Chăm sóc khách hàng nhé @minh.tran",
        "<p>Đã <b>nhận</b>, cảm ơn chị</p>",
    };
    std::vector<core::ChatDetail> list;
    list.reserve(std::size_t(count));
    const QDateTime base = QDateTime::currentDateTime().addDays(-2);
    for (int i = 0; i < count; ++i) {
        core::ChatDetail m;
        m.id = count - i;
        m.internalChatId = 1;
        // Every fourth row comes from id 7, the user set on the feed in main, so own and foreign
        // messages mix. The others cycle through ids 9 to 11: rows 1, 2 and 3 give 10, 11 and 9.
        m.senderId = (i % 4 == 0) ? 7 : 9 + i % 3;
        m.user.id = m.senderId;
        m.user.fullName = QStringLiteral("Nhân viên %1").arg(m.senderId);
        m.senderName = m.user.fullName;
        const QDateTime at = base.addSecs(-90LL * i);
        m.createdAt = at.toString(QStringLiteral("dd-MM-yyyy HH:mm:ss"));
        m.createdAtTimestamp = at.toSecsSinceEpoch();
        m.type = core::MessageKind::text;
        m.content = QString::fromUtf8(texts[i % 4]);
        // 17 shares no factor with the 4 texts, so each text also turns up in long form: rows 0,
        // 17, 34 and 51 repeat texts 0, 1, 2 and 3.
        if (i % 17 == 0) m.content = m.content.repeated(8);
        list.push_back(std::move(m));
    }
    return list;
}

// Sorts its own copy, so the caller's samples stay in frame order. An even count takes the upper
// middle: 4 samples give index 2.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}
// Integer arithmetic picks the index: 300 samples give 285, while 20 give 19, the largest.
double percentile95(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[std::min(v.size() - 1, v.size() * 95 / 100)];
}

}  // namespace

int main(int argc, char** argv) {
    bench::offscreenByDefault();
    QApplication app(argc, argv);
    int count = 10000;
    int frames = 300;
    const QStringList args = app.arguments();
    // Stops one short of the end because a flag reads the argument after it; a flag in last place
    // is ignored.
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--messages") || args[i] == QLatin1String("--rows"))
            count = args[i + 1].toInt();
        if (args[i] == QLatin1String("--frames")) frames = args[i + 1].toInt();
        if (args[i] == QLatin1String("--mb") || args[i] == QLatin1String("--rounds")) {
            // Caps only what was read so far: a --messages further along the command line sets the
            // count again.
            count = std::min(count, 500);
            frames = std::min(frames, 20);
        }
    }

    // No backend: the text's send fails once its row was measured.
    InternalChatRepositoryImp repository(
        core::ApiSource{std::make_shared<foundation::net::HttpClient>()});
    InternalConversationFeed feed(repository);
    feed.user = FeedUser{7, QStringLiteral("lan.nguyen"), QStringLiteral("Nguyễn Thị Lan")};
    ConversationPane pane;
    pane.resize(1100, 800);
    pane.show();
    // Connected before the feed opens, so the rows of the opening reach the model too. The 7 is
    // the feed user's id again.
    QObject::connect(&feed, &ConversationFeedBase::rowsEdited, &pane, [&](const RowEdit& edit) {
        pane.rowsChanged(
            [&] { applyRowEdit(*pane.list()->messageModel(), feed.messages(), edit, 7); });
    });
    pane.bindFeed(&feed, {}, {});
    QApplication::processEvents();
    auto cached = cachedMessages(count);

    QElapsedTimer clock;
    clock.start();
    // No event loop turn comes between the opening and the repaint, so the figure holds only what
    // runs synchronously. repaint() paints at once, where update() would only queue it.
    foundation::spawn(feed.open(1, std::move(cached), true));
    pane.list()->viewport()->repaint();
    const double openMs = double(clock.nsecsElapsed()) / 1e6;

    QScrollBar* bar = pane.list()->verticalScrollBar();
    std::vector<double> frameMs, cpuMs;
    // The inner max avoids a division by zero for --frames 0, the outer one keeps the loop moving
    // on a short range. Rounding down can add frames: a range of 1000 over 300 frames gives step 3
    // and 334 frames.
    const int step = std::max(1, (bar->maximum() - bar->minimum()) / std::max(1, frames));
    for (int value = bar->maximum(); value > bar->minimum(); value -= step) {
        const double cpu = bench::threadCpuMs();
        clock.restart();
        bar->setValue(value);
        pane.list()->viewport()->repaint();
        frameMs.push_back(double(clock.nsecsElapsed()) / 1e6);
        cpuMs.push_back(bench::threadCpuMs() - cpu);
    }
    // Back to the newest message before the clock restarts, so the scroll's cost stays out of the
    // send figure.
    bar->setValue(bar->maximum());
    pane.list()->viewport()->repaint();

    clock.restart();
    foundation::spawn(feed.sendText(QStringLiteral("Em gửi báo giá nhé"), std::nullopt));
    pane.list()->viewport()->repaint();
    const double sendMs = double(clock.nsecsElapsed()) / 1e6;

    // Let the send settle, so that nothing is left running at exit.
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 300) QApplication::processEvents(QEventLoop::AllEvents, 20);

    std::printf("Staff conversation, %d cached messages, %zu scroll frames (1100 x 800)\n", count,
                frameMs.size());
    std::printf("  open, first screenful painted %8.2f ms   (target <= 150 ms)\n", openMs);
    std::printf("  scroll frame, median          %8.2f ms   (target <= 8 ms)\n", median(frameMs));
    std::printf("  scroll frame, 95th percentile %8.2f ms   (target <= 8 ms)\n",
                percentile95(frameMs));
    // An empty list has no largest element to dereference; it occurs when the messages fit the
    // viewport and nothing scrolls.
    std::printf("  scroll frame, worst           %8.2f ms   (target <= 16 ms)\n",
                frameMs.empty() ? 0 : *std::max_element(frameMs.begin(), frameMs.end()));
    bench::cpuRow(cpuMs);
    std::printf("  sent text row painted         %8.2f ms   (target <= 16 ms)\n", sendMs);
    return 0;
}
