#include "chatting/presentation/widgets/items/bubble_layout.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>
#include <algorithm>
#include <map>

#include "chatting/presentation/widgets/items/bubble_text.h"
#include "chatting/presentation/widgets/popup/reaction_summary.h"
#include "core/utils/string_extension.h"
#include "user_interface/presentation/localization/chatting_strings.h"
#include "user_interface/presentation/localization/user_interface_strings.h"
#include "user_interface/presentation/widgets/images/network_picture.h"
#include "user_interface/style/style.h"
#include "user_interface/utils/color.h"
#include "user_interface/utils/date_time_extension.h"
#include "user_interface/utils/fonts.h"
#include "user_interface/utils/paint.h"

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
constexpr QRgb kLink = colors::bubbleLinkBlue;
constexpr qsizetype kCollapsedLayoutChars = 3000;

bool highlighted(qint64 t) { return t == 5 || t == 10 || t == 11; }
bool media(qint64 t) { return t == 2 || t == 4 || t == 6 || t == -2 || t == -3 || t == -4; }

// A text document that shows pictures of outside HTML from the message view's resources.
class BubbleDocument : public QTextDocument {
  public:
    BubbleDocument(const BubbleResources* res, double maxWidth) : _res(res), _maxWidth(maxWidth) {}
    QStringList urls;

  protected:
    QVariant loadResource(int type, const QUrl& name) override {
        if (type != QTextDocument::ImageResource) return {};
        const QString url = name.toString();
        urls << url;
        if (_res && _res->picture) {
            BubblePicture pic = _res->picture(BubbleLayout::networkKey(url));
            if (pic.status == BubblePicture::Status::ready && !pic.image.isNull()) {
                const double w = std::min<double>(_maxWidth, pic.image.width());
                return pic.image.scaledToWidth(int(std::max(1.0, w)), Qt::SmoothTransformation);
            }
        }
        QImage placeholder(int(std::min(160.0, _maxWidth)), 90,
                           QImage::Format_ARGB32_Premultiplied);
        placeholder.fill(QColor::fromRgba(colors::grey200));
        return placeholder;
    }

  private:
    const BubbleResources* _res;
    double _maxWidth;
};

QString timeLabel(const QDateTime& t, const BubbleStyle& st) {
    const auto& strings = user_interface::UserInterfaceStrings::forLanguage(
        st.vietnamese ? user_interface::Language::vi : user_interface::Language::en);
    return user_interface::shortHintDateWithTime2(t, strings, st.now);
}

const user_interface::ChattingStrings& stringsOf(const BubbleStyle& st) {
    return user_interface::ChattingStrings::forLanguage(
        st.vietnamese ? user_interface::Language::vi : user_interface::Language::en);
}

QString fileIcon(const QString& extension) {
    static const QStringList known = {u"word"_s, u"excel"_s, u"apk"_s,        u"zip"_s,
                                      u"pdf"_s,  u"ipa"_s,   u"powerpoint"_s, u"mp4"_s};
    const QString e = extension.toLower();
    if (known.contains(e))
        return QStringLiteral("assets/icons_message/") + e + QStringLiteral(".png");
    return {};
}

}  // namespace

// Builds one layout; the member functions follow the bubble from the top down.
struct BubbleLayoutBuilder {
    const BubbleMessage& m;
    const BubbleGrouping& g;
    const BubbleStyle& st;
    double width;
    bool expanded;
    std::optional<double> progress;
    BubbleLayout& L;
    const user_interface::ChattingStrings& s = stringsOf(st);

    double sx(double v) const { return st.scale.sx ? st.scale.sx(v) : v; }
    double sy(double v) const { return st.scale.sy ? st.scale.sy(v) : v; }
    bool social() const { return m.source == BubbleMessage::Source::social; }
    bool systemLayout() const { return !social() && m.isSystemSender(); }

    static double textWidth(const QString& text, const QFont& f) {
        return QFontMetricsF(f).horizontalAdvance(text);
    }

    void addText(QRectF r, const QString& text, QColor c, double size, int weight = 400,
                 int flags = Qt::AlignLeft | Qt::AlignVCenter, bool italic = false) {
        L._texts.push_back({r, text, c, size, weight, italic, flags});
    }

    // A centred dark chip at y; returns its height.
    double dateChip(double y, const QString& text) {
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
        return h + sy(8);
    }

