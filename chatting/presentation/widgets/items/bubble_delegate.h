#pragma once

#include <QCache>
#include <QHash>
#include <QPixmap>
#include <QPointer>
#include <QSet>
#include <QStyledItemDelegate>
#include <QTimer>
#include <memory>
#include <vector>

#include "chatting/presentation/widgets/items/bubble_layout.h"

namespace chatting {

class BubbleMedia;
class MessageListModel;

// Paints the rows of a MessageListModel as bubbles. Each row is laid out once per width and
// content (BubbleLayout) and kept in a bounded cache; a row not laid out yet reports an
// estimated height, and is measured for real the first time it is painted, which corrects
// its height once. Taps are hit-tested on the painted layout.
class BubbleDelegate : public QStyledItemDelegate {
    Q_OBJECT
  public:
    BubbleDelegate(MessageListModel* model, BubbleMedia* media, QObject* parent = nullptr);

    void setStyle(const BubbleStyle& style);
    // The width every row is laid out at (the list's viewport).
    void setRowWidth(int width) { _rowWidth = width; }
    int rowWidth() const { return _rowWidth; }
    const BubbleStyle& style() const { return _style; }
    // Width of the rows (the view's viewport).
    std::shared_ptr<const BubbleLayout> layoutFor(int row, double width) const;
    // Drops every cached layout (language, scale or pictures changed); heights stay until
    // each row is measured again.
    void invalidate();
    void invalidateRow(int row);
    // Drops the layouts (and kept paint) of the rows that show one of these pictures (they
    // arrived or failed); heights stay until each row is measured again.
    void dropLayoutsShowing(const QSet<QString>& pictureKeys);
    // Drops the kept pictures of the painted rows only (something drawn at paint time, not
    // laid out, changed: the reaction codes' texts).
    void repaintAll() { _painted.clear(); }
    int cachedLayouts() const { return _layouts.size(); }
    int keptRowPictures() const { return _painted.size(); }
    // The row being swiped to reply: its bubble is drawn moved by `offset` (logical
    // pixels, negative leftwards) over the reply arrow, whose opacity and distance from
    // the edge follow `progress` (0 to 1). A row of -1 ends the swipe.
    void setSwipe(int row, double offset, double progress);
    // A row drawn on a light blue ground (a message the user jumped to); -1 for none.
    void setHighlightedRow(int row) { _highlightedRow = row; }
    int highlightedRow() const { return _highlightedRow; }
    int swipeRow() const { return _swipeRow; }
    // Text chosen with the mouse in one row's body (row -1: none).
    void setSelection(int row, const BubbleLayout::TextSelection& selection) {
        _selectionRow = row;
        _selection = selection;
    }
    int selectionRow() const { return _selectionRow; }
    const BubbleLayout::TextSelection& selection() const { return _selection; }
    double swipeProgress() const { return _swipeProgress; }
    // Where the reply arrow of the swiped row stands, relative to the row (empty when no
    // row is swiped).
    QRectF swipeArrowRect(double rowWidth) const;
    int layoutBuilds() const { return _builds; }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

    // Whether the row has been laid out at this width (its height is known, not guessed).
    bool measured(int row, double width) const { return _heights.contains(_key(row, width)); }
    // Lays the row out without painting it: its height is known from now on.
    void measure(int row, double width) const { (void)layoutFor(row, width); }

  Q_SIGNALS:
    // Rows were painted with another height than the list gave them (measured for the first
    // time, or laid out again with other proportions): once per turn, the list takes the
    // heights of them all in one pass.
    void heightsToCorrect();

  private:
    quint64 _key(int row, double width) const;
    // Paints a settled row (measured, every picture it shows arrived or failed, not hovered,
    // chosen, swiped or highlighted) from a kept picture of it: a repaint of the list, after
    // a row height was corrected or while a tall row scrolls through the strip that comes
    // into view, is then a copy. False when the row is painted as it stands.
    bool _paintKept(QPainter* painter, const QStyleOptionViewItem& option, quint64 key,
                    const BubbleLayout& layout, const BubbleResources& res) const;

    MessageListModel* _model;
    BubbleMedia* _media;
    BubbleStyle _style;
    mutable QCache<quint64, std::shared_ptr<const BubbleLayout>> _layouts;
    struct PaintedRow {
        // the row with what it paints over its neighbours, above and below
        QImage full;
        QImage body;             // the row on the list's ground (in `full`, no copy)
        bool aboveBlank = true;  // false: it paints over the row before
        QColor ground;
        qreal dpr = 1;
        QSize size;
        bool keepable = false;  // false: it paints below itself, so it is painted as it stands
    };
    mutable QCache<quint64, PaintedRow> _painted;  // by the layout's key; cost in KiB
    mutable QHash<quint64, int> _heights;          // by the row's layout key and width
    mutable QHash<quint64, int> _estimates;        // heights guessed for rows not measured yet
    // the last height handed out per row, under its key: the list asks for every row's
    // height on each relayout, this answers without hashing
    mutable std::vector<std::pair<quint64, int>> _rowHeights;
    void _remember(int row, quint64 key, int height) const;
    mutable int _builds = 0;
    mutable bool _correctionQueued = false;
    int _rowWidth = 0;
    int _swipeRow = -1;
    int _highlightedRow = -1;
    int _selectionRow = -1;
    BubbleLayout::TextSelection _selection;
    double _swipeOffset = 0;
    double _swipeProgress = 0;
};

}  // namespace chatting
