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
    setUniformItemSizes(false);
    setResizeMode(QListView::Adjust);
    setMouseTracking(true);
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    viewport()->setAttribute(Qt::WA_Hover);
    QPalette pal = palette();
    pal.setColor(QPalette::Base, QColor::fromRgba(user_interface::colors::chatGround));
    setPalette(pal);
    _longPress.setSingleShot(true);
    _longPress.setInterval(500);
    connect(&_longPress, &QTimer::timeout, this, [this] {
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
        _fromBottom = verticalScrollBar()->maximum() - verticalScrollBar()->value();
    });
    connect(_model, &MessageListModel::olderRevealed, this, [this] {
        doItemsLayout();
        verticalScrollBar()->setValue(verticalScrollBar()->maximum() - _fromBottom);
    });
    connect(_delegate, &BubbleDelegate::heightsToCorrect, this, &MessageListView::_correctHeights);
    connect(_model, &MessageListModel::rowLayoutChanged, this, [this](int row) {
        _delegate->invalidateRow(row);
        Q_EMIT _delegate->sizeHintChanged(_model->index(row));
    });
    BubbleStyle st;
    st.vietnamese = _model->vietnamese();
    _delegate->setStyle(st);
}

void MessageListView::setEmotes(std::vector<std::pair<QString, QString>> emotes) {
    _emotes = emotes;
    _media->setEmotes(std::move(emotes));
    _delegate->repaintAll();
    viewport()->update();
}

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
    for (int end = rows; anchor < end;) {
        const int mid = anchor + (end - anchor) / 2;
        if (visualRect(_model->index(mid)).top() < area.top())
            anchor = mid + 1;
        else
            end = mid;
    }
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
    for (int step = 1; step <= kMeasuredAhead && clock.nsecsElapsed() < kMeasureBudgetNs; ++step)
        for (const int r : {top - step, bottom + step})
            if (r >= 0 && r < rows && !_delegate->measured(r, width)) _delegate->measure(r, width);
    // What is on screen stays where it is: the first row whose top shows keeps its place,
    // rows above it grow or shrink upwards (at the newest end, or when the pass moved the
    // list itself, whoever keeps the end keeps it).
    QScrollBar* bar = verticalScrollBar();
    const bool atEnd = bar->value() >= bar->maximum();
    const int before = bar->value();
    const int anchorTop = visualRect(_model->index(anchor)).top() + before;
    doItemsLayout();
    if (atEnd || bar->value() != before) return;
    const int anchorNow = visualRect(_model->index(anchor)).top() + bar->value();
    if (anchorNow != anchorTop) bar->setValue(before + anchorNow - anchorTop);
}

void MessageListView::resizeEvent(QResizeEvent* e) {
    _updateWidth();
    QListView::resizeEvent(e);
}

BubbleHitRegion MessageListView::hitAt(const QPoint& pos, int* rowOut) const {
    const QModelIndex index = indexAt(pos);
    if (rowOut) *rowOut = index.isValid() ? index.row() : -1;
    if (!index.isValid()) return {};
    const QRect r = visualRect(index);
    auto layout = _delegate->layoutFor(index.row(), r.width());
    const bool hovered = true;
    return layout->hitTest(QPointF(pos - r.topLeft()), hovered);
}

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
            if (BubbleText::memberForMention(hit.target, _users)) Q_EMIT usernameTapped(hit.target);
            return;
        case BubbleHit::image:
            if (m.error && (!social || m.isMe)) {
                Q_EMIT resendRequested(m);
            } else if (!m.href.isEmpty() && !(social && m.type == -2) && !m.loading) {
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
            if (social && m.type == 11)
                _model->toggleShowDate(row);
            else if (!social)
                Q_EMIT userTapped(m);
            return;
        case BubbleHit::bubble:
            if (m.error && (social ? m.isMe : (m.type != 2 && m.type != -2)))
                Q_EMIT resendRequested(m);
            return;
        case BubbleHit::none:
            return;
    }
}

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
    if (!layout->hasBubble() || layout->bubbleRect().isEmpty()) return;
    if (_menu) _menu->close();
    const QRectF bubble = layout->bubbleRect().translated(viewport()->mapTo(win, vr.topLeft()));
    _menu = new MessageActionMenu(m, bubble, _emotes, _model->vietnamese(), win);
    const BubbleMessage copy = m;
    connect(_menu, &MessageActionMenu::actionChosen, this, [this, copy](MessageAction a) {
        if (a == MessageAction::copy)
            _copy(BubbleText::htmlDocumentText(copy.content));
        else if (a == MessageAction::reply)
            Q_EMIT replyRequested(copy);
        else if (a == MessageAction::download)
            foundation::spawn(downloadMedia(copy));
        Q_EMIT menuActionChosen(a, copy);
    });
    connect(_menu, &MessageActionMenu::emoteChosen, this,
            [this, copy](const QString& code) { Q_EMIT emojiChosen(copy, code); });
}