    double build() {
        double y = 0;
        const bool ownNotice = !social() && m.type == 0 && m.isMe;
        if (g.dateChip && !ownNotice && !(social() && m.type == 0))
            y += dateChip(y, g.dateChipText);

        if (ownNotice || (social() && m.type == 0)) {
            // The customer bubble names the user record's full name (the sender's name when
            // the record comes empty); the staff bubble draws this line only for the agent's
            // own notices.
            const QString who = m.userFullName.isEmpty() ? m.senderName : m.userFullName;
            const QString text = ownNotice ? s.whoUpdated(s.you) : s.whoUpdated(who);
            QRectF r(0, y, width, sy(22));
            addText(r, text, QColor(Qt::gray), sy(13), 400, Qt::AlignCenter);
            if (ownNotice) L._hits.push_back({BubbleHit::notice, r, {}});
            return y + r.height() + sy(10);
        }
        if (social() && m.type == 11) {
            const QFont f = interFont(sy(13));
            const double maxW = std::min(300.0, width);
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

    double bubbleRow(double y) {
        L._hasBubble = true;
        const double W = st.windowWidth;
        const bool people = !systemLayout();
        const double sideMargin = social() ? sx(16) : sx(10);
        double left = sideMargin, right = width - sideMargin;
        if (!social() && !m.isMe && people) {
            const double a = sy(50);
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
        double maxBubble = social() ? 0.72 * W : W / 3;
        if (social() && (m.type == 2 || m.type == -2)) maxBubble = 0.6 * W;
        if (systemLayout()) maxBubble = (m.type == 2 ? 0.6 : 0.8) * W;
        maxBubble = std::min(maxBubble, column);

        // the name label above the bubble
        const bool nameAbove =
            g.showsName && (m.type == 6 || (m.type == 2 && !m.isMe)) &&
            !(social() && m.type == 2 && m.userId == BubbleMessage::systemUserId) &&
            !(systemLayout() && m.type != 6);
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
        const double pad = (isMedia || (systemLayout() && m.type == 2)) ? 0 : sx(10);
        const double padTop = isMedia ? 0 : sy(8);
        const double innerMax = maxBubble - 2 * pad;
        std::vector<std::function<void(QPointF)>> place;  // placing parts once x is known
        double innerW = 0, cy = padTop;

        const size_t textStart = L._texts.size(), picStart = L._pictures.size(),
                     iconStart = L._icons.size(), docStart = L._docs.size(),
                     hitStart = L._hits.size(), boxStart = L._boxes.size(),
                     overStart = L._overBoxes.size();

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
                addText(QRectF(pad, cy, w, sy(16)), t,
                        user_interface::withOpacity(colors::black, 0.8), sy(11));
                innerW = std::max(innerW, w);
                cy += sy(16);
            }
        } else if (social() && m.type != 2 && m.type != 6 && !m.flagged()) {
            const QString t = timeLabel(g.mainTime, st);
            const double w = textWidth(t, interFont(sy(11)));
            addText(QRectF(pad, cy, w, sy(16)), t, user_interface::withOpacity(colors::black, 0.8),
                    sy(11));
            innerW = std::max(innerW, w);
            cy += sy(16);
        }
        cy += isMedia ? 0 : sy(8);

        const double bw = std::min(maxBubble, innerW + 2 * pad);
        const double bx = m.isMe ? right - bw : left;
        const QPointF shift(bx, y);
        for (size_t i = textStart; i < L._texts.size(); ++i) L._texts[i].rect.translate(shift);
        for (size_t i = picStart; i < L._pictures.size(); ++i) L._pictures[i].rect.translate(shift);
        for (size_t i = iconStart; i < L._icons.size(); ++i) L._icons[i].rect.translate(shift);
        for (size_t i = docStart; i < L._docs.size(); ++i) L._docs[i].rect.translate(shift);
        for (size_t i = hitStart; i < L._hits.size(); ++i) L._hits[i].rect.translate(shift);
        for (size_t i = boxStart; i < L._boxes.size(); ++i) L._boxes[i].rect.translate(shift);
        for (size_t i = overStart; i < L._overBoxes.size(); ++i)
            L._overBoxes[i].rect.translate(shift);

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
        L._hits.push_back({BubbleHit::bubble, b.rect, {}});
        y += cy;

        // reactions (staff messages, people layout)
        if (!social() && people) {
            const ReactionSummary summary = summarizeReactions(m.detailReacts);
            const double ry = y - sy(8);
            double rx = b.rect.right();
            if (!m.detailReacts.empty() && summary.total > 0) {
                const double w = sy(15) * 1.4 * double(summary.topCodes.size()) +
                                 textWidth(QString::number(summary.total), interFont(sy(12))) +
                                 sx(14);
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
            L._reactionButton = QRectF(rx - d - sx(2), ry, d, d);
            y += sy(12);
        }
        // the time chip under media
        const bool chipped = m.type == 6 || m.type == -3 || (m.type == 2 && !m.isSystemSender());
        const bool socialPill = social() && (m.type == 2 || m.type == 6);
        if ((!social() && chipped && (!systemLayout() || m.type == 6 || m.type == -3)) ||
            socialPill) {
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
            QRectF r(left, y, right - left, sy(18));
            addText(r, text, colour, sy(12), 400,
                    (m.isMe ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
            if (!systemLayout() && !(social() && !m.isMe))
                L._hits.push_back({BubbleHit::resend, r, {}});
            y += r.height();
            y += g.newerContinuesRun ? sy(4) : sy(16);
        } else {
            y += sy(g.gapBelow);
        }
        if (systemLayout()) y += sy(8);
        return y + sy(10);
    }

    bool showsQuote() const {
        if (!m.quoted) return false;
        if (systemLayout()) return true;
        const auto& q = *m.quoted;
        return !m.loading && !q.senderName.isEmpty() &&
               (!q.content.isEmpty() || !q.href.isEmpty() || !q.thumb.isEmpty());
    }

    // Lays the content out at (x, y) inside the bubble; returns its height.
    double content(double x, double y, double maxW, double& innerW) {
        const qint64 t = m.type;
        const double W = st.windowWidth;
        if (t == 2 && m.href.startsWith(u"http"_s))
            return image(x, y, maxW, innerW, BubbleLayout::networkKey(m.href), true);
        if (t == -2) return image(x, y, maxW, innerW, BubbleLayout::fileKey(m.href), false);
        if (t == 6 || t == -4) return video(x, y, maxW, innerW);
        if (t == 4 || t == -3) return fileCard(x, y, maxW, innerW);
        if (social() && t == 2 && !m.href.isEmpty())
            return image(x, y, maxW, innerW, BubbleLayout::networkKey(m.href), true);
        (void)W;
        return textBody(x, y, maxW, innerW);
    }

    double image(double x, double y, double maxW, double& innerW, const QString& key,
                 bool network) {
        const double w = std::min(maxW, st.windowWidth / 3);
        double ratio = 16.0 / 9.0;
        // the picture's own proportions once it is known (kept by the message view)
        if (resources && resources->picture) {
            const BubblePicture pic = resources->picture(key);
            if (pic.status == BubblePicture::Status::ready && !pic.image.isNull() &&
                pic.image.height() > 0)
                ratio = double(pic.image.width()) / pic.image.height();
        }
        const double h = std::clamp(w / ratio, sy(40), sy(600));
        BubbleLayout::Picture pic;
        pic.rect = QRectF(x, y, w, h);
        pic.key = key;
        pic.radius = network ? 0 : sy(8);
        if (m.loading && progress) pic.progress = progress;
        L._pictures.push_back(pic);
        L._hits.push_back({BubbleHit::image, pic.rect, m.href});
        innerW = std::max(innerW, w);
        return h;
    }

    double video(double x, double y, double maxW, double& innerW) {
        const double w = std::min({maxW, sx(300), sy(500) * 16 / 9});
        const double h = w * 9 / 16;
        BubbleLayout::Picture pic;
        pic.rect = QRectF(x, y, w, h);
        pic.radius = sy(8);
        pic.play = true;
        if (m.type == -4) {
            if (m.thumbVideo && !m.thumbVideo->isEmpty())
                pic.key = BubbleLayout::bytesKey(m.id);
            else
                pic.videoOff = true;
        } else if (social()) {
            if (m.thumb.isEmpty() || m.href.isEmpty())
                pic.videoOff = true;
            else
                pic.key = BubbleLayout::videoKey(m.href);
        } else {
            if (m.thumb.isEmpty())
                pic.videoOff = true;
            else
                pic.key = BubbleLayout::networkKey(m.thumb);
        }
        if (m.loading && progress) pic.progress = progress;
        L._pictures.push_back(pic);
        L._hits.push_back({BubbleHit::video, pic.rect, m.href});
        innerW = std::max(innerW, w);
        return h;
    }

    double fileCard(double x, double y, double maxW, double& innerW) {
        const double icon = sy(36);
        const QString asset = fileIcon(m.fileExtension);
        L._icons.push_back({QRectF(x + sx(8), y + sy(8), icon, icon),
                            asset.isEmpty() ? QStringLiteral("download") : asset});
        const double tx = x + sx(8) + icon + sx(8);
        const double tw = std::max(40.0, maxW - (tx - x) - sx(8));
        double ty = y + sy(6);
        double widest = 0;
        const QString base =
            social() ? m.fileBaseName.isEmpty() ? m.content : m.fileBaseName : m.fileBaseName;
        if (!base.isEmpty()) {
            const double w =
                std::min({tw, st.windowWidth / 2, textWidth(base, interFont(sy(15), 700))});
            addText(QRectF(tx, ty, w, sy(20)), base, Qt::black, sy(15), 700);
            widest = std::max(widest, w);
            ty += sy(20);
        }
        if (!m.size.isEmpty()) {
            addText(QRectF(tx, ty, tw, sy(18)), m.size,
                    user_interface::withOpacity(colors::black, 0.5), sy(13));
            ty += sy(18);
        }
        const double cw = std::min(tw, textWidth(s.clickToDownload, interFont(sy(14))));
        addText(QRectF(tx, ty, cw, sy(20)), s.clickToDownload,
                user_interface::withOpacity(colors::black, 0.5), sy(14));
        widest = std::max(widest, cw);
        ty += sy(20);
        const double h = std::max(ty - y + sy(6), icon + sy(16));
        const QRectF card(x, y, (tx - x) + widest + sx(8), h);
        L._hits.push_back({BubbleHit::file, card, m.href});
        innerW = std::max(innerW, card.width());
        return h;
    }

    std::shared_ptr<QTextDocument> makeDoc(const QString& rich, double size, double maxW,
                                           QColor colour = Qt::black) {
        auto doc = std::make_shared<BubbleDocument>(resources, maxW);
        doc->setDocumentMargin(0);
        doc->setUndoRedoEnabled(false);
        QFont f = interFont(size);
        doc->setDefaultFont(f);
        doc->setDefaultStyleSheet(QStringLiteral("body{color:%1} a{color:%2}")
                                      .arg(colour.name(), user_interface::cssColor(kLink)));
        doc->setHtml(rich);
        // the layout is kept for many paints: keep the shaped glyphs of each block instead
        // of shaping the text again on every paint, and from the first layout on (the
        // document is laid out again at its ideal width, then painted: shaped once)
        for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
            if (b.layout()) b.layout()->setCacheEnabled(true);
        doc->setTextWidth(maxW);
        const double ideal = std::ceil(doc->idealWidth());
        if (ideal < maxW) doc->setTextWidth(std::max(1.0, ideal));
        return doc;
    }

    double textBody(double x, double y, double maxW, double& innerW) {
        const double thirdW = std::min(maxW, st.windowWidth / 3);
        if (m.content.trimmed().isEmpty()) {
            const double w = std::min(maxW, textWidth(s.noData, interFont(sy(12))));
            addText(QRectF(x, y, w, sy(18)), s.noData,
                    user_interface::withOpacity(colors::black, 0.6), sy(12));
            innerW = std::max(innerW, w);
            return sy(18);
        }
        QString rich;
        double collapseAt = -1;
        double size = sy(17);
        bool markdown = false, systemHtml = false;
        QString source = m.content;
        if (!social()) {
            const QString simple = BubbleText::simplifyInternalText(m.content);
            if (m.isSystemSender()) {
                if (BubbleText::looksLikeMarkdown(simple)) {
                    markdown = true;
                    source = simple;
                } else {
                    systemHtml = true;
                    collapseAt = sy(20);
                    size = sy(14);
                }
            } else {
                collapseAt = m.senderName == u"System"_s ? sy(20) : sy(225);
                source = simple;
            }
        } else if (core::StringExtension::isHtml(m.content)) {
            collapseAt = 230;
            size = sy(15);
        } else {
            size = sy(15);
        }
        const bool collapsedLayout = !expanded && collapseAt > 0;
        const QString shown = collapsedLayout ? source.left(kCollapsedLayoutChars) : source;
        if (markdown) return markdownCard(x, y, maxW, innerW, shown);
        if (!social() && !systemHtml)
            rich = BubbleText::linkifiedRichText(shown);
        else if (social() && collapseAt < 0)
            rich = shown.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br/>"));
        else
            rich = BubbleText::sanitizedRichText(shown);

        if (systemHtml && !expanded) {
            // collapsed system text: the time and the first line of the text on one row
            const QString plain =
                BubbleText::htmlToPlainText(BubbleText::sanitizedRichText(shown)).simplified();
            auto doc = makeDoc(rich, size, thirdW, user_interface::withOpacity(colors::black, 0.6));
            if (doc->size().height() <= collapseAt) {
                L._docs.push_back({QRectF(x, y, doc->textWidth(), doc->size().height()), doc});
                innerW = std::max(innerW, doc->textWidth());
                return doc->size().height();
            }
            L._overflowing = true;
            const QString line = m.createdAtFormat + QLatin1Char(' ') + plain;
            addText(QRectF(x, y, thirdW, sy(20)), line,
                    user_interface::withOpacity(colors::black, 0.6), size, 400,
                    Qt::AlignLeft | Qt::AlignVCenter);
            L._hits.push_back({BubbleHit::expand, QRectF(x, y, thirdW, sy(20)), {}});
            innerW = std::max(innerW, thirdW);
            return sy(20);
        }

        auto doc = makeDoc(
            rich, size, thirdW,
            systemHtml ? user_interface::withOpacity(colors::black, 0.6) : QColor(Qt::black));
        const double dh = doc->size().height();
        const double dw = doc->textWidth();
        const bool overflow = collapseAt > 0 && (dh > collapseAt || shown.size() < source.size());
        L._overflowing = overflow;
        double h = (overflow && !expanded) ? collapseAt : dh;
        L._docs.push_back({QRectF(x, y, dw, h), doc, !(overflow && !expanded)});
        innerW = std::max(innerW, dw);
        if (overflow) {
            const QString label = expanded ? s.reduce : s.seeMore;
            const QFont lf = interFont(sy(14), 400, social());
            const double lw = textWidth(label, lf);
            innerW = std::max(innerW, lw);
            QRectF r(x + std::max(dw, lw) - lw, y + h + sy(4), lw, sy(20));
            addText(r, label, user_interface::withOpacity(colors::black, 0.6), sy(14), 400,
                    Qt::AlignRight | Qt::AlignVCenter, social() || systemHtml);
            L._hits.push_back({BubbleHit::expand, QRectF(x, y, std::max(dw, lw), h + sy(24)), {}});
            h += sy(24);
        }
        return h;
    }

    double markdownCard(double x, double y, double maxW, double& innerW, const QString& text) {
        const double cardW = std::min(maxW, 0.6 * st.windowWidth);
        const double header = sy(30);
        BubbleLayout::Box card;
        card.rect = QRectF(x, y, cardW, 0);
        card.fill = user_interface::withOpacity(user_interface::colors::brand, 0.6);
        std::fill(std::begin(card.corners), std::end(card.corners), sy(8));
        // header: time, language chip, copy button, right-aligned
        double hx = x + cardW - sx(8);
        const double copy = sy(20);
        hx -= copy;
        QRectF copyRect(hx, y + (header - copy) / 2, copy, copy);
        L._icons.push_back({copyRect, QStringLiteral("copy")});
        L._hits.push_back({BubbleHit::copyMarkdown, copyRect, {}});
        if (auto lang = BubbleText::extractFirstCodeLang(text)) {
            const double w = textWidth(*lang, interFont(sy(13), 300)) + sx(12);
            hx -= w + sx(6);
            QRectF chip(hx, y + sy(5), w, header - sy(10));
            BubbleLayout::Box c;
            c.rect = chip;
            c.fill = QColor::fromRgba(colors::grey200);
            std::fill(std::begin(c.corners), std::end(c.corners), sy(6));
            L._overBoxes.push_back(c);
            L._texts.push_back({chip, *lang, Qt::black, sy(13), 300, false, Qt::AlignCenter});
        }
        const double tw = textWidth(m.createdAtFormat, interFont(sy(13), 300));
        hx -= tw + sx(6);
        addText(QRectF(hx, y, tw, header), m.createdAtFormat, Qt::black, sy(13), 300);
        // body: white area holding the whole text
        auto doc = makeDoc(BubbleText::markdownToRichText(text), sy(14), cardW - 2 * sx(8));
        doc->setTextWidth(cardW - 2 * sx(8));
        const double dh = doc->size().height();
        BubbleLayout::Box body;
        body.rect = QRectF(x, y + header, cardW, dh + 2 * sy(8));
        body.fill = Qt::white;
        body.corners[2] = body.corners[3] = sy(8);
        L._overBoxes.push_back(body);
        L._docs.push_back({QRectF(x + sx(8), y + header + sy(8), cardW - 2 * sx(8), dh), doc});
        card.rect.setHeight(header + body.rect.height());
        L._boxes.push_back(card);
        innerW = std::max(innerW, cardW);
        return card.rect.height();
    }

    const BubbleResources* resources = nullptr;
};

std::shared_ptr<const BubbleLayout> BubbleLayout::build(
    const BubbleMessage& m, const BubbleGrouping& g, const BubbleStyle& style, double width,
    bool expanded, std::optional<double> uploadProgress, const BubbleResources* resources) {
    auto layout = std::make_shared<BubbleLayout>();
    BubbleLayoutBuilder b{m, g, style, width, expanded, uploadProgress, *layout};
    b.resources = resources;
    layout->_width = width;
    layout->_height = std::ceil(b.build());
    return layout;
}

double BubbleLayout::estimateHeight(qint64 kind, const QString& content, const BubbleStyle& st,
                                    double width) {
    auto sy = [&](double v) { return st.scale.sy ? st.scale.sy(v) : v; };
    auto sx = [&](double v) { return st.scale.sx ? st.scale.sx(v) : v; };
    const double h = sy(10) + sy(16);
    const double w = std::min(width, st.windowWidth / 3);
    switch (kind) {
        case 2:
        case -2:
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
    const qsizetype n = std::min<qsizetype>(content.size(), 3000);
    qsizetype breaks = 0;
    const QChar* data = content.constData();
    for (qsizetype i = 0; i < n; ++i) breaks += data[i] == QLatin1Char('\n');
    const double perLine = std::max(8.0, (w - sx(20)) / (sy(17) * 0.5));
    const double lines = std::max(1.0, std::ceil(double(n) / perLine)) + double(breaks);
    return h + std::min(lines * sy(17) * 1.3, sy(250)) + sy(40);
}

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
    std::stable_sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) {
        return a.y < b.y - 0.5 || (std::abs(a.y - b.y) <= 0.5 && a.x < b.x);
    });
    QStringList out;
    for (const auto& r : runs) out << r.text;
    return out;
}

namespace {

QPainterPath roundedPath(const QRectF& r, const double c[4]) {
    QPainterPath path;
    const double tl = std::min({c[0], r.width() / 2, r.height() / 2});
    const double tr = std::min({c[1], r.width() / 2, r.height() / 2});
    const double br = std::min({c[2], r.width() / 2, r.height() / 2});
    const double bl = std::min({c[3], r.width() / 2, r.height() / 2});
    path.moveTo(r.left() + tl, r.top());
    path.lineTo(r.right() - tr, r.top());
    if (tr > 0) path.arcTo(QRectF(r.right() - 2 * tr, r.top(), 2 * tr, 2 * tr), 90, -90);
    path.lineTo(r.right(), r.bottom() - br);
    if (br > 0) path.arcTo(QRectF(r.right() - 2 * br, r.bottom() - 2 * br, 2 * br, 2 * br), 0, -90);
    path.lineTo(r.left() + bl, r.bottom());
    if (bl > 0) path.arcTo(QRectF(r.left(), r.bottom() - 2 * bl, 2 * bl, 2 * bl), 270, -90);
    path.lineTo(r.left(), r.top() + tl);
    if (tl > 0) path.arcTo(QRectF(r.left(), r.top(), 2 * tl, 2 * tl), 180, -90);
    path.closeSubpath();
    return path;
}

void paintBox(QPainter& p, const BubbleLayout::Box& b) {
    const QPainterPath path = roundedPath(b.rect, b.corners);
    if (b.shadow)
        user_interface::paintCachedShadow(p, b.rect, b.corners[0],
                                          QColor::fromRgba(colors::black20), 3, 0, {0, 1},
                                          b.fill.alpha() == 255);
    p.fillPath(path, b.fill);
}

void paintBorder(QPainter& p, const BubbleLayout::Box& b) {
    if (!b.border.isValid() || b.borderWidth <= 0) return;
    const double half = b.borderWidth / 2;
    p.setPen(QPen(b.border, b.borderWidth));
    p.setBrush(Qt::NoBrush);
    p.drawPath(roundedPath(b.rect.adjusted(half, half, -half, -half), b.corners));
}

void paintPlay(QPainter& p, const QRectF& r, double size) {
    const QPointF c = r.center();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgba(colors::white204));
    p.drawEllipse(c, size / 2, size / 2);
    QPolygonF tri;
    tri << QPointF(c.x() - size * 0.15, c.y() - size * 0.22)
        << QPointF(c.x() - size * 0.15, c.y() + size * 0.22) << QPointF(c.x() + size * 0.25, c.y());
    p.setBrush(QColor::fromRgba(colors::black160));
    p.drawPolygon(tri);
}

void paintProgress(QPainter& p, const QRectF& r, double value) {
    p.fillRect(r, QColor::fromRgba(colors::black128));
    const double d = std::min(r.width(), r.height()) * 0.4;
    QRectF ring(r.center().x() - d / 2, r.center().y() - d / 2, d, d);
    p.setPen(QPen(QColor::fromRgba(colors::white80), 4));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(ring);
    const double frac = std::clamp(value / 100.0, 0.0, 1.0);
    p.setPen(QPen(QColor::fromRgba(user_interface::colors::brand), 4, Qt::SolidLine, Qt::RoundCap));
    p.drawArc(ring, 90 * 16, -int(frac * 360 * 16));
    p.setPen(Qt::white);
    p.setFont(interFont(d * 0.28, 600));
    p.drawText(ring, Qt::AlignCenter, QString::number(std::lround(value)) + QLatin1Char('%'));
}

void paintBroken(QPainter& p, const QRectF& r, const QString& text, double size) {
    p.fillRect(r, QColor::fromRgba(colors::grey100));
    p.setPen(QColor(Qt::red));
    p.setFont(interFont(size));
    p.drawText(r.adjusted(4, 4, -4, -4), Qt::AlignCenter | Qt::TextWordWrap,
               user_interface::symbols::warning() + QLatin1Char('\n') + text);
}

}  // namespace

void BubbleLayout::paint(QPainter& p, const QPointF& origin, const BubbleResources& res,
                         bool hovered, const TextSelection* selection) const {
    p.save();
    p.translate(origin);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const auto& b : _boxes) paintBox(p, b);
    if (_hasBubble && _bubble.fill.alpha() > 0) paintBox(p, _bubble);
    if (_avatar) {
        const QRectF a = *_avatar;
        QPainterPath circle;
        circle.addEllipse(a);
        BubblePicture pic;
        if (!_avatarUrl.isEmpty() && res.picture) pic = res.picture(networkKey(_avatarUrl));
        if (pic.status == BubblePicture::Status::ready) {
            p.save();
            p.setClipPath(circle);
            user_interface::paintCovering(p, a, pic.image);
            p.restore();
        } else {
            p.fillPath(circle, QColor::fromRgba(user_interface::colors::brand));
            p.setPen(Qt::white);
            p.setFont(interFont(a.height() * 0.4, 600));
            p.drawText(a, Qt::AlignCenter, _avatarInitial);
        }
    }
    const auto& strings =
        user_interface::ChattingStrings::forLanguage(user_interface::languageOf(nullptr));
    for (const auto& pic : _pictures) {
        QPainterPath clip;
        clip.addRoundedRect(pic.rect, pic.radius, pic.radius);
        p.save();
        p.setClipPath(clip);
        BubblePicture got;
        if (!pic.key.isEmpty() && res.picture) got = res.picture(pic.key);
        if (pic.videoOff) {
            p.fillRect(pic.rect, QColor::fromRgba(colors::black51));
            p.setPen(QColor::fromRgba(colors::black102));
            p.setFont(interFont(pic.rect.height() * 0.2));
            p.drawText(pic.rect, Qt::AlignCenter, user_interface::symbols::noEntry());
        } else if (got.status == BubblePicture::Status::ready) {
            const qreal dpr = p.device()->devicePixelRatioF();
            const QSize px = (pic.rect.size() * dpr).toSize();
            QPixmap scaled = res.covering ? res.covering(pic.key, px) : QPixmap();
            if (!scaled.isNull())
                p.drawPixmap(pic.rect, scaled, QRectF(QPointF(0, 0), QSizeF(scaled.size())));
            else
                user_interface::paintCovering(p, pic.rect, got.image);
        } else if (got.status == BubblePicture::Status::failed) {
            paintBroken(p, pic.rect, strings.cannotLoadTheImage,
                        std::min(14.0, pic.rect.height() / 4));
        } else {
            p.fillRect(pic.rect, QColor::fromRgba(colors::grey200));
        }
        if (pic.progress)
            paintProgress(p, pic.rect, *pic.progress);
        else if (pic.play && !pic.videoOff)
            paintPlay(p, pic.rect, std::min(50.0, pic.rect.height() * 0.4));
        p.restore();
    }
    for (const auto& ic : _icons) {
        if (ic.asset == u"download"_s || ic.asset == u"copy"_s) {
            p.setPen(QPen(QColor::fromRgba(colors::black110), 2));
            p.setBrush(Qt::NoBrush);
            const QRectF r = ic.rect.adjusted(ic.rect.width() * 0.2, ic.rect.height() * 0.15,
                                              -ic.rect.width() * 0.2, -ic.rect.height() * 0.15);
            if (ic.asset == u"copy"_s) {
                p.drawRoundedRect(r.adjusted(r.width() * 0.25, 0, 0, -r.height() * 0.25), 2, 2);
                p.drawRoundedRect(r.adjusted(0, r.height() * 0.25, -r.width() * 0.25, 0), 2, 2);
            } else {
                p.drawLine(QPointF(r.center().x(), r.top()),
                           QPointF(r.center().x(), r.bottom() - 4));
                p.drawLine(QPointF(r.center().x() - 5, r.bottom() - 9),
                           QPointF(r.center().x(), r.bottom() - 4));
                p.drawLine(QPointF(r.center().x() + 5, r.bottom() - 9),
                           QPointF(r.center().x(), r.bottom() - 4));
                p.drawLine(r.bottomLeft(), r.bottomRight());
            }
        } else {
            p.drawPixmap(ic.rect.topLeft(),
                         user_interface::assetPixmap(ic.asset, ic.rect.size(), QColor(),
                                                     p.device()->devicePixelRatioF()));
        }
    }
    for (const auto& b : _overBoxes) paintBox(p, b);
    for (size_t i = 0; i < _docs.size(); ++i) {
        const Doc& d = _docs[i];
        p.save();
        p.translate(d.rect.topLeft());
        QAbstractTextDocumentLayout::PaintContext ctx;
        ctx.clip = QRectF(0, 0, d.rect.width() + 1, d.rect.height());
        if (selection && selection->doc == int(i) && !selection->empty()) {
            QAbstractTextDocumentLayout::Selection chosen;
            chosen.cursor = QTextCursor(d.document.get());
            chosen.cursor.setPosition(selection->anchor);
            chosen.cursor.setPosition(selection->position, QTextCursor::KeepAnchor);
            chosen.format.setBackground(QColor::fromRgba(colors::jumpedToBlue));
            ctx.selections.append(chosen);
        }
        p.setClipRect(ctx.clip);
        d.document->documentLayout()->draw(&p, ctx);
        p.restore();
    }
    for (const auto& t : _texts) {
        QFont f = interFont(t.size, t.weight, t.italic);
        p.setFont(f);
        p.setPen(t.color);
        QString text = t.text;
        if (!(t.flags & Qt::TextWordWrap))
            text = QFontMetricsF(f).elidedText(text, Qt::ElideRight, t.rect.width() + 0.5);
        p.drawText(t.rect, t.flags, text);
    }
    if (_reactionRect) {
        QString shown;
        for (const auto& code : _reactions.topCodes) shown += replaceEmoteCodes(code, res.emotes);
        const QRectF r = *_reactionRect;
        p.setFont(interFont(r.height() * 0.6));
        p.setPen(Qt::black);
        const QFontMetricsF fm(p.font());
        const QString count = QString::number(_reactions.total);
        const double tw = fm.horizontalAdvance(shown) + 4 + fm.horizontalAdvance(count);
        double x = r.center().x() - tw / 2;
        p.drawText(QRectF(x, r.top(), fm.horizontalAdvance(shown) + 1, r.height()),
                   Qt::AlignVCenter, shown);
        x += fm.horizontalAdvance(shown) + 4;
        p.setPen(QColor::fromRgba(colors::black153));
        p.drawText(QRectF(x, r.top(), fm.horizontalAdvance(count) + 1, r.height()),
                   Qt::AlignVCenter, count);
    }
    if (hovered && _reactionButton) {
        const QRectF r = *_reactionButton;
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawEllipse(r);
        p.drawPixmap(r.adjusted(3, 3, -3, -3).topLeft(),
                     user_interface::assetPixmap(u"assets/icons/like_border.png"_s,
                                                 r.adjusted(3, 3, -3, -3).size(), QColor(),
                                                 p.device()->devicePixelRatioF()));
    }
    if (_hasBubble) paintBorder(p, _bubble);
    p.restore();
}

