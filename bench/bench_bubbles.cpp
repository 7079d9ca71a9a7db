// Layout and paint of the painted message list: 10 000 mixed messages (30 % HTML or
// Markdown, 20 % pictures, long texts) in a 1100 x 800 window. Run from a Release build:
//   cmake --preset bench && cmake --build --preset bench && build/bench/bench/bench_bubbles
// Options: --messages <count, default 10000>, --frames <scroll frames, default 300>;
// --mb and --rounds (the smoke run's) shrink it to a quick pass.

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "bench_support.h"
#include "chatting/presentation/widgets/items/bubble_delegate.h"
#include "chatting/presentation/widgets/items/message_list_model.h"
#include "chatting/presentation/widgets/items/message_list_view.h"
#include "user_interface/utils/fonts.h"

using namespace chatting;

namespace {

const char* const kTexts[] = {
    "Chào anh, em gửi báo giá đơn hàng tháng 12 ạ.",
    "Shop ơi cho mình hỏi áo khoác size L còn màu xanh rêu không ạ? Mình ở Cầu Giấy, giao trong "
    "hôm nay được không?",
    "Dạ còn ạ, giá 450.000đ, miễn phí giao hàng nội thành Hà Nội. "
    "https://pelm.vn/san-pham/ao-khoac",
    "Chiều nay 15h họp giao ban phòng Chăm sóc khách hàng nhé @minh.tran",
};

double rssMb() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

std::vector<core::ChatDetail> messages(int count, const QStringList& pictures) {
    std::vector<core::ChatDetail> list;
    list.reserve(size_t(count));
    const QDateTime base = QDateTime::currentDateTime().addDays(-3);
    const QString longText = QString::fromUtf8(kTexts[1]).repeated(12);
    for (int i = 0; i < count; ++i) {
        core::ChatDetail m;
        m.id = count - i;
        m.internalChatId = 1;
        m.senderId = (i % 5 < 2) ? 7 : 9 + i % 3;
        m.user.id = m.senderId;
        m.user.fullName = QStringLiteral("Nhân viên %1").arg(m.senderId);
        const QDateTime at = base.addSecs(-120LL * i);
        m.createdAt = at.toString(QStringLiteral("dd-MM-yyyy HH:mm:ss"));
        m.createdAtTimestamp = at.toSecsSinceEpoch();
        m.createdAtFormat = at.toString(QStringLiteral("HH:mm"));
        const int kind = i % 10;
        if (kind < 2) {  // 20 % pictures
            m.type = -2;
            m.href = pictures[i % pictures.size()];
        } else if (kind < 4) {  // 20 % HTML from people
            m.type = 1;
            m.content =
                QStringLiteral(
                    "<p>Khách <b>Nguyễn Văn %1</b> hỏi về <i>đơn hàng</i><br/>DH-%1 giao trễ</p>")
                    .arg(i);
        } else if (kind == 4) {  // 10 % Markdown from the system sender
            m.type = 1;
            m.user.id = 3;
            m.senderId = 3;
            m.content = QStringLiteral(
                            "**Nhắc việc** số %1: hạn chót `thứ sáu`\n```json\n{\"task\": %1}\n```")
                            .arg(i);
        } else if (kind == 5) {  // long texts
            m.type = 1;
            m.content = longText;
        } else {
            m.type = 1;
            m.content = QString::fromUtf8(kTexts[i % 4]);
        }
        list.push_back(m);
    }
    return list;
}

}  // namespace

