/*
 * Draws message rows as bubbles and tells the list how tall each one is. Layouts, heights,
 * estimates and kept pictures are all stored under one key made from the model's key for the row
 * and the width. sizeHint() never lays a row out: it answers with the last known height or a
 * guess. paint() goes through layoutFor(), which builds and measures on a cache miss, then copies
 * a kept picture or draws the layout directly. When the measured height differs from the one the
 * list gave, paint() queues heightsToCorrect(), after which sizeHint() has the real height to
 * give.
 */
#include "chatting/presentation/widgets/items/bubble_delegate.h"

#include <QPainter>
#include <algorithm>

#include "chatting/presentation/widgets/items/bubble_media.h"
#include "chatting/presentation/widgets/items/message_list_model.h"
#include "user_interface/style/style.h"
#include "user_interface/utils/paint.h"

namespace chatting {

namespace {
// The pictures of painted rows kept: a few screens of a wide window.
constexpr int kKeptPaintKiB = 24 * 1024;
// Rows taller than this are painted as they stand (an expanded long text).
constexpr int kKeptRowMaxHeight = 1600;
// What a row may paint above or below itself (shadows), in logical pixels.
constexpr int kKeptRowBleed = 4;
}  // namespace

BubbleDelegate::BubbleDelegate(MessageListModel* model, BubbleMedia* media, QObject* parent)
    : QStyledItemDelegate(parent),
      _model(model),
      _media(media),
      _layouts(600),
      _painted(kKeptPaintKiB) {}

// _key() takes in only the model's key and the width, not the style. Heights and estimates worked
// out with the old style would still be found, so they are cleared here along with what
// invalidate() drops.
void BubbleDelegate::setStyle(const BubbleStyle& style) {
    _style = style;
    invalidate();
    _heights.clear();
    _estimates.clear();
    _rowHeights.clear();
}

void BubbleDelegate::_remember(int row, quint64 key, int height) const {
    if (row < 0) return;
    // Grows to the model's whole row count at once, so a first pass over 1000 rows resizes once
    // and not for each row. New entries are {0, 0}, which sizeHint() takes as empty.
    if (size_t(row) >= _rowHeights.size())
        _rowHeights.resize(std::max<size_t>(size_t(row) + 1, size_t(_model->rowCount())));
    _rowHeights[size_t(row)] = {key, height};
}

void BubbleDelegate::invalidate() {
    _layouts.clear();
    _painted.clear();
}

// Forgets the row at every width, its measured heights included. Until it is laid out again,
// sizeHint() falls back to an estimate.
void BubbleDelegate::invalidateRow(int row) {
    if (row < 0 || row >= _model->rowCount()) return;
    // keys of every width of the row share its layout key
    const quint64 base = _model->layoutKey(row);
    if (size_t(row) < _rowHeights.size()) _rowHeights[size_t(row)] = {};
    // keys() returns a copied list, so entries can be removed during the loop. Shifting a key
    // right by 14 strips the width and leaves the 50 bits that belong to the row.
    const auto keys = _layouts.keys();
    for (quint64 k : keys)
        if ((k >> 14) == (base & ((quint64(1) << 50) - 1))) _layouts.remove(k);
    const auto painted = _painted.keys();
    for (quint64 k : painted)
        if ((k >> 14) == (base & ((quint64(1) << 50) - 1))) _painted.remove(k);
    for (auto it = _heights.begin(); it != _heights.end();) {
        if ((it.key() >> 14) == (base & ((quint64(1) << 50) - 1)))
            it = _heights.erase(it);
        else
            ++it;
    }
}

void BubbleDelegate::dropLayoutsShowing(const QSet<QString>& pictureKeys) {
    if (pictureKeys.isEmpty()) return;
    const auto keys = _layouts.keys();
    for (quint64 k : keys) {
        const auto* layout = _layouts.object(k);
        if (!layout || !*layout) continue;
        const QStringList shown = (*layout)->pictureKeys();
        if (std::any_of(shown.begin(), shown.end(),
                        [&](const QString& key) { return pictureKeys.contains(key); })) {
            // remove() deletes the entry that `layout` points to, so `layout` must not be used
            // after it. The kept picture under the same key was painted with the earlier state of
            // the image and goes too.
            _layouts.remove(k);
            _painted.remove(k);
        }
    }
}

// Puts the low 50 bits of the model's key above 14 bits of width, which gives a row one entry per
// whole pixel of width: 400.7 counts as 400. A negative width counts as 0, and widths from 16384
// wrap, so 16784 gives 400 again.
quint64 BubbleDelegate::_key(int row, double width) const {
    const quint64 base = _model->layoutKey(row) & ((quint64(1) << 50) - 1);
    return (base << 14) | (quint64(std::max(0.0, width)) & 0x3FFF);
}

std::shared_ptr<const BubbleLayout> BubbleDelegate::layoutFor(int row, double width) const {
    const quint64 key = _key(row, width);
    // The caller gets its own shared pointer, so the layout outlives an eviction from the cache
    // while it is in use.
    if (auto* hit = _layouts.object(key)) return *hit;
    BubbleResources res = _media ? _media->resources() : BubbleResources{};
    auto layout = BubbleLayout::build(_model->message(row), _model->grouping(row), _style, width,
                                      _model->expanded(row), _model->uploadProgress(row), &res);
    ++_builds;
    // The cache owns this pointer and counts each entry as 1 towards its limit of 600. The height
    // goes into _heights, which has no limit, so a row still counts as measured after its layout
    // was evicted.
    _layouts.insert(key, new std::shared_ptr<const BubbleLayout>(layout));
    _heights.insert(key, int(layout->height()));
    _remember(row, key, int(layout->height()));
    return layout;
}

QSize BubbleDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const double width =
        _rowWidth > 0 ? _rowWidth : (option.rect.width() > 0 ? option.rect.width() : 400);
    const int row = index.row();
    const quint64 key = _key(row, width);
    // An empty slot holds key 0, so a real key of 0 cannot be told from it and goes through the
    // hashes instead. Once the row's key changes, the old entry stops matching by itself.
    if (size_t(row) < _rowHeights.size() && _rowHeights[size_t(row)].first == key && key != 0)
        return QSize(int(width), _rowHeights[size_t(row)].second);
    auto it = _heights.constFind(key);
    if (it != _heights.constEnd()) {
        _remember(row, key, *it);
        return QSize(int(width), *it);
    }
    auto est = _estimates.constFind(key);
    if (est != _estimates.constEnd()) {
        _remember(row, key, *est);
        return QSize(int(width), *est);
    }
    const int estimate =
        int(BubbleLayout::estimateHeight(_model->kind(row), _model->content(row), _style, width));
    // Kept apart from _heights, because measured() and paint() take an entry there to mean that
    // the row was really laid out.
    _estimates.insert(key, estimate);
    _remember(row, key, estimate);
    return QSize(int(width), estimate);
}

