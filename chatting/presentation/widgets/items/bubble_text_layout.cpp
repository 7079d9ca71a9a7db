/*
 * Lays out the text body of a message bubble and adds the resulting documents, texts, boxes and
 * hit areas to the layout being built. textBody picks the text source, font size and collapse
 * height from the sender and the content, turns the text into rich text and has makeDoc build a
 * document from it; Markdown from a system sender goes to markdownCard instead. Both return the
 * height they used and only ever widen innerW. When a document needs an image, BubbleDocument
 * answers from the picture source or with a placeholder.
 */
#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>
#include <cmath>

#include "chatting/presentation/widgets/items/bubble_layout_builder.h"
#include "chatting/presentation/widgets/items/bubble_text.h"
#include "core/utils/string_extension.h"
#include "user_interface/style/style.h"
#include "user_interface/utils/color.h"
#include "user_interface/utils/fonts.h"

using namespace Qt::StringLiterals;

namespace chatting {

namespace {

using user_interface::interFont;

namespace colors = user_interface::colors;
constexpr QRgb kLink = colors::bubbleLinkBlue;
// A collapsed bubble shows just the top of its text, so laying out this many characters keeps a
// very long message cheap.
constexpr qsizetype kCollapsedLayoutChars = 3000;

}  // namespace

// Qt calls this when the document needs a resource. The address of an image is noted in urls
// whether or not its picture is ready; any other resource type gets an empty QVariant.
QVariant BubbleDocument::loadResource(int type, const QUrl& name) {
    if (type != QTextDocument::ImageResource) return {};
    const QString url = name.toString();
    urls << url;
    if (_res && _res->picture) {
        BubblePicture pic = _res->picture(BubbleLayout::networkKey(url));
        if (pic.status == BubblePicture::Status::ready && !pic.image.isNull()) {
            // Pictures are shrunk to the limit but not enlarged: with a limit of 300, an 800 wide
            // image becomes 300 and a 120 wide one stays 120.
            const double w = std::min<double>(_maxWidth, pic.image.width());
            return pic.image.scaledToWidth(int(std::max(1.0, w)), Qt::SmoothTransformation);
        }
    }
    QImage placeholder(int(std::min(160.0, _maxWidth)), 90, QImage::Format_ARGB32_Premultiplied);
    placeholder.fill(QColor::fromRgba(colors::grey200));
    return placeholder;
}

std::shared_ptr<QTextDocument> BubbleLayoutBuilder::makeDoc(const QString& rich, double size,
                                                            double maxW, QColor colour) {
    auto doc = std::make_shared<BubbleDocument>(resources, maxW);
    doc->setDocumentMargin(0);
    doc->setUndoRedoEnabled(false);
    QFont f = interFont(size);
    doc->setDefaultFont(f);
    // The style sheet must be set before setHtml, because Qt applies it only to HTML parsed
    // afterwards.
    doc->setDefaultStyleSheet(QStringLiteral("body{color:%1} a{color:%2}")
                                  .arg(colour.name(), user_interface::cssColor(kLink)));
    doc->setHtml(rich);
    // the layout is kept for many paints: keep the shaped glyphs of each block instead
    // of shaping the text again on every paint, and from the first layout on (the
    // document is laid out again at its ideal width, then painted: shaped once)
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        if (b.layout()) b.layout()->setCacheEnabled(true);
    doc->setTextWidth(maxW);
    // Narrows the document to its text, so a short message gets a narrow bubble: with maxW 400, an
    // ideal width of 123.2 gives 124. Rounding up leaves room for the fraction, which could
    // otherwise wrap the last word.
    const double ideal = std::ceil(doc->idealWidth());
    if (ideal < maxW) doc->setTextWidth(std::max(1.0, ideal));
    return doc;
}

double BubbleLayoutBuilder::textBody(double x, double y, double maxW, double& innerW) {
    const double thirdW = std::min(maxW, st.windowWidth / 3);
    if (m.content.trimmed().isEmpty()) {
        const double w = std::min(maxW, textWidth(s.noData, interFont(sy(12))));
        addText(QRectF(x, y, w, sy(18)), s.noData, user_interface::withOpacity(colors::black, 0.6),
                sy(12));
        innerW = std::max(innerW, w);
        return sy(18);
    }
    QString rich;
    // A negative value means the text never collapses; a positive one is the tallest body shown
    // before it is cut.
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
    // Markdown leaves collapseAt at -1, so shown is still the whole source here and the card is
    // never cut.
    if (markdown) return markdownCard(x, y, maxW, innerW, shown);
    // For social messages collapseAt also tells HTML from plain text, since only the HTML case
    // sets it. Giving plain social text a collapse height would send it through the sanitiser
    // instead of the escaping branch.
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
        // The document is built first to measure it: if it fits the collapse height it is used as
        // it is, otherwise it is dropped for the single row below. Both ways return, so the code
        // after this block meets system HTML only when it is expanded.
        if (doc->size().height() <= collapseAt) {
            L._docs.push_back({QRectF(x, y, doc->textWidth(), doc->size().height()), doc});
            innerW = std::max(innerW, doc->textWidth());
            return doc->size().height();
        }
        L._overflowing = true;
        const QString line = m.createdAtFormat + QLatin1Char(' ') + plain;
        addText(QRectF(x, y, thirdW, sy(20)), line, user_interface::withOpacity(colors::black, 0.6),
                size, 400, Qt::AlignLeft | Qt::AlignVCenter);
        L._hits.push_back({BubbleHit::expand, QRectF(x, y, thirdW, sy(20)), {}});
        innerW = std::max(innerW, thirdW);
        return sy(20);
    }

