/*
 * Joins the row model, the picture store and the painting delegate into one list, and answers taps
 * and long presses on its bubbles. Changes travel by signals: a changed row or an arrived picture
 * drops the layouts concerned, and when the delegate reports heights to correct the list is laid
 * out again with the screen held in place. Taps and long presses go through hitAt(), which asks
 * the row's layout what lies under a point; the outcome is either handled here (gallery, video,
 * menu, clipboard) or sent to the screen as a signal. Style changes copy the delegate's style,
 * alter one field and hand it back, so the other fields survive.
 */
#include "chatting/presentation/widgets/items/message_list_view.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>

#include "chatting/presentation/widgets/items/bubble_delegate.h"
#include "chatting/presentation/widgets/items/bubble_media.h"
#include "chatting/presentation/widgets/items/bubble_text.h"
#include "chatting/presentation/widgets/items/message_list_model.h"
#include "chatting/presentation/widgets/popup/delete_only_sheet.h"
#include "foundation/async/spawn.h"
#include "foundation/launch/url_launcher.h"
#include "foundation/nav/navigator.h"
#include "foundation/nav/route.h"
#include "foundation/net/http_error.h"
#include "foundation/net/media_client.h"
#include "user_interface/foundation/extensions/context_extensions.h"
#include "user_interface/presentation/localization/chatting_strings.h"
#include "user_interface/presentation/screens/multi_image_view.h"
#include "user_interface/presentation/widgets/media/video.h"
#include "user_interface/style/style.h"
#include "user_interface/utils/main_navigator.h"
#include "user_interface/utils/page_transition.h"
#include "user_interface/utils/paint.h"
#include "user_interface/utils/save_dialog.h"
#include "user_interface/utils/save_file_naming.h"
#include "user_interface/utils/toast.h"

