/*
 * Turns one message into a finished row: boxes, texts, pictures and tap regions placed in row
 * coordinates, and the row's height. BubbleLayout::build() gives an empty layout to a
 * BubbleLayoutBuilder, whose build() moves a running y downwards and either ends early with a
 * notice or goes on to bubbleRow(). There the inside of the bubble is measured at the origin and
 * shifted into place once its width is known. estimateHeight() guesses a height without any of
 * this, while pictureKeys() and textRuns() read a finished layout back.
 */
#include "chatting/presentation/widgets/items/bubble_layout.h"

#include <QFontMetricsF>
#include <algorithm>

#include "chatting/presentation/widgets/items/bubble_layout_builder.h"
#include "chatting/presentation/widgets/items/bubble_text.h"
#include "chatting/presentation/widgets/popup/reaction_summary.h"
#include "user_interface/presentation/localization/chatting_strings.h"
#include "user_interface/presentation/localization/user_interface_strings.h"
#include "user_interface/style/style.h"
#include "user_interface/utils/color.h"
#include "user_interface/utils/date_time_extension.h"
#include "user_interface/utils/fonts.h"

using namespace Qt::StringLiterals;

namespace chatting {

namespace {

using user_interface::interFont;

namespace colors = user_interface::colors;
constexpr QRgb kOwnFill = colors::ownBubble;
constexpr QRgb kOwnHighlight = colors::ownHighlightBubble;
constexpr QRgb kOtherHighlight = colors::shimmerBase;
constexpr QRgb kOwnBorder = colors::amberLight;
constexpr QRgb kOtherBorder = colors::divider;

// Kinds that get a border of their own in bubbleRow() and, outside the system layout, the
// highlight fill.
bool highlighted(qint64 t) { return t == 5 || t == 10 || t == 11; }
// Outside the system layout these kinds reach the edges of the bubble, with no padding. When not
// social, bubbleRow() also keeps the edited mark and the time line out of their bubbles, except
// that a type 2 without an http href can still show the edited mark.
bool media(qint64 t) { return t == 2 || t == 4 || t == 6 || t == -2 || t == -3 || t == -4; }

// The label is worked out against st.now while the layout is built, so it stays as it is until the
// row is laid out again.
QString timeLabel(const QDateTime& t, const BubbleStyle& st) {
    const auto& strings = user_interface::UserInterfaceStrings::forLanguage(
        st.vietnamese ? user_interface::Language::vi : user_interface::Language::en);
    return user_interface::shortHintDateWithTime2(t, strings, st.now);
}

}  // namespace

const user_interface::ChattingStrings& stringsOf(const BubbleStyle& st) {
    return user_interface::ChattingStrings::forLanguage(
        st.vietnamese ? user_interface::Language::vi : user_interface::Language::en);
}

// A centred dark chip at y; returns its height.
double BubbleLayoutBuilder::dateChip(double y, const QString& text) {
    const double size = sy(12);
    const QFont f = interFont(size, 500);
    const double w = textWidth(text, f) + sx(20);
    const double h = sy(24);
    QRectF r((width - w) / 2, y, w, h);
    BubbleLayout::Box chip;
    chip.rect = r;
    chip.fill = user_interface::withOpacity(colors::black, 0.6);
    std::fill(std::begin(chip.corners), std::end(chip.corners), h / 2);
    L._boxes.push_back(chip);
    addText(r, text, Qt::white, size, 500, Qt::AlignCenter);
    // More than the chip itself: at a scale of 1, build() moves y by 24 + 8 = 32, which leaves a
    // gap before the bubble.
    return h + sy(8);
}

double BubbleLayoutBuilder::build() {
    double y = 0;
    // Type 0 becomes a centred notice when it is the agent's own or the chat is social, and then
    // gets no date chip. A type 0 from someone else outside social chats goes on to bubbleRow()
    // like other messages.
    const bool ownNotice = !social() && m.type == 0 && m.isMe;
    if (g.dateChip && !ownNotice && !(social() && m.type == 0)) y += dateChip(y, g.dateChipText);

    if (ownNotice || (social() && m.type == 0)) {
        // The customer bubble names the user record's full name (the sender's name when
        // the record comes empty); the staff bubble draws this line only for the agent's
        // own notices.
        const QString who = m.userFullName.isEmpty() ? m.senderName : m.userFullName;
        const QString text = ownNotice ? s.whoUpdated(s.you) : s.whoUpdated(who);
        QRectF r(0, y, width, sy(22));
        addText(r, text, QColor(Qt::gray), sy(13), 400, Qt::AlignCenter);
        // Only the own notice can be tapped; the social one gets no region.
        if (ownNotice) L._hits.push_back({BubbleHit::notice, r, {}});
        return y + r.height() + sy(10);
    }
    if (social() && m.type == 11) {
        const QFont f = interFont(sy(13));
        const double maxW = std::min(300.0, width);
        // Measured and drawn with the same cut at 2000 characters, so the rectangle fits the text.
        // The height of 1e6 leaves the wrapped text free to grow downwards.
        QRectF bound = QFontMetricsF(f).boundingRect(
            QRectF(0, 0, maxW, 1e6), Qt::AlignCenter | Qt::TextWordWrap, m.content.left(2000));
        QRectF r((width - maxW) / 2, y, maxW, bound.height());
        addText(r, m.content.left(2000), QColor::fromRgba(colors::line), sy(13), 400,
                Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap);
        L._hits.push_back({BubbleHit::notice, r, {}});
        return y + r.height() + sy(16);
    }
    return bubbleRow(y);
}

// Stacks the name pill, bubble, reactions, time chip and status line, each starting where the one
// before left y. The returned y includes the gap below the row and becomes the row's height, so a
// part that does not move y would be overlapped by the next.
double BubbleLayoutBuilder::bubbleRow(double y) {
    L._hasBubble = true;
    const double W = st.windowWidth;
    const bool people = !systemLayout();
    const double sideMargin = social() ? sx(16) : sx(10);
    double left = sideMargin, right = width - sideMargin;
    if (!social() && !m.isMe && people) {
        const double a = sy(50);
        // Only a row that shows the name gets the avatar, but `left` moves in either case, so the
        // bubbles of a run line up: at a scale of 1 it is 10 + 50 + 8 = 68.
        if (g.showsName) {
            L._avatar = QRectF(left, y, a, a);
            L._avatarUrl = m.avatar;
            L._avatarInitial = m.senderName.left(1).toUpper();
            L._hits.push_back({BubbleHit::avatar, *L._avatar, {}});
        }
        left += a + sy(8);
    }
    if (systemLayout()) {
        left = width / 12;
        right = width - width / 12;
    }
    const double column = std::max(40.0, right - left);
    // These limits are shares of the window, not of the row. The system layout comes last and
    // overrides the social ones.
    double maxBubble = social() ? 0.72 * W : W / 3;
    if (social() && (m.type == 2 || m.type == -2)) maxBubble = 0.6 * W;
    if (systemLayout()) maxBubble = (m.type == 2 ? 0.6 : 0.8) * W;
    // With a window of 1200 and a row of 350, another person's bubble could take 1200 / 3 = 400,
    // but the column from 68 to 340 holds 272, so maxBubble is 272.
    maxBubble = std::min(maxBubble, column);

    // the name label above the bubble
    const bool nameAbove = g.showsName && (m.type == 6 || (m.type == 2 && !m.isMe)) &&
                           !(social() && m.type == 2 && m.userId == BubbleMessage::systemUserId) &&
                           !(systemLayout() && m.type != 6);
    // Only types 2 and 6 can have this pill, and the name inside the bubble leaves out both, so a
    // name is not shown twice.
    if (nameAbove && !m.senderName.isEmpty()) {
        const double size = sy(12);
        const QFont f = interFont(size, 500);
        const double w = std::min(maxBubble, textWidth(m.senderName, f) + sx(16));
        const double x = m.isMe ? right - w : left;
        QRectF r(x, y, w, sy(22));
        BubbleLayout::Box pill;
        pill.rect = r;
        pill.fill = Qt::white;
        std::fill(std::begin(pill.corners), std::end(pill.corners), r.height() / 2);
        L._boxes.push_back(pill);
        addText(r.adjusted(sx(8), 0, -sx(8), 0), m.senderName, Qt::black, size, 500);
        y += r.height() + sy(4);
    }

    // contents, measured at the origin, then moved into the bubble
    const bool isMedia = media(m.type) && people;
    // Side padding only: a type 2 in the system layout has none, yet keeps the sy(8) above and
    // below. With a pad of 10, a maxBubble of 272 leaves 252 for the contents.
    const double pad = (isMedia || (systemLayout() && m.type == 2)) ? 0 : sx(10);
    const double padTop = isMedia ? 0 : sy(8);
    const double innerMax = maxBubble - 2 * pad;
    std::vector<std::function<void(QPointF)>> place;  // placing parts once x is known
    double innerW = 0, cy = padTop;

    // Marks where the bubble's own parts begin in each list. Parts added before, such as the
    // avatar and the name pill, are already in row coordinates and must not be shifted later. A
    // part added inside the bubble to a list without a mark here would stay at the origin.
    const size_t textStart = L._texts.size(), picStart = L._pictures.size(),
                 iconStart = L._icons.size(), docStart = L._docs.size(), hitStart = L._hits.size(),
                 boxStart = L._boxes.size(), overStart = L._overBoxes.size();

    // in-bubble name
    if (g.showsName && !m.isMe && m.type != 2 && m.type != 6 && !systemLayout() &&
        !m.senderName.isEmpty()) {
        const double size = sy(13);
        const QFont f = interFont(size, 600);
        const double w = std::min(innerMax, textWidth(m.senderName, f));
        addText(QRectF(pad, cy, w, sy(18)), m.senderName,
                user_interface::withOpacity(colors::black, 0.8), size, 600);
        innerW = std::max(innerW, w);
        cy += sy(20);
    }
    // quote block
    if (showsQuote()) {
        // showsQuote() has made sure that m.quoted is set. The block takes its full width however
        // short its text is, so a quote also sets a least width for the bubble.
        const auto& q = *m.quoted;
        const double qw = std::min(innerMax, W / 3);
        const double qh = sy(40);
        QRectF block(pad, cy, qw, qh);
        BubbleLayout::Box bar;
        bar.rect = QRectF(block.left(), block.top(), sx(3), qh);
        bar.fill = m.isMe ? QColor::fromRgba(colors::quoteBarOrange) : QColor(Qt::gray);
        L._boxes.push_back(bar);
        double tx = block.left() + sx(8);
        if ((q.type == 2 || q.type == 6) && !q.href.isEmpty()) {
            // At a scale of 1 the thumbnail is 32 in a block of 40, so it sits 4 from the top, and
            // the text moves from 8 to 8 + 32 + 6 = 46.
            const double t = sx(32);
            BubbleLayout::Picture pic;
            pic.rect = QRectF(tx, block.top() + (qh - t) / 2, t, t);
            pic.key = BubbleLayout::networkKey(q.type == 6 ? q.thumb : q.href);
            pic.radius = sy(4);
            L._pictures.push_back(pic);
            tx += t + sx(6);
        }
        const QString author = (m.isMe && m.senderKey == q.senderKey) ? s.you : q.senderName;
        addText(QRectF(tx, block.top(), block.right() - tx, qh / 2), author,
                user_interface::withOpacity(colors::black, 0.8), sy(12), 600);
        // Line breaks become spaces because the preview has only the lower half of the block, a
        // single line.
        addText(QRectF(tx, block.top() + qh / 2, block.right() - tx, qh / 2),
                BubbleText::quotePreview(q.type, q.content, st.vietnamese)
                    .replace(QLatin1Char('\n'), QLatin1Char(' ')),
                user_interface::withOpacity(colors::black, 0.6), sy(12));
        L._hits.push_back({BubbleHit::quote, block, {}});
        innerW = std::max(innerW, qw);
        cy += qh + sy(6);
    }

    cy += content(pad, cy, innerMax, innerW);

    // edited mark and the time line of text kinds
    const bool textKind = !(media(m.type)) || (m.type == 2 && !m.href.startsWith(u"http"_s));
    if (!social() && textKind && m.type != 0 + 100) {
        if (m.isEdited != 0) {
            addText(QRectF(pad, cy, innerMax, sy(14)), s.edited, QColor(Qt::gray), sy(10));
            cy += sy(14);
        }
        if (m.type != 2 && m.type != 6 && !m.isSystemSender()) {
            const QString t = timeLabel(g.mainTime, st);
            const double w = textWidth(t, interFont(sy(11)));
            addText(QRectF(pad, cy, w, sy(16)), t, user_interface::withOpacity(colors::black, 0.8),
                    sy(11));
            innerW = std::max(innerW, w);
            cy += sy(16);
        }
    } else if (social() && m.type != 2 && m.type != 6 && !m.flagged()) {
        // A flagged social message has no time in its bubble; it gets the status line below
        // instead.
        const QString t = timeLabel(g.mainTime, st);
        const double w = textWidth(t, interFont(sy(11)));
        addText(QRectF(pad, cy, w, sy(16)), t, user_interface::withOpacity(colors::black, 0.8),
                sy(11));
        innerW = std::max(innerW, w);
        cy += sy(16);
    }
    cy += isMedia ? 0 : sy(8);

    // The width is known only now, and an own bubble hangs from the right edge, so its x had to
    // wait for it. With innerW 120 and pad 10, bw is 140, and an own bubble with `right` at 340
    // starts at 200.
    const double bw = std::min(maxBubble, innerW + 2 * pad);
    const double bx = m.isMe ? right - bw : left;
    const QPointF shift(bx, y);
    for (size_t i = textStart; i < L._texts.size(); ++i) L._texts[i].rect.translate(shift);
    for (size_t i = picStart; i < L._pictures.size(); ++i) L._pictures[i].rect.translate(shift);
    for (size_t i = iconStart; i < L._icons.size(); ++i) L._icons[i].rect.translate(shift);
    for (size_t i = docStart; i < L._docs.size(); ++i) L._docs[i].rect.translate(shift);
    for (size_t i = hitStart; i < L._hits.size(); ++i) L._hits[i].rect.translate(shift);
    for (size_t i = boxStart; i < L._boxes.size(); ++i) L._boxes[i].rect.translate(shift);
    for (size_t i = overStart; i < L._overBoxes.size(); ++i) L._overBoxes[i].rect.translate(shift);

    // the bubble box
    BubbleLayout::Box& b = L._bubble;
    b.rect = QRectF(bx, y, bw, cy);
    if (systemLayout()) {
        b.fill = Qt::transparent;
    } else if (highlighted(m.type)) {
        b.fill = QColor::fromRgba(m.isMe ? kOwnHighlight : kOtherHighlight);
    } else {
        b.fill = m.isMe ? QColor::fromRgba(kOwnFill) : QColor(Qt::white);
    }
    b.shadow = !systemLayout();
    for (int i = 0; i < 4; ++i) b.corners[i] = sy(g.corners[i]);
    // The first match below wins, so a failure's red hides the highlight border. When nothing
    // matches, the colour stays invalid and no width is set.
    const bool redBorder = social() ? m.failedBorder() : (!systemLayout() && m.error);
    if (redBorder) {
        b.border = Qt::red;
    } else if (systemLayout() && m.error) {
        b.border = QColor::fromRgba(m.isMe ? kOwnBorder : kOtherBorder);
    } else if (systemLayout() && highlighted(m.type)) {
        b.border = Qt::red;
    } else if (!systemLayout() && highlighted(m.type)) {
        b.border = QColor::fromRgba(m.isMe ? kOwnBorder : kOtherBorder);
    }
    if (b.border.isValid()) b.borderWidth = sy(2);
    // The reaction chip added below overlaps this rectangle, but still gets its taps: hitTest()
    // holds the bubble back until no other region took the point.
    L._hits.push_back({BubbleHit::bubble, b.rect, {}});
    y += cy;

    // reactions (staff messages, people layout)
    if (!social() && people) {
        const ReactionSummary summary = summarizeReactions(m.detailReacts);
        // The chip starts 8 above the bubble's lower edge and is 20 high, so it hangs 12 below it,
        // which is what y gains at the end of this block. That room is kept even without
        // reactions.
        const double ry = y - sy(8);
        double rx = b.rect.right();
        if (!m.detailReacts.empty() && summary.total > 0) {
            // Each code takes 15 * 1.4 = 21 at a scale of 1, so two codes need 42, plus the width
            // of the count and 14 around them.
            const double w = sy(15) * 1.4 * double(summary.topCodes.size()) +
                             textWidth(QString::number(summary.total), interFont(sy(12))) + sx(14);
            rx -= w;
            QRectF r(rx, ry, w, sy(20));
            BubbleLayout::Box chip;
            chip.rect = r;
            chip.fill = user_interface::withOpacity(colors::white, 0.9);
            chip.shadow = true;
            std::fill(std::begin(chip.corners), std::end(chip.corners), sy(10));
            L._overBoxes.push_back(chip);
            L._hits.push_back({BubbleHit::reactionSummary, r, {}});
            L._reactions = summary;
            L._reactionRect = r;
        }
        const double d = sy(22);
        // Set with or without a chip: rx is the chip's left edge, or still the bubble's right
        // edge. hitTest() answers for the button only while the row is hovered.
        L._reactionButton = QRectF(rx - d - sx(2), ry, d, d);
        y += sy(12);
    }
    // the time chip under media
    const bool chipped = m.type == 6 || m.type == -3 || (m.type == 2 && !m.isSystemSender());
    const bool socialPill = social() && (m.type == 2 || m.type == 6);
    // The kinds that pass here were left without a time inside the bubble, so the time is shown
    // once. Type -3 differs: in social chats its time is inside, elsewhere it is in this chip.
    if ((!social() && chipped && (!systemLayout() || m.type == 6 || m.type == -3)) || socialPill) {
        const QString t = timeLabel(g.mainTime, st);
        const double w = textWidth(t, interFont(sy(11))) + sx(12);
        QRectF r(m.isMe ? b.rect.right() - w : b.rect.left(), y + sy(2), w, sy(18));
        BubbleLayout::Box pill;
        pill.rect = r;
        pill.fill = Qt::white;
        std::fill(std::begin(pill.corners), std::end(pill.corners), r.height() / 2);
        L._boxes.push_back(pill);
        addText(r, t, user_interface::withOpacity(colors::black, 0.8), sy(11), 400,
                Qt::AlignCenter);
        y += r.height() + sy(4);
    }
    // the status line
    if (m.flagged()) {
        QString text;
        QColor colour = Qt::red;
        // Tested before the failure texts, so a message still being sent does not read as failed.
        if (m.loading || m.sendStatus == u"SENDING"_s) {
            text = s.sending;
            colour = user_interface::withOpacity(colors::black, 0.4);
        } else if (systemLayout()) {
            text = s.sendFailedShort;
        } else if (social() && !m.isMe) {
            text = s.error;
        } else if (social() && m.sendStatus == u"FAILED"_s &&
                   (m.type == 4 || m.type == 2 || m.type == 6)) {
            text = m.errorMessage;
        } else {
            text = s.tapToResend;
        }
        // Takes the whole column and not the bubble's width, since the text can be wider than a
        // short bubble.
        QRectF r(left, y, right - left, sy(18));
        addText(r, text, colour, sy(12), 400,
                (m.isMe ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        // In the system layout, and on other people's social messages, the text is shown but takes
        // no tap.
        if (!systemLayout() && !(social() && !m.isMe))
            L._hits.push_back({BubbleHit::resend, r, {}});
        y += r.height();
        // Stands in for g.gapBelow on flagged rows.
        y += g.newerContinuesRun ? sy(4) : sy(16);
    } else {
        y += sy(g.gapBelow);
    }
    if (systemLayout()) y += sy(8);
    return y + sy(10);
}

// bubbleRow() reads m.quoted without a check of its own, so this must be false when it is not set.
// The system layout shows any quote; elsewhere the message must not be loading, and the quote
// needs a sender name and at least a text, an href or a thumb.
bool BubbleLayoutBuilder::showsQuote() const {
    if (!m.quoted) return false;
    if (systemLayout()) return true;
    const auto& q = *m.quoted;
    return !m.loading && !q.senderName.isEmpty() &&
           (!q.content.isEmpty() || !q.href.isEmpty() || !q.thumb.isEmpty());
}

std::shared_ptr<const BubbleLayout> BubbleLayout::build(
    const BubbleMessage& m, const BubbleGrouping& g, const BubbleStyle& style, double width,
    bool expanded, std::optional<double> uploadProgress, const BubbleResources* resources) {
    auto layout = std::make_shared<BubbleLayout>();
    BubbleLayoutBuilder b{m, g, style, width, expanded, uploadProgress, *layout};
    b.resources = resources;
    layout->_width = width;
    // Rounded up because BubbleDelegate stores heights as int: 83.2 becomes 84, where plain
    // truncation would cut off the last part of the row.
    layout->_height = std::ceil(b.build());
    return layout;
}

// Guesses from the kind and the text's length alone, with no fonts or documents, so it is cheap
// enough for rows that were never painted. A wrong guess is put right once the row is measured.
double BubbleLayout::estimateHeight(qint64 kind, const QString& content, const BubbleStyle& st,
                                    double width) {
    auto sy = [&](double v) { return st.scale.sy ? st.scale.sy(v) : v; };
    auto sx = [&](double v) { return st.scale.sx ? st.scale.sx(v) : v; };
    const double h = sy(10) + sy(16);
    const double w = std::min(width, st.windowWidth / 3);
    switch (kind) {
        case 2:
        case -2:
            // Assumes a picture of 16 to 9: at a scale of 1 and w 320 this is 26 + 180 + 24 = 230.
            return h + w * 9 / 16 + sy(24);
        case 6:
        case -4:
            return h + std::min(w, sx(300)) * 9 / 16 + sy(24);
        case 4:
        case -3:
            return h + sy(70);
        default:
            break;
    }
    // Reads at most 3000 characters, so a huge message costs no more than a long one.
    const qsizetype n = std::min<qsizetype>(content.size(), 3000);
    qsizetype breaks = 0;
    const QChar* data = content.constData();
    for (qsizetype i = 0; i < n; ++i) breaks += data[i] == QLatin1Char('\n');
    // Takes a character as half the font size wide: w 360 gives 340 / 8.5 = 40 a line. The floor
    // of 8 avoids dividing by zero or a negative number in a very narrow list.
    const double perLine = std::max(8.0, (w - sx(20)) / (sy(17) * 0.5));
    const double lines = std::max(1.0, std::ceil(double(n) / perLine)) + double(breaks);
    // For 100 characters with 2 breaks and 40 a line, lines is 3 + 2 = 5, the text takes 5 * 17 *
    // 1.3 = 110.5, and the result is 26 + 110.5 + 40 = 176.5. The text's share stops at sy(250).
    return h + std::min(lines * sy(17) * 1.3, sy(250)) + sy(40);
}

// BubbleDelegate relies on this list to drop a layout when a picture arrives and to hold off
// keeping a row while one is loading, so a new place that shows pictures has to be added here. A
// key can appear more than once.
QStringList BubbleLayout::pictureKeys() const {
    QStringList keys;
    for (const auto& p : _pictures)
        if (!p.key.isEmpty()) keys << p.key;
    for (const auto& d : _docs)
        if (auto* bd = dynamic_cast<BubbleDocument*>(d.document.get()))
            for (const auto& u : bd->urls) keys << networkKey(u);
    if (!_avatarUrl.isEmpty()) keys << networkKey(_avatarUrl);
    return keys;
}

QStringList BubbleLayout::textRuns() const {
    struct Run {
        double y, x;
        QString text;
    };
    std::vector<Run> runs;
    for (const auto& t : _texts) runs.push_back({t.rect.top(), t.rect.left(), t.text});
    for (const auto& d : _docs)
        runs.push_back({d.rect.top(), d.rect.left(), d.document->toPlainText()});
    // Puts the runs in reading order. Tops within half a pixel count as one line and go by their
    // left edge, so 10.0 and 10.3 are read left to right; runs that tie keep texts before
    // documents.
    std::stable_sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) {
        return a.y < b.y - 0.5 || (std::abs(a.y - b.y) <= 0.5 && a.x < b.x);
    });
    QStringList out;
    for (const auto& r : runs) out << r.text;
    return out;
}

}  // namespace chatting
