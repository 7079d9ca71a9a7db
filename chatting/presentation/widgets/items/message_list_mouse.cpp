/*
 * A left press over the list begins one gesture, and the flags it sets decide how later moves and
 * the release are read: as a text selection, a swipe, a long press or a plain tap. Text under the
 * pointer makes it a selection for good; elsewhere a sideways move can turn it into a swipe. The
 * delegate holds the selection and the swipe offset, so changes here go to it first and the rows
 * concerned are repainted after. Taps and long presses are handed on to tapAt() and longPressAt().
 */
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QScrollBar>

#include "chatting/presentation/widgets/items/bubble_delegate.h"
#include "chatting/presentation/widgets/items/message_list_model.h"
#include "chatting/presentation/widgets/items/message_list_view.h"

// The mouse and the keys over the list: selecting a bubble's text, copying it, and
// swiping a bubble to answer it.

namespace chatting {

// Empty without a selection, and also when the remembered row lies past the end of the model.
QString MessageListView::selectedText() const {
    const int row = _delegate->selectionRow();
    if (row < 0 || row >= _model->rowCount()) return {};
    const QRect r = visualRect(_model->index(row));
    return _delegate->layoutFor(row, r.width())->selectedText(_delegate->selection());
}

// Puts an empty selection, its two ends equal, at the text under `pos`. On false the earlier
// selection is left as it was, so the press handler clears it itself.
bool MessageListView::_startSelection(const QPoint& pos) {
    int row = -1;
    const BubbleHitRegion hit = hitAt(pos, &row);
    // links and mentions keep their tap
    if (row < 0 || hit.kind == BubbleHit::link || hit.kind == BubbleHit::mention) return false;
    const QRect r = visualRect(_model->index(row));
    // Layout positions count from the row's top left corner: with a row starting at y = 300, a
    // press at y = 340 asks for y = 40.
    const auto at =
        _delegate->layoutFor(row, r.width())->textPositionAt(QPointF(pos - r.topLeft()));
    if (at.doc < 0) return false;
    _clearSelection();
    _delegate->setSelection(row, {at.doc, at.position, at.position});
    return true;
}

// Moves one end only and stays in the document where the selection began, even when the pointer is
// over another row by now.
void MessageListView::_extendSelection(const QPoint& pos) {
    const int row = _delegate->selectionRow();
    if (row < 0 || row >= _model->rowCount()) return;
    const QRect r = visualRect(_model->index(row));
    BubbleLayout::TextSelection sel = _delegate->selection();
    sel.position =
        _delegate->layoutFor(row, r.width())->positionIn(sel.doc, QPointF(pos - r.topLeft()));
    _delegate->setSelection(row, sel);
    viewport()->update(r);
}

// Also runs after rows were removed or the model was reset, when the stored row may no longer
// exist. The selection is dropped then too, just without a repaint.
void MessageListView::_clearSelection() {
    const int row = _delegate->selectionRow();
    if (row < 0) return;
    _delegate->setSelection(-1, {});
    if (row < _model->rowCount()) viewport()->update(visualRect(_model->index(row)));
}

// Qt sends press, release, double click, release. With the flags lowered here the closing release
// neither taps nor touches the selected word.
void MessageListView::mouseDoubleClickEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && _startSelection(e->position().toPoint())) {
        const int row = _delegate->selectionRow();
        const QRect r = visualRect(_model->index(row));
        const auto& sel = _delegate->selection();
        _delegate->setSelection(
            row, _delegate->layoutFor(row, r.width())->wordAt(sel.doc, sel.position));
        viewport()->update(r);
        _selecting = false;
        _pressActive = false;
        _longPress.stop();
        setFocus(Qt::MouseFocusReason);
        return;
    }
    QListView::mouseDoubleClickEvent(e);
}

void MessageListView::keyPressEvent(QKeyEvent* e) {
    if (e->matches(QKeySequence::Copy) && !selectedText().isEmpty()) {
        _copy(selectedText());
        return;
    }
    if (e->key() == Qt::Key_Escape && _delegate->selectionRow() >= 0) {
        _clearSelection();
        return;
    }
    QListView::keyPressEvent(e);
}

// The long-press timer runs for presses on text as well, so holding still there counts as a long
// press too.
void MessageListView::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) {
        _pressPos = e->position().toPoint();
        _pressActive = true;
        _longPressed = false;
        _swiping = false;
        _selecting = _startSelection(_pressPos);
        if (!_selecting) _clearSelection();
        _longPress.start();
    }
    QListView::mousePressEvent(e);
}

