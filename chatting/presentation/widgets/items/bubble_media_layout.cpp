/*
 * Lays out the media content of a bubble by appending pictures, icons, texts and tap regions to
 * the shared layout. `content` picks one routine from the message's type and address, with the
 * text body as the fallback. Each media routine places its parts from the given top left corner,
 * returns the height it used and raises `innerW` to its own width without ever lowering it.
 * Nothing is painted here: pictures are recorded by key, and those keys must match the prefixes
 * the picture provider understands.
 */
#include <algorithm>

#include "chatting/presentation/widgets/items/bubble_layout_builder.h"
#include "user_interface/style/style.h"
#include "user_interface/utils/color.h"
#include "user_interface/utils/fonts.h"

using namespace Qt::StringLiterals;

namespace chatting {

namespace {

using user_interface::interFont;

namespace colors = user_interface::colors;

// The names are matched as whole words regardless of case: "PDF" gives pdf.png, while "docx" is
// not in the list and gives an empty string, which the file card replaces with its download icon.
QString fileIcon(const QString& extension) {
    static const QStringList known = {u"word"_s, u"excel"_s, u"apk"_s,        u"zip"_s,
                                      u"pdf"_s,  u"ipa"_s,   u"powerpoint"_s, u"mp4"_s};
    const QString e = extension.toLower();
    if (known.contains(e))
        return QStringLiteral("assets/icons_message/") + e + QStringLiteral(".png");
    return {};
}

}  // namespace

// Lays the content out at (x, y) inside the bubble; returns its height.
double BubbleLayoutBuilder::content(double x, double y, double maxW, double& innerW) {
    const qint64 t = m.type;
    const double W = st.windowWidth;
    // The order matters: type 2 with an address that doesn't start with "http" passes this test
    // and is still tried as a network picture further down, but only for social messages.
    // Otherwise it ends up as text.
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

double BubbleLayoutBuilder::image(double x, double y, double maxW, double& innerW,
                                  const QString& key, bool network) {
    const double w = std::min(maxW, st.windowWidth / 3);
    // Until the picture is ready the box is 16:9, so its height can change when the layout is
    // built again. At a width of 300, the placeholder is 168.75 high and an 800 x 400 picture
    // gives 150.
    double ratio = 16.0 / 9.0;
    // the picture's own proportions once it is known (kept by the message view)
    if (resources && resources->picture) {
        // With the message view's provider, this call also starts loading a picture that is not in
        // memory yet.
        const BubblePicture pic = resources->picture(key);
        if (pic.status == BubblePicture::Status::ready && !pic.image.isNull() &&
            pic.image.height() > 0)
            ratio = double(pic.image.width()) / pic.image.height();
    }
    // The clamp keeps very wide pictures tall enough to tap and very tall ones from filling the
    // list; the box then no longer has the picture's proportions.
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

double BubbleLayoutBuilder::video(double x, double y, double maxW, double& innerW) {
    // The last bound limits the height to sy(500) through the width. At scale 1 with maxW 400, the
    // width is 300 and the height 168.75.
    const double w = std::min({maxW, sx(300), sy(500) * 16 / 9});
    const double h = w * 9 / 16;
    BubbleLayout::Picture pic;
    pic.rect = QRectF(x, y, w, h);
    pic.radius = sy(8);
    pic.play = true;
    // The still comes from one of three places: thumbnail bytes stored under the message id, a
    // frame taken from the video's own address for social messages, or a thumbnail address. When
    // the needed data is absent, the key stays empty and videoOff is set; the box keeps its size
    // and its tap region.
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

double BubbleLayoutBuilder::fileCard(double x, double y, double maxW, double& innerW) {
    const double icon = sy(36);
    const QString asset = fileIcon(m.fileExtension);
    L._icons.push_back({QRectF(x + sx(8), y + sy(8), icon, icon),
                        asset.isEmpty() ? QStringLiteral("download") : asset});
    const double tx = x + sx(8) + icon + sx(8);
    // The text column gets what remains beside the icon: at scale 1 with maxW 300, the text starts
    // 52 from the left and 240 is left. It never falls below 40, even in a narrower bubble.
    const double tw = std::max(40.0, maxW - (tx - x) - sx(8));
    double ty = y + sy(6);
    double widest = 0;
    // Social messages without a file name show their content instead. If the result is empty, the
    // row is skipped and the rows below move up.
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
        addText(QRectF(tx, ty, tw, sy(18)), m.size, user_interface::withOpacity(colors::black, 0.5),
                sy(13));
        ty += sy(18);
    }
    const double cw = std::min(tw, textWidth(s.clickToDownload, interFont(sy(14))));
    addText(QRectF(tx, ty, cw, sy(20)), s.clickToDownload,
            user_interface::withOpacity(colors::black, 0.5), sy(14));
    widest = std::max(widest, cw);
    ty += sy(20);
    // The icon with its margins sets the minimum height. At scale 1, all three rows need 70, while
    // the download row alone needs 32 and the card takes 52.
    const double h = std::max(ty - y + sy(6), icon + sy(16));
    const QRectF card(x, y, (tx - x) + widest + sx(8), h);
    L._hits.push_back({BubbleHit::file, card, m.href});
    innerW = std::max(innerW, card.width());
    return h;
}

}  // namespace chatting