namespace chatting {

// Members are initialised in the order the class declares them, not the order written here. The
// delegate is given the model and the media, so both have to be declared before it.
MessageListView::MessageListView(QWidget* parent)
    : EndSpacedListView(0, parent),
      _model(new MessageListModel(this)),
      _media(new BubbleMedia(this)),
      _delegate(new BubbleDelegate(_model, _media, this)) {
    setModel(_model);
    setItemDelegate(_delegate);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    verticalScrollBar()->setSingleStep(24);
    user_interface::keepScrollBarGroove(verticalScrollBar());
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Bubbles differ in height, so the size of one row cannot stand for the others.
    setUniformItemSizes(false);
    setResizeMode(QListView::Adjust);
    setMouseTracking(true);
    setFrameShape(QFrame::NoFrame);
    // Clicking alone does not take the keyboard focus; a finished text selection asks for it with
    // setFocus(), which brings the copy and Esc keys here.
    setFocusPolicy(Qt::NoFocus);
    viewport()->setAttribute(Qt::WA_Hover);
    QPalette pal = palette();
    pal.setColor(QPalette::Base, QColor::fromRgba(user_interface::colors::chatGround));
    setPalette(pal);
    _longPress.setSingleShot(true);
    _longPress.setInterval(500);
    connect(&_longPress, &QTimer::timeout, this, [this] {
        // A press that has ended or become a swipe is no long press. The flag set next keeps the
        // coming release from counting as a tap too.
        if (!_pressActive || _swiping) return;
        _longPressed = true;
        longPressAt(_pressPos);
    });
    // pictures arrive in bursts: the rows showing them are laid out again once per turn
    _mediaRefresh.setSingleShot(true);
    _mediaRefresh.setInterval(0);
    connect(&_mediaRefresh, &QTimer::timeout, this, [this] {
        // the rows in view showing them are laid out again as they are painted, and take
        // their new heights from there
        _delegate->dropLayoutsShowing(_arrivedPictures);
        _arrivedPictures.clear();
        viewport()->update();
    });
    // The key is only noted here: ten pictures arriving in one turn restart the zero timer ten
    // times and give one refresh.
    connect(_media, &BubbleMedia::changed, this, [this](const QString& key) {
        _arrivedPictures.insert(key);
        _mediaRefresh.start();
    });
    // a selection names a row: rows that move take it away
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(_model, signal, this, [this] { _clearSelection(); });
    connect(_model, &QAbstractItemModel::modelReset, this, [this] { _clearSelection(); });
    connect(_model, &QAbstractItemModel::layoutChanged, this, [this] { _clearSelection(); });
    // Older rows revealed above keep what is on screen where it is (at the newest end,
    // the newest end stays in view).
    connect(_model, &MessageListModel::olderAboutToBeRevealed, this, [this] {
        // Rows added above do not change the distance to the bottom: at 700 of 1000 it is 300, and
        // when the maximum grows to 5000 the value becomes 4700.
        _fromBottom = verticalScrollBar()->maximum() - verticalScrollBar()->value();
    });
    connect(_model, &MessageListModel::olderRevealed, this, [this] {
        // Laid out now and not in a later turn, since maximum() knows the new rows only
        // afterwards.
        doItemsLayout();
        verticalScrollBar()->setValue(verticalScrollBar()->maximum() - _fromBottom);
    });
    connect(_delegate, &BubbleDelegate::heightsToCorrect, this, &MessageListView::_correctHeights);
    connect(_model, &MessageListModel::rowLayoutChanged, this, [this](int row) {
        // The old layout has to go first, so that the sizes asked for after sizeHintChanged come
        // from the new content.
        _delegate->invalidateRow(row);
        Q_EMIT _delegate->sizeHintChanged(_model->index(row));
    });
    BubbleStyle st;
    st.vietnamese = _model->vietnamese();
    _delegate->setStyle(st);
}

void MessageListView::setEmotes(std::vector<std::pair<QString, QString>> emotes) {
    // Copied before the argument is moved away; _openMenu() hands this copy to each menu.
    _emotes = emotes;
    _media->setEmotes(std::move(emotes));
    _delegate->repaintAll();
    viewport()->update();
}

// The language is held twice, in the style the delegate works with and in the model whose
// groupings word the date chips. Both have to change together.
void MessageListView::setVietnamese(bool vietnamese) {
    BubbleStyle st = _delegate->style();
    st.vietnamese = vietnamese;
    _delegate->setStyle(st);
    _model->setVietnamese(vietnamese);
}

void MessageListView::setScale(const user_interface::Scale& scale) {
    BubbleStyle st = _delegate->style();
    st.scale = scale;
    _delegate->setStyle(st);
    doItemsLayout();
}

void MessageListView::scrollToNewest() {
    if (_model->rowCount() == 0) return;
    scrollTo(_model->index(_model->rowCount() - 1), PositionAtBottom);
    // and past it, over the room kept under the newest message
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

// The row width follows the viewport and the style's window width the top-level window, and either
// can change alone: when a scroll bar narrows the viewport from 600 to 580 in an unchanged window,
// the style is left as it is.
void MessageListView::_updateWidth() {
    BubbleStyle st = _delegate->style();
    const double ww = window() ? window()->width() : width();
    const int vw = viewport()->width();
    if (_delegate->rowWidth() == vw && st.windowWidth == ww) return;
    _delegate->setRowWidth(vw);
    if (st.windowWidth != ww) {
        st.windowWidth = ww;
        _delegate->setStyle(st);
    }
}

// Brings newly measured heights into the list with a single layout pass. The scroll value and the
// anchor's place have to be read before that pass, because it changes both.
void MessageListView::_correctHeights() {
    const int rows = _model->rowCount();
    const double width = _delegate->rowWidth();
    if (rows == 0) return;
    if (width <= 0) {  // no width yet: nothing to measure ahead, the list is laid out again
        doItemsLayout();
        return;
    }
    const QRect area = viewport()->rect();
    // The first row whose top shows, found by the rows' places: until this pass a row
    // laid out anew has its new height at its old place, and a shorter one leaves a gap
    // under it where a point hits no row.
    int anchor = 0;
    // A binary search, which works because tops grow with the row number. With tops -250, -90, 40
    // and 180 and the area starting at 0, it tries row 2 (40, so the end moves to 2), then row 1
    // (-90, so the anchor becomes 2). Row 2 starts below the edge, so the row at the edge is 1.
    for (int end = rows; anchor < end;) {
        const int mid = anchor + (end - anchor) / 2;
        if (visualRect(_model->index(mid)).top() < area.top())
            anchor = mid + 1;
        else
            end = mid;
    }
    // When no row starts at or below the top edge, as with a last row taller than the screen, the
    // search ends at `rows`, which is no valid row.
    anchor = std::min(anchor, rows - 1);
    // the row at the top edge
    const int top =
        anchor > 0 && visualRect(_model->index(anchor)).top() > area.top() ? anchor - 1 : anchor;
    int bottom = top;
    while (bottom + 1 < rows && visualRect(_model->index(bottom + 1)).top() <= area.bottom())
        ++bottom;
    // The rows next to the screen, nearest first, are laid out now too, within a small
    // budget: one pass of the whole list takes all their heights, and a scroll over them
    // finds them measured (no pass for each of them as it comes into view).
    QElapsedTimer clock;
    clock.start();
    // Goes outwards from the screen: with top 10 and bottom 15, step 1 takes rows 9 and 16, step 2
    // rows 8 and 17. The clock is read once per step, so a step that has begun finishes both its
    // rows and can overrun the budget a little.
    for (int step = 1; step <= kMeasuredAhead && clock.nsecsElapsed() < kMeasureBudgetNs; ++step)
        for (const int r : {top - step, bottom + step})
            if (r >= 0 && r < rows && !_delegate->measured(r, width)) _delegate->measure(r, width);
    // What is on screen stays where it is: the first row whose top shows keeps its place,
    // rows above it grow or shrink upwards (at the newest end, or when the pass moved the
    // list itself, whoever keeps the end keeps it).
    QScrollBar* bar = verticalScrollBar();
    // Has to be known before the pass, which moves the maximum.
    const bool atEnd = bar->value() >= bar->maximum();
    const int before = bar->value();
    // The place within the whole content, which is the place on screen plus the scroll value. An
    // anchor at 40 with the bar at 500 stands at 540; if rows above grow by 30 it stands at 570,
    // the bar goes to 530 and the anchor is drawn at 40 again.
    const int anchorTop = visualRect(_model->index(anchor)).top() + before;
    doItemsLayout();
    if (atEnd || bar->value() != before) return;
    const int anchorNow = visualRect(_model->index(anchor)).top() + bar->value();
    if (anchorNow != anchorTop) bar->setValue(before + anchorNow - anchorTop);
}

void MessageListView::resizeEvent(QResizeEvent* e) {
    // Set before the base class handles the resize, so that a layout it makes already reads the
    // new width.
    _updateWidth();
    QListView::resizeEvent(e);
}

// A point that hits no row gives -1 and a default region, so callers test the row first. `rowOut`
// may be null. The layout is always asked as if the row were hovered, wherever the pointer is.
BubbleHitRegion MessageListView::hitAt(const QPoint& pos, int* rowOut) const {
    const QModelIndex index = indexAt(pos);
    if (rowOut) *rowOut = index.isValid() ? index.row() : -1;
    if (!index.isValid()) return {};
    const QRect r = visualRect(index);
    auto layout = _delegate->layoutFor(index.row(), r.width());
    const bool hovered = true;
    return layout->hitTest(QPointF(pos - r.topLeft()), hovered);
}

// textCopied is emitted only after a clipboard was there to take the text; otherwise just the
// failure toast shows.
void MessageListView::_copy(const QString& text) {
    const auto& s = ModuleLocalization::of(this);
    QClipboard* cb = QApplication::clipboard();
    if (!cb) {
        user_interface::MyToast::show(s.cannotCopyMessage, user_interface::MyToastType::fail);
        return;
    }
    cb->setText(text);
    user_interface::MyToast::show(s.copiedMessage);
    Q_EMIT textCopied(text);
}

void MessageListView::tapAt(const QPoint& pos) {
    int row = -1;
    const BubbleHitRegion hit = hitAt(pos, &row);
    if (row < 0) return;
    // A reference into the model, good only while the list stays as it is. Cases that go on using
    // the message after a signal copy it first, since a slot may change the list.
    const BubbleMessage& m = _model->message(row);
    const bool social = m.source == BubbleMessage::Source::social;
    switch (hit.kind) {
        case BubbleHit::link: {
            const QUrl url(hit.target);
            const bool opened = foundation::UrlLauncher::open(url);
            Q_EMIT linkActivated(url, opened);
            return;
        }
        case BubbleHit::mention:
            // A mention is reported only when memberForMention() finds it among `_users`; other
            // mentions do nothing.
            if (BubbleText::memberForMention(hit.target, _users)) Q_EMIT usernameTapped(hit.target);
            return;
        case BubbleHit::image:
            // A failed picture is sent again instead of opened: in a social list only an own one,
            // otherwise anyone's. A social picture of type -2 does not open by a tap;
            // longPressAt() opens it.
            if (m.error && (!social || m.isMe)) {
                Q_EMIT resendRequested(m);
            } else if (!m.href.isEmpty() && !(social && m.type == -2) && !m.loading) {
                // Type -2 is looked up under its file key and the others under their network key.
                // A picture whose status is failed does not open.
                const BubblePicture pic =
                    _media->picture(m.type == -2 ? BubbleLayout::fileKey(m.href)
                                                 : BubbleLayout::networkKey(m.href));
                if (pic.status != BubblePicture::Status::failed) {
                    const BubbleMessage copy = m;
                    Q_EMIT imageTapped(copy);
                    openGallery(copy);
                }
            }
            return;
        case BubbleHit::video:
            if (m.error || (social && m.sendStatus == QLatin1String("FAILED"))) {
                Q_EMIT resendRequested(m);
            } else if (!m.href.isEmpty()) {
                // The box is the whole row in screen coordinates, worked out before videoTapped,
                // whose slots could move the rows.
                const QRect vr = visualRect(_model->index(row));
                const BubbleMessage copy = m;
                const QRect box(viewport()->mapToGlobal(vr.topLeft()), vr.size());
                Q_EMIT videoTapped(copy, box);
                openVideo(copy, box);
            }
            return;
        case BubbleHit::file:
            if (m.error && !social) {
                Q_EMIT resendRequested(m);
            } else if (!m.href.isEmpty()) {
                const QUrl url(m.href);
                Q_EMIT linkActivated(url, foundation::UrlLauncher::open(url));
            }
            return;
        case BubbleHit::quote:
            Q_EMIT quoteTapped(m);
            return;
        case BubbleHit::resend:
            Q_EMIT resendRequested(m);
            return;
        case BubbleHit::expand:
            _model->toggleExpanded(row);
            return;
        case BubbleHit::copyMarkdown:
            _copy(m.content);
            return;
        case BubbleHit::reactionButton:
            _openMenu(row);
            return;
        case BubbleHit::reactionSummary:
            Q_EMIT reactionSummaryTapped(m);
            return;
        case BubbleHit::avatar:
        case BubbleHit::notice:
            // In a social list only type 11 answers here, by showing or hiding its date; in other
            // lists the tap reports the sender.
            if (social && m.type == 11)
                _model->toggleShowDate(row);
            else if (!social)
                Q_EMIT userTapped(m);
            return;
        case BubbleHit::bubble:
            // Outside social lists, failed messages of types 2 and -2 are not sent again from
            // here; a tap on their image does that.
            if (m.error && (social ? m.isMe : (m.type != 2 && m.type != -2)))
                Q_EMIT resendRequested(m);
            return;
        case BubbleHit::none:
            return;
    }
}

// Right clicks come this way too. Social messages get no menu: by type and place, the press
// toggles the date, opens the gallery or copies the text.
void MessageListView::longPressAt(const QPoint& pos) {
    int row = -1;
    const BubbleHitRegion hit = hitAt(pos, &row);
    if (row < 0 || hit.kind == BubbleHit::none) return;
    const BubbleMessage& m = _model->message(row);
    if (m.source == BubbleMessage::Source::social) {
        if (m.type == 11) {
            _model->toggleShowDate(row);
            return;
        }
        const bool mediaKind = m.type == 4 || m.type == 6 || m.type == 2 || m.type == -2;
        // Tested before `mediaKind`, which includes -2 as well, or a press on the image could
        // toggle the date instead of opening it.
        if (m.type == -2 && hit.kind == BubbleHit::image && !m.href.isEmpty()) {
            const BubbleMessage copy = m;
            Q_EMIT imageTapped(copy);
            openGallery(copy);
        } else if (mediaKind && !_model->grouping(row).startsTimeGroup) {
            _model->toggleShowDate(row);
        } else {
            _copy(BubbleText::htmlDocumentText(m.content));
        }
        return;
    }
    // Checked here and not in _openMenu(), so the reaction button can still open the menu for such
    // a message.
    if (m.type == 0 && m.isMe) return;
    _openMenu(row);
}

void MessageListView::_openMenu(int row) {
    const BubbleMessage& m = _model->message(row);
    if (m.isMe && (m.type == 2 || m.type == -2) && m.error && !m.loading) {
        // a failed own picture offers its deletion only
        _openDeleteOnly(m);
        return;
    }
    QWidget* win = window();
    const QRect vr = visualRect(_model->index(row));
    auto layout = _delegate->layoutFor(row, vr.width());
    // The menu is placed by the bubble's rectangle, so a row without one opens nothing.
    if (!layout->hasBubble() || layout->bubbleRect().isEmpty()) return;
    if (_menu) _menu->close();
    // bubbleRect() counts from the row while the menu lives in the window: a bubble at (12, 8) in
    // a row whose corner maps to (300, 200) is placed at (312, 208).
    const QRectF bubble = layout->bubbleRect().translated(viewport()->mapTo(win, vr.topLeft()));
    _menu = new MessageActionMenu(m, bubble, _emotes, _model->vietnamese(), win);
    // The menu stays open after this call, and its row may change or go meanwhile, so the slots
    // keep their own copy.
    const BubbleMessage copy = m;
    connect(_menu, &MessageActionMenu::actionChosen, this, [this, copy](MessageAction a) {
        if (a == MessageAction::copy)
            _copy(BubbleText::htmlDocumentText(copy.content));
        else if (a == MessageAction::reply)
            Q_EMIT replyRequested(copy);
        else if (a == MessageAction::download)
            foundation::spawn(downloadMedia(copy));
        // Sent for every action, including those handled just above: a reply emits both
        // replyRequested and this signal.
        Q_EMIT menuActionChosen(a, copy);
    });
    connect(_menu, &MessageActionMenu::emoteChosen, this,
            [this, copy](const QString& code) { Q_EMIT emojiChosen(copy, code); });
}

// Only a menu that is waiting is told of the answer; one where nothing was chosen yet stays open.
void MessageListView::closeMenu() {
    if (_menu && _menu->waiting()) _menu->answered();
}

// Deleting takes two steps, the sheet and then a confirmation, and only the confirmation emits
// menuActionChosen. While `_deleteSheet` is set a further call does nothing.
void MessageListView::_openDeleteOnly(const BubbleMessage& m) {
    if (_deleteSheet) return;
    const bool vi = _model->vietnamese();
    auto* sheet = new DeleteOnlySheet(vi);
    _deleteSheet = sheet;
    if (!user_interface::ContextExtensions::showAppBottomSheet(this, sheet)) return;
    const BubbleMessage copy = m;
    connect(sheet, &DeleteOnlySheet::deleteChosen, this, [this, sheet, copy, vi] {
        // The sheet's route is closed before the dialog is shown, so the two never wait for an
        // answer together.
        foundation::Navigator::closeRouteOf(sheet);
        auto* dialog = new DeleteConfirmDialog(vi);
        if (!user_interface::ContextExtensions::showAppDialog(this, dialog)) return;
        connect(dialog, &DeleteConfirmDialog::cancelled, dialog,
                [dialog] { foundation::Navigator::closeRouteOf(dialog); });
        connect(dialog, &DeleteConfirmDialog::confirmed, this, [this, dialog, copy] {
            foundation::Navigator::closeRouteOf(dialog);
            Q_EMIT menuActionChosen(MessageAction::deleteMessage, copy);
        });
    });
}

}  // namespace chatting

#include "moc_message_list_view.cpp"