int main(int argc, char** argv) {
    bench::offscreenByDefault();
    QApplication app(argc, argv);
    user_interface::registerFonts();
    int count = 10000, frames = 300;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--messages")) count = args[i + 1].toInt();
        if (args[i] == QLatin1String("--frames")) frames = args[i + 1].toInt();
        if (args[i] == QLatin1String("--mb") || args[i] == QLatin1String("--rounds")) {
            count = std::min(count, 1000);
            frames = std::min(frames, 30);
        }
    }
    QTemporaryDir dir;
    QStringList pictures;
    for (int i = 0; i < 8; ++i) {
        QImage img(1280, 960, QImage::Format_RGB32);
        img.fill(QColor::fromHsv(i * 40, 160, 220));
        const QString path = dir.filePath(QStringLiteral("p%1.jpg").arg(i));
        img.save(path, "JPEG", 85);
        pictures << path;
    }
    const std::vector<core::ChatDetail> list = messages(count, pictures);
    const double rssBefore = rssMb();

    QWidget window;
    window.resize(1100, 800);
    auto* view = new MessageListView(&window);
    view->setGeometry(window.rect());
    window.show();
    QApplication::processEvents();
    // the window has shown other conversations before (fonts, glyph caches and the text
    // engine are warm): open a short one first
    view->messageModel()->setChatDetails(messages(40, pictures), 7);
    view->scrollToNewest();
    view->viewport()->repaint();
    QApplication::processEvents();

    // first layout of a screenful: hand over the list, lay out, paint the newest screen
    // the screen hands over the page it just decoded
    std::vector<core::ChatDetail> handed = list;
    QElapsedTimer t;
    t.start();
    view->messageModel()->setChatDetails(std::move(handed), 7);
    const double modelMs = t.nsecsElapsed() / 1e6;
    view->doItemsLayout();
    const double itemsMs = t.nsecsElapsed() / 1e6;
    view->scrollToNewest();
    view->viewport()->repaint();
    const double firstMs = t.nsecsElapsed() / 1e6;
    const int firstBuilds = view->bubbleDelegate()->layoutBuilds();
    QApplication::processEvents();

    // scroll frames: step up through the history, each step one repaint
    std::vector<double> frameMs, cpuMs;
    frameMs.reserve(size_t(frames));
    QScrollBar* bar = view->verticalScrollBar();
    for (int f = 0; f < frames; ++f) {
        const double cpu = bench::threadCpuMs();
        t.restart();
        // a scroll step as the wheel makes it: the view moves its pixels and paints the
        // strip that comes into view, plus any row heights corrected on the way
        bar->setValue(bar->value() - 120);
        QApplication::processEvents();
        frameMs.push_back(t.nsecsElapsed() / 1e6);
        cpuMs.push_back(bench::threadCpuMs() - cpu);
    }
    std::sort(frameMs.begin(), frameMs.end());
    const double median = frameMs.empty() ? 0 : frameMs[frameMs.size() / 2];
    const double p95 =
        frameMs.empty() ? 0 : frameMs[std::min(frameMs.size() - 1, frameMs.size() * 95 / 100)];
    const double worst = frameMs.empty() ? 0 : frameMs.back();
    const double rss = rssMb();
    // With PELM_BENCH_GRAB, screens at a few places of the list once their pictures and
    // heights settled, to compare painters before and after a change (after the figures).
    if (qEnvironmentVariableIsSet("PELM_BENCH_GRAB")) {
        // rows back from the newest, each put at the top of the screen (twice: its
        // neighbours' heights settle on the way)
        const int back[] = {0, 3, 7, 12, 25, 60, 300, 2000};
        const int rows = view->messageModel()->rowCount();
        for (int i = 0; i < int(std::size(back)); ++i) {
            for (int pass = 0; pass < 2; ++pass) {
                if (back[i] == 0)
                    view->scrollToNewest();
                else
                    view->scrollTo(view->messageModel()->index(std::max(0, rows - 1 - back[i])),
                                   QAbstractItemView::PositionAtTop);
                for (int turn = 0; turn < 30; ++turn) {
                    QApplication::processEvents();
                    QThread::msleep(10);
                }
            }
            bench::grabFrame(view->viewport()->grab().toImage(), "bubbles", i);
        }
    }

    std::printf(
        "bench_bubbles: %d messages (30%% HTML/Markdown, 20%% pictures, long texts), window "
        "1100x800\n",
        count);
    std::printf("  first layout of a screenful   %8.2f ms   (target <= 16 ms; %d rows laid out)\n",
                firstMs, firstBuilds);
    std::printf("    of which the model %.2f ms, the row heights %.2f ms, the paint %.2f ms\n",
                modelMs, itemsMs - modelMs, firstMs - itemsMs);
    std::printf("  scroll frame, median          %8.2f ms   (target <= 8 ms)\n", median);
    std::printf("  scroll frame, 95th percentile %8.2f ms   (target <= 8 ms)\n", p95);
    std::printf("  scroll frame, worst           %8.2f ms   (%d frames of 120 px)\n", worst,
                frames);
    bench::cpuRow(cpuMs);
    std::printf(
        "  memory with the list open     %8.1f MB   (target <= 150 MB; %.1f MB before the "
        "window)\n",
        rss, rssBefore);
    std::printf("  layouts built in all          %8d\n", view->bubbleDelegate()->layoutBuilds());
    return 0;
}
