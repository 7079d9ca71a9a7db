#pragma once

#include <QColor>
#include <QDateTime>
#include <QImage>
#include <QPixmap>
#include <QRectF>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "chatting/presentation/widgets/items/bubble_message.h"
#include "chatting/presentation/widgets/popup/reaction_summary.h"
#include "user_interface/utils/relative_builder.h"

class QPainter;
class QTextDocument;

namespace chatting {

// What a bubble's pictures look like right now: a picture, still loading, or failed.
struct BubblePicture {
    enum class Status { loading, ready, failed };
    Status status = Status::loading;
    QImage image;
};

// Where a bubble finds its pictures (network images, local files, video stills) and its
// reaction set; the message view provides one.
struct BubbleResources {
    std::function<BubblePicture(const QString& key)> picture;  // keys: see BubbleLayout::*Key
    // The ready picture of a key scaled to cover `size` device pixels (kept, so a
    // repaint never scales again); a null pixmap while there is none.
    std::function<QPixmap(const QString& key, QSize size)> covering;
    std::vector<std::pair<QString, QString>> emotes;  // reaction code -> shown text
};

// Everything a bubble needs from around it to lay itself out.
struct BubbleStyle {
    user_interface::Scale scale = user_interface::Scale::current();
    double windowWidth = 1024;
    bool vietnamese = true;
    QDateTime now = QDateTime::currentDateTime();
};

// The interactive parts of a painted bubble.
enum class BubbleHit {
    none,
    link,
    mention,
    image,
    video,
    file,
    quote,
    resend,
    reactionButton,
    reactionSummary,
    expand,
    copyMarkdown,
    avatar,
    notice,
    bubble,
};

struct BubbleHitRegion {
    BubbleHit kind = BubbleHit::none;
    QRectF rect;
    QString target;  // the address of a link, the word of a mention
};

// One message laid out once for a width and its content: every rectangle, text and colour
// the painter draws, and the regions that take a tap. Built by `build`, painted by `paint`,
// asked by `hitTest`; it never changes afterwards.
class BubbleLayout {
  public:
    struct Text {
        QRectF rect;
        QString text;
        QColor color;
        double size = 14;
        int weight = 400;
        bool italic = false;
        int flags = 0;  // Qt::AlignmentFlag | Qt::TextFlag
    };
    struct Box {
        QRectF rect;
        QColor fill;
        QColor border;  // invalid: none
        double borderWidth = 0;
        double corners[4] = {0, 0, 0, 0};  // TL, TR, BR, BL
        bool shadow = false;
    };
    struct Picture {
        QRectF rect;
        QString key;
        double radius = 0;
        bool play = false;               // a play mark over it
        bool cover = true;               // cover the box (else fit)
        std::optional<double> progress;  // upload progress 0..100
        bool videoOff = false;
    };
    struct Icon {
        QRectF rect;
        QString asset;
    };
    struct Doc {
        QRectF rect;  // the visible part
        std::shared_ptr<QTextDocument> document;
        bool selectable = true;  // a collapsed body that overflows is not
    };
    // A stretch of text chosen with the mouse in one of the rich bodies.
    struct TextSelection {
        int doc = -1;
        int anchor = 0;
        int position = 0;
        bool empty() const { return doc < 0 || anchor == position; }
    };
    struct TextPosition {
        int doc = -1;  // -1: no selectable body there
        int position = 0;
    };

    static std::shared_ptr<const BubbleLayout> build(const BubbleMessage& m,
                                                     const BubbleGrouping& g,
                                                     const BubbleStyle& style, double width,
                                                     bool expanded,
                                                     std::optional<double> uploadProgress = {},
                                                     const BubbleResources* resources = nullptr);

    // A cheap height for a message not measured yet (text length over the width).
    static double estimateHeight(qint64 kind, const QString& content, const BubbleStyle& style,
                                 double width);

    static QString networkKey(const QString& url) { return QStringLiteral("net:") + url; }
    static QString fileKey(const QString& path) { return QStringLiteral("file:") + path; }
    static QString videoKey(const QString& url) { return QStringLiteral("video:") + url; }
    static QString bytesKey(qint64 id) { return QStringLiteral("bytes:") + QString::number(id); }

    double height() const { return _height; }
    double width() const { return _width; }
    const QRectF& bubbleRect() const { return _bubble.rect; }
    const Box& bubbleBox() const { return _bubble; }
    bool overflowing() const { return _overflowing; }
    bool hasBubble() const { return _hasBubble; }
    // The picture keys this bubble shows (its view reloads it when one arrives).
    QStringList pictureKeys() const;

    // Every text it draws, top to bottom (tests read them), including the rich body.
    QStringList textRuns() const;
    const std::vector<BubbleHitRegion>& hitRegions() const { return _hits; }
    const ReactionSummary& reactions() const { return _reactions; }

    void paint(QPainter& p, const QPointF& origin, const BubbleResources& res, bool hovered,
               const TextSelection* selection = nullptr) const;
    // The selectable body under `local` and the character position nearest to it.
    TextPosition textPositionAt(const QPointF& local) const;
    // The position of `local` in body `doc` (outside it: the nearest position).
    int positionIn(int doc, const QPointF& local) const;
    QString selectedText(const TextSelection& selection) const;
    // The word around `position` in body `doc`.
    TextSelection wordAt(int doc, int position) const;
    BubbleHitRegion hitTest(const QPointF& local, bool hovered) const;

  private:
    double _width = 0;
    double _height = 0;
    bool _hasBubble = false;
    bool _overflowing = false;
    Box _bubble;
    std::vector<Box> _boxes;      // chips, pills, quote bars, cards (under the bubble)
    std::vector<Box> _overBoxes;  // drawn over the content (borders, veils)
    std::vector<Text> _texts;
    std::vector<Picture> _pictures;
    std::vector<Icon> _icons;
    std::vector<Doc> _docs;
    std::vector<BubbleHitRegion> _hits;
    std::optional<QRectF> _avatar;
    QString _avatarUrl, _avatarInitial;
    std::optional<QRectF> _reactionButton;
    std::optional<QRectF> _reactionRect;
    ReactionSummary _reactions;
    friend struct BubbleLayoutBuilder;
};

}  // namespace chatting