void BubbleDelegate::setSwipe(int row, double offset, double progress) {
    _swipeRow = row;
    _swipeOffset = row >= 0 ? offset : 0;
    _swipeProgress = row >= 0 ? std::clamp(progress, 0.0, 1.0) : 0;
}

QRectF BubbleDelegate::swipeArrowRect(double rowWidth) const {
    if (_swipeRow < 0 || _swipeRow >= _model->rowCount() || _swipeProgress <= 0) return {};
    auto layout = layoutFor(_swipeRow, rowWidth);
    const QRectF bubble = layout->bubbleRect();
    if (bubble.isEmpty()) return {};
    const auto sy = [this](double v) { return _style.scale.sy ? _style.scale.sy(v) : v; };
    // At a scale of 1 and a progress of 0.5, d is 28 and margin is 6. For another person's row
    // whose leftmost region starts at 10, the arrow's left is 16; for an own row ending at 390 it
    // is 390 - 28 - 6 = 356.
    const double d = sy(28), margin = sy(12 * _swipeProgress);
    const bool own = _model->message(_swipeRow).isMe;
    // on the row's own side (beside the avatar too), moving toward the middle with the
    // swipe; the row slides off it
    double left = bubble.left(), right = bubble.right();
    for (const auto& h : layout->hitRegions()) {
        left = std::min(left, h.rect.left());
        right = std::max(right, h.rect.right());
    }
    const double x = own ? right - d - margin : left + margin;
    return QRectF(x, bubble.center().y() - d / 2, d, d);
}

void BubbleDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                           const QModelIndex& index) const {
    const double width = _rowWidth > 0 ? _rowWidth : option.rect.width();
    const quint64 key = _key(index.row(), width);
    // Asked before layoutFor(), which records the height and would make every row look measured.
    const bool measured = _heights.contains(key);
    auto layout = layoutFor(index.row(), width);
    BubbleResources res = _media ? _media->resources() : BubbleResources{};
    const bool hovered = option.state & QStyle::State_MouseOver;
    if (index.row() == _highlightedRow) {
        QColor blue = QColor::fromRgba(user_interface::colors::jumpedToBlue);
        blue.setAlphaF(0.3);
        painter->fillRect(option.rect, blue);
    }
    if (index.row() == _swipeRow && _swipeOffset != 0) {
        const QRectF arrow = swipeArrowRect(width).translated(option.rect.topLeft());
        if (!arrow.isEmpty()) {
            painter->save();
            painter->setRenderHint(QPainter::Antialiasing);
            painter->setOpacity(_swipeProgress);
            painter->setPen(Qt::NoPen);
            painter->setBrush(QColor::fromRgba(user_interface::colors::divider));
            painter->drawEllipse(arrow);
            const bool own = _model->message(index.row()).isMe;
            const QSizeF icon = arrow.size() * 0.6;
            const QPixmap pm = user_interface::assetPixmap(
                own ? QStringLiteral("assets/icons/solar_broken_line_icons/forward_right.png")
                    : QStringLiteral("assets/icons/solar_broken_line_icons/forward_left.png"),
                icon, QColor::fromRgba(user_interface::colors::grey700));
            if (!pm.isNull())
                painter->drawPixmap(
                    QRectF(arrow.center() - QPointF(icon.width(), icon.height()) / 2, icon), pm,
                    QRectF(pm.rect()));
            painter->restore();
        }
        layout->paint(*painter, option.rect.topLeft() + QPointF(_swipeOffset, 0), res, hovered);
    } else if (hovered || index.row() == _selectionRow || index.row() == _highlightedRow ||
               !measured || !_paintKept(painter, option, key, *layout, res)) {
        // _paintKept() refuses before it touches the painter, so nothing is drawn twice. A
        // highlighted row must come here, as the opaque kept picture would cover its blue ground.
        layout->paint(*painter, option.rect.topLeft(), res, hovered,
                      index.row() == _selectionRow ? &_selection : nullptr);
    }
    // A row measured for the first time, or laid out again with another height (a picture
    // arrived with its own proportions), takes its height.
    if ((!measured || _rowWidth > 0) && int(layout->height()) != option.rect.height() &&
        !_correctionQueued) {
        // The signal waits for the event loop, since changing heights during a paint would move
        // rows the view is still drawing. The flag folds all rows of one pass into one signal, and
        // with `this` as context Qt drops the call if the delegate is gone.
        _correctionQueued = true;
        QMetaObject::invokeMethod(
            const_cast<BubbleDelegate*>(this),
            [this] {
                _correctionQueued = false;
                Q_EMIT const_cast<BubbleDelegate*>(this)->heightsToCorrect();
            },
            Qt::QueuedConnection);
    }
}