BubbleLayout::TextPosition BubbleLayout::textPositionAt(const QPointF& local) const {
    for (size_t i = 0; i < _docs.size(); ++i) {
        const Doc& d = _docs[i];
        if (!d.selectable || !d.rect.contains(local)) continue;
        return {int(i), positionIn(int(i), local)};
    }
    return {};
}

int BubbleLayout::positionIn(int doc, const QPointF& local) const {
    if (doc < 0 || doc >= int(_docs.size())) return 0;
    const Doc& d = _docs[size_t(doc)];
    // a drag past the body's edges keeps to its first or last line
    QPointF at = local - d.rect.topLeft();
    at.setY(std::clamp(at.y(), 0.0, std::max(0.0, d.rect.height() - 1)));
    if (local.y() < d.rect.top()) return 0;
    if (local.y() > d.rect.bottom()) return d.document->characterCount() - 1;
    const int hit = d.document->documentLayout()->hitTest(at, Qt::FuzzyHit);
    return std::max(0, hit);
}

QString BubbleLayout::selectedText(const TextSelection& selection) const {
    if (selection.empty() || selection.doc >= int(_docs.size())) return {};
    QTextCursor cursor(_docs[size_t(selection.doc)].document.get());
    cursor.setPosition(selection.anchor);
    cursor.setPosition(selection.position, QTextCursor::KeepAnchor);
    // paragraph and line separators as the plain text's line breaks
    return cursor.selectedText()
        .replace(QChar::ParagraphSeparator, QLatin1Char('\n'))
        .replace(QChar::LineSeparator, QLatin1Char('\n'))
        .replace(QChar::Nbsp, QLatin1Char(' '));
}