    auto doc =
        makeDoc(rich, size, thirdW,
                systemHtml ? user_interface::withOpacity(colors::black, 0.6) : QColor(Qt::black));
    const double dh = doc->size().height();
    const double dw = doc->textWidth();
    // A text cut to kCollapsedLayoutChars counts as overflowing even if the laid out part fits: of
    // 5000 characters only 3000 were measured. The flag stays true for an expanded tall text,
    // which is what keeps the reduce label there.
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
        // Right-aligns the label with the wider of text and label: with dw 200 and lw 60 it starts
        // at x + 140, with dw 40 it starts at x.
        QRectF r(x + std::max(dw, lw) - lw, y + h + sy(4), lw, sy(20));
        addText(r, label, user_interface::withOpacity(colors::black, 0.6), sy(14), 400,
                Qt::AlignRight | Qt::AlignVCenter, social() || systemHtml);
        // The whole text reacts as well as the label; the extra 24 is the gap of 4 plus the label
        // row of 20.
        L._hits.push_back({BubbleHit::expand, QRectF(x, y, std::max(dw, lw), h + sy(24)), {}});
        h += sy(24);
    }
    return h;
}

// Draws a header row over a white body. The header is filled from the right edge inwards, with hx
// as the left end of what is already placed, so the order of the blocks below is the order on
// screen from right to left.
double BubbleLayoutBuilder::markdownCard(double x, double y, double maxW, double& innerW,
                                         const QString& text) {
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
    // makeDoc may have narrowed the document to its ideal width; the card has a fixed width, so
    // the full one is set again before the height is read.
    doc->setTextWidth(cardW - 2 * sx(8));
    const double dh = doc->size().height();
    BubbleLayout::Box body;
    body.rect = QRectF(x, y + header, cardW, dh + 2 * sy(8));
    body.fill = Qt::white;
    body.corners[2] = body.corners[3] = sy(8);
    L._overBoxes.push_back(body);
    L._docs.push_back({QRectF(x + sx(8), y + header + sy(8), cardW - 2 * sx(8), dh), doc});
    // The card's height is known only once the body is measured, so its box is completed and added
    // last.
    card.rect.setHeight(header + body.rect.height());
    L._boxes.push_back(card);
    innerW = std::max(innerW, cardW);
    return card.rect.height();
}

}  // namespace chatting