void MessageListView::mouseMoveEvent(QMouseEvent* e) {
    if (_pressActive && _selecting) {
        const QPoint d = e->position().toPoint() - _pressPos;
        // Small jitter keeps the long press alive: a move of 2 across and 2 down does, 3 and 2
        // ends it.
        if (d.manhattanLength() > 4) _longPress.stop();
        _extendSelection(e->position().toPoint());
        QListView::mouseMoveEvent(e);
        return;
    }
    if (_pressActive) {
        const QPoint d = e->position().toPoint() - _pressPos;
        // A move of (10, 6) begins a swipe, (10, 12) does not. Once begun it lasts until the next
        // press, even when the pointer comes back.
        if (std::abs(d.x()) > 8 && std::abs(d.x()) > std::abs(d.y())) {
            _swiping = true;
            _longPress.stop();
        }
        if (_swiping) _followSwipe(d.x());
    }
    QListView::mouseMoveEvent(e);
}

// The row is looked up at the press position, so the same bubble follows when the pointer strays
// over another. With a limit of 72, a drag of -100 moves an own bubble by -72, and one of 30
// leaves it at 0.
void MessageListView::_followSwipe(int dx) {
    int row = -1;
    hitAt(_pressPos, &row);
    const auto& st = _delegate->style();
    const double maxDrag = st.scale.sy ? st.scale.sy(72) : 72;
    double offset = 0;
    if (row >= 0) {
        const BubbleMessage& m = _model->message(row);
        const bool systemLayout = m.source == BubbleMessage::Source::internal && m.isSystemSender();
        // only toward the middle of the line, up to the most a swipe drags
        if (!m.pending() && !systemLayout)
            offset = m.isMe ? std::clamp(double(dx), -maxDrag, 0.0)
                            : std::clamp(double(dx), 0.0, maxDrag);
    }
    // Read before setSwipe() replaces it, so that a bubble going back to rest is repainted as
    // well.
    const int before = _delegate->swipeRow();
    _delegate->setSwipe(offset != 0 ? row : -1, offset, std::abs(offset) / maxDrag);
    if (before >= 0) viewport()->update(visualRect(_model->index(before)));
    if (row >= 0) viewport()->update(visualRect(_model->index(row)));
}

void MessageListView::mouseReleaseEvent(QMouseEvent* e) {
    _longPress.stop();
    if (_delegate->swipeRow() >= 0) {
        // the bubble goes back and the arrow fades at once
        const int row = _delegate->swipeRow();
        _delegate->setSwipe(-1, 0, 0);
        viewport()->update(visualRect(_model->index(row)));
    }
    if (e->button() == Qt::LeftButton && _pressActive && _selecting) {
        _pressActive = false;
        _selecting = false;
        if (_delegate->selection().empty()) {
            // a press and release on the text without a drag is a tap
            _clearSelection();
            if (!_longPressed) tapAt(_pressPos);
        } else {
            setFocus(Qt::MouseFocusReason);  // Ctrl+C and Esc reach the list
        }
        QListView::mouseReleaseEvent(e);
        return;
    }
    if (e->button() == Qt::LeftButton && _pressActive) {
        _pressActive = false;
        const QPoint d = e->position().toPoint() - _pressPos;
        if (_swiping) {
            int row = -1;
            hitAt(_pressPos, &row);
            const auto& st = _delegate->style();
            const double maxDrag = st.scale.sy ? st.scale.sy(72) : 72;
            if (row >= 0) {
                const BubbleMessage& m = _model->message(row);
                const bool towardsMiddle = m.isMe ? d.x() < 0 : d.x() > 0;
                const bool systemLayout =
                    m.source == BubbleMessage::Source::internal && m.isSystemSender();
                // The drag has to come within 16 pixels of the limit, which must be computed as in
                // _followSwipe(): with 72, a drag of 57 answers and 56 does not.
                if (towardsMiddle && std::abs(d.x()) > maxDrag - 16 && !m.pending() &&
                    !systemLayout)
                    Q_EMIT replyRequested(m);
            }
        } else if (!_longPressed) {
            tapAt(_pressPos);
        }
    }
    QListView::mouseReleaseEvent(e);
}

void MessageListView::contextMenuEvent(QContextMenuEvent* e) { longPressAt(e->pos()); }

}  // namespace chatting