BubbleLayout::TextSelection BubbleLayout::wordAt(int doc, int position) const {
    if (doc < 0 || doc >= int(_docs.size())) return {};
    QTextCursor cursor(_docs[size_t(doc)].document.get());
    cursor.setPosition(position);
    cursor.select(QTextCursor::WordUnderCursor);
    return {doc, cursor.anchor(), cursor.position()};
}

BubbleHitRegion BubbleLayout::hitTest(const QPointF& local, bool hovered) const {
    if (hovered && _reactionButton && _reactionButton->contains(local))
        return {BubbleHit::reactionButton, *_reactionButton, {}};
    // links and mentions inside the rich body first
    for (const auto& d : _docs) {
        if (!d.rect.contains(local)) continue;
        const QString anchor = d.document->documentLayout()->anchorAt(local - d.rect.topLeft());
        if (!anchor.isEmpty()) {
            if (anchor.startsWith(u"mention:"_s))
                return {BubbleHit::mention, d.rect, anchor.mid(8)};
            return {BubbleHit::link, d.rect, anchor};
        }
    }
    // the innermost region wins: later regions are nested in earlier ones, except the
    // bubble, which is added last and taken only when nothing inside took the point
    const BubbleHitRegion* bubble = nullptr;
    for (const auto& h : _hits) {
        if (!h.rect.contains(local)) continue;
        if (h.kind == BubbleHit::bubble) {
            bubble = &h;
            continue;
        }
        return h;
    }
    if (bubble) return *bubble;
    return {};
}

}  // namespace chatting