bool BubbleDelegate::_paintKept(QPainter* painter, const QStyleOptionViewItem& option, quint64 key,
                                const BubbleLayout& layout, const BubbleResources& res) const {
    const QSize size = option.rect.size();
    const qreal dpr = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    // The picture is copied pixel for pixel, which needs a whole pixel ratio and a painter that is
    // only moved: at 1.5 the band of 4 would need 6 device pixels, but int(dpr) would give 4. A
    // row still at a wrong height is not kept either.
    if (size.isEmpty() || size.height() > kKeptRowMaxHeight ||
        int(layout.height()) != size.height() || dpr != std::round(dpr) ||
        painter->transform().type() > QTransform::TxTranslate)
        return false;
    // A picture still on its way changes the row when it lands.
    if (res.picture)
        for (const QString& picture : layout.pictureKeys())
            if (res.picture(picture).status == BubblePicture::Status::loading) return false;
    // The list's ground under the row, as the view fills it before its rows are painted.
    const QColor ground = option.palette.color(QPalette::Base);
    // `body` is read as RGB32, which ignores alpha, so the ground has to be opaque.
    if (ground.alpha() != 255) return false;
    const PaintedRow* kept = _painted.object(key);
    // The key covers neither ground, pixel ratio nor size, so a picture made under other ones is
    // replaced here.
    if (!kept || kept->ground != ground || kept->dpr != dpr || kept->size != size) {
        auto* made = new PaintedRow;
        made->ground = ground;
        made->dpr = dpr;
        made->size = size;
        // The row with a band above and below it: a bubble's shadow reaches a pixel above
        // its row, over the row before, which is painted first.
        const int m = kKeptRowBleed, d = int(dpr);
        // A row of 300 by 100 at a ratio of 2 gives 600 by (100 + 2 * 4) * 2 = 216 device pixels.
        QImage image(QSize(size.width(), size.height() + 2 * m) * d,
                     QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(dpr);
        {
            QPainter p(&image);
            // A new QImage has uninitialised pixels, and blending a transparent colour over them
            // would change nothing. Source mode overwrites them, and the three fills together
            // cover the whole image.
            p.setCompositionMode(QPainter::CompositionMode_Source);
            p.fillRect(QRect(0, 0, size.width(), m), Qt::transparent);
            p.fillRect(QRect(0, m + size.height(), size.width(), m), Qt::transparent);
            p.fillRect(QRect(0, m, size.width(), size.height()), ground);
            p.setCompositionMode(QPainter::CompositionMode_SourceOver);
            p.setFont(painter->font());
            p.setLayoutDirection(painter->layoutDirection());
            layout.paint(p, QPointF(0, m), res, false, nullptr);
        }
        const auto blank = [&](int top, int rows) {
            for (int y = top; y < top + rows; ++y) {
                const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
                for (int x = 0; x < image.width(); ++x)
                    if (qAlpha(line[x]) != 0) return false;
            }
            return true;
        };
        // Something below the row would lie under the next row's own painting: such a row
        // is painted as it stands.
        made->keepable = blank((m + size.height()) * d, m * d);
        if (made->keepable) {
            made->aboveBlank = blank(0, m * d);
            // Moved before `body` is made, because `body` only points into the pixels of `full`.
            // Both must stay together and `full` must not be changed afterwards.
            made->full = std::move(image);
            // the row's band is opaque (the ground lies under it): read as it stands, in
            // place, it draws as a plain copy
            made->body = QImage(made->full.constScanLine(m * d), made->full.width(),
                                size.height() * d, made->full.bytesPerLine(), QImage::Format_RGB32);
            made->body.setDevicePixelRatio(dpr);
        }
        // The 600 by 216 example takes 4 bytes a pixel, 506 KiB, so about 48 such rows fit in the
        // cache.
        const qint64 kib =
            std::max<qint64>(1, qint64(size.width() * d) * (size.height() + 2 * m) * d * 4 / 1024);
        // insert() takes ownership and deletes `made` at once if it costs more than the whole
        // limit. It also replaces an older entry of this key, so `kept` is looked up afresh.
        if (!_painted.insert(key, made, int(kib))) return false;
        kept = _painted.object(key);
        if (!kept) return false;
    }
    // A refused row stays in the cache without images, as a note that spares later repaints the
    // off-screen painting and the test.
    if (!kept->keepable) return false;
    painter->drawImage(option.rect.topLeft(), kept->body);
    // The band above is blended over the row before. Its source rectangle counts device pixels,
    // while the target point is logical.
    if (!kept->aboveBlank) {
        const int d = int(kept->dpr);
        painter->drawImage(option.rect.topLeft() - QPoint(0, kKeptRowBleed), kept->full,
                           QRect(0, 0, kept->full.width(), kKeptRowBleed * d));
    }
    return true;
}

}  // namespace chatting

#include "moc_bubble_delegate.cpp"