void MessageListView::closeMenu() {
    if (_menu && _menu->waiting()) _menu->answered();
}

void MessageListView::_openDeleteOnly(const BubbleMessage& m) {
    if (_deleteSheet) return;
    const bool vi = _model->vietnamese();
    auto* sheet = new DeleteOnlySheet(vi);
    _deleteSheet = sheet;
    if (!user_interface::ContextExtensions::showAppBottomSheet(this, sheet)) return;
    const BubbleMessage copy = m;
    connect(sheet, &DeleteOnlySheet::deleteChosen, this, [this, sheet, copy, vi] {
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

MessageListView::Gallery MessageListView::galleryFor(const BubbleMessage& m) const {
    Gallery g;
    const bool local = m.type == -2;
    g.type = local ? user_interface::ImageViewType::file : user_interface::ImageViewType::network;
    // one viewer shows either addresses or local files: pictures of the other source are
    // left out (they could not show)
    int found = -1;
    for (int row = _model->rowCount() - 1; row >= 0; --row) {
        const qint64 kind = _model->kind(row);
        if (kind != (local ? -2 : 2)) continue;
        const BubbleMessage& other = _model->message(row);
        if (other.href.isEmpty()) continue;
        if (other.id == m.id && found < 0) found = int(g.images.size());
        g.images << other.href;
    }
    if (found < 0) {
        g.images = QStringList{m.href};
        found = 0;
    }
    g.index = found;
    return g;
}

void MessageListView::openGallery(const BubbleMessage& m) {
    if (m.href.isEmpty()) return;
    foundation::Navigator* nav = foundation::Navigator::of(this);
    if (!nav) return;
    const Gallery g = galleryFor(m);
    const auto& st = _delegate->style();
    auto* page = new user_interface::MultiImageView(g.images, g.type, g.index, st.scale.sy);
    page->setObjectName(QStringLiteral("messageGallery"));
    connect(page, &user_interface::MultiImageView::closeRequested, page,
            [page] { foundation::Navigator::closeRouteOf(page); });
    nav->push(new foundation::PageRoute(page, {QStringLiteral("gallery")}));
}

void MessageListView::openVideo(const BubbleMessage& m, const QRect& globalRect) {
    if (m.href.isEmpty()) return;
    foundation::Navigator* nav = user_interface::mainNavigator();
    if (!nav) nav = foundation::Navigator::of(this);
    if (!nav) return;
    auto* page = new user_interface::Video(m.href, videoOptions);
    page->setObjectName(QStringLiteral("messageVideo"));
    connect(page, &user_interface::Video::closeRequested, page,
            [page] { foundation::Navigator::closeRouteOf(page); });
    // The box as insets from the navigator's edges; an unknown box grows from the centre.
    QMarginsF begin(nav->width() / 2.0, nav->height() / 2.0, nav->width() / 2.0,
                    nav->height() / 2.0);
    if (globalRect.isValid()) {
        const QRect r(nav->mapFromGlobal(globalRect.topLeft()), globalRect.size());
        begin = QMarginsF(r.left(), r.top(), nav->width() - r.left() - r.width(),
                          nav->height() - r.top() - r.height());
    }
    nav->push(new user_interface::PageTransition(page, user_interface::PageTransitionType::position,
                                                 {QStringLiteral("video")}, begin, QMarginsF()));
}

QString MessageListView::downloadName(const BubbleMessage& m) {
    const bool image = m.type == 2 || m.type == -2;
    // only the last part of a path or address, without control or path characters
    QString name = m.content.section(QLatin1Char('?'), 0, 0);
    name = name.section(QLatin1Char('/'), -1).section(QLatin1Char('\\'), -1);
    QString clean;
    for (QChar c : std::as_const(name))
        if (c.unicode() >= 0x20 && c != QLatin1Char(':') && c != QChar(0x7F)) clean += c;
    clean = clean.trimmed();
    while (clean.startsWith(QLatin1Char('.'))) clean.remove(0, 1);
    if (clean.isEmpty())
        clean =
            (image ? QStringLiteral("image_") : QStringLiteral("video_")) + QString::number(m.id);
    const QString lower = clean.toLower();
    if (image && !lower.endsWith(QLatin1String(".png")) && !lower.endsWith(QLatin1String(".jpg")) &&
        !lower.endsWith(QLatin1String(".jpeg")))
        clean = clean.section(QLatin1Char('.'), 0, 0) + QStringLiteral(".png");
    if (!image && !lower.endsWith(QLatin1String(".mp4")))
        clean = clean.section(QLatin1Char('.'), 0, 0) + QStringLiteral(".mp4");
    return clean;
}

QCoro::Task<> MessageListView::downloadMedia(BubbleMessage m) {
    QPointer<MessageListView> self = this;
    const auto& s = ModuleLocalization::of(this);
    const bool image = m.type == 2 || m.type == -2;
    auto fail = [self, &s](const QString& why) {
        if (!self) return;
        user_interface::MyToast::show(s.failed + QStringLiteral(": ") + why,
                                      user_interface::MyToastType::fail);
        Q_EMIT self->downloadFinished({}, why);
    };
    if (m.type != 2 && m.type != -2 && m.type != 6 && m.type != -4) {
        fail(QStringLiteral("Unsupported media type: ") + QString::number(m.type));
        co_return;
    }
    const QString source = m.href.isEmpty() ? m.content : m.href;
    const QString name = downloadName(m);
    QByteArray bytes;
    if (m.type == 2 || m.type == 6) {
        const QUrl url(source, QUrl::StrictMode);
        if (!url.isValid() || url.isRelative() || !source.startsWith(QLatin1String("http"))) {
            fail(QStringLiteral("Invalid URL: ") + source);
            co_return;
        }
        int status = 0;
        bool whole = false;
        try {
            auto client = foundation::net::MediaClient::shared();
            auto got = co_await client->getFirst(url, maxDownloadBytes);
            status = got.status;
            whole = !got.truncated;
            bytes = std::move(got.body);
        } catch (const foundation::net::HttpError& e) {
            status = e.status();
        }
        if (!self) co_return;
        if (status != 200 || !whole) {
            fail(QStringLiteral("Network error: ") + QString::number(status));
            co_return;
        }
    } else {
        QFile f(source);
        if (f.size() > maxDownloadBytes || !f.open(QIODevice::ReadOnly)) {
            fail(f.errorString());
            co_return;
        }
        bytes = f.readAll();
    }
    const QString kindWord = image ? QStringLiteral("Image") : QStringLiteral("Video");
    const QString chosen =
        user_interface::SaveDialog::choose(this, QStringLiteral("Save ") + kindWord, name);
    if (!self) co_return;
    if (chosen.isEmpty()) {
        user_interface::MyToast::show(s.cancel + QLatin1Char(' ') + kindWord.toLower());
        Q_EMIT downloadFinished({}, {});
        co_return;
    }
    const auto saved = user_interface::SaveFileNaming::writeNew(
        chosen, name, image ? QStringLiteral(".png") : QStringLiteral(".mp4"), bytes);
    if (!saved.ok()) {
        fail(saved.error);
        co_return;
    }
    user_interface::MyToast::show(s.success);
    Q_EMIT downloadFinished(saved.path, {});
}

QString MessageListView::selectedText() const {
    const int row = _delegate->selectionRow();
    if (row < 0 || row >= _model->rowCount()) return {};
    const QRect r = visualRect(_model->index(row));
    return _delegate->layoutFor(row, r.width())->selectedText(_delegate->selection());
}

bool MessageListView::_startSelection(const QPoint& pos) {
    int row = -1;
    const BubbleHitRegion hit = hitAt(pos, &row);
    // links and mentions keep their tap
    if (row < 0 || hit.kind == BubbleHit::link || hit.kind == BubbleHit::mention) return false;
    const QRect r = visualRect(_model->index(row));
    const auto at =
        _delegate->layoutFor(row, r.width())->textPositionAt(QPointF(pos - r.topLeft()));
    if (at.doc < 0) return false;
    _clearSelection();
    _delegate->setSelection(row, {at.doc, at.position, at.position});
    return true;
}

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

void MessageListView::_clearSelection() {
    const int row = _delegate->selectionRow();
    if (row < 0) return;
    _delegate->setSelection(-1, {});
    if (row < _model->rowCount()) viewport()->update(visualRect(_model->index(row)));
}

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
        if (d.manhattanLength() > 4) _longPress.stop();
        _extendSelection(e->position().toPoint());
        QListView::mouseMoveEvent(e);
        return;
    }
    if (_pressActive) {
        const QPoint d = e->position().toPoint() - _pressPos;
        if (std::abs(d.x()) > 8 && std::abs(d.x()) > std::abs(d.y())) {
            _swiping = true;
            _longPress.stop();
        }
        if (_swiping) _followSwipe(d.x());
    }
    QListView::mouseMoveEvent(e);
}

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

#include "moc_message_list_view.cpp"
