/*
 * Stacks header, banners, list or status view, reply banner and composer in one column, and keeps
 * the list's scroll position right while rows change. Every move of the scroll bar, by hand, by
 * animation or by new rows, passes through _onScroll, which drives the arrow, the day chip, the
 * sticking to the newest message and the request for older pages. bindFeed supplies the feed and
 * its callbacks; after that, rowsChanged wraps each change of the rows. Two flags tie these
 * together: _stickToNewest holds the list at its end, and _applying marks moves caused by a row
 * change.
 */
#include "chatting/presentation/screens/routes/chat_detail/conversation_pane.h"

#include <QEasingCurve>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <optional>

#include "chatting/presentation/blocs/conversation/conversation_feed.h"
#include "chatting/presentation/screens/routes/chat_detail/conversation_header.h"
#include "chatting/presentation/widgets/items/bubble_delegate.h"
#include "chatting/presentation/widgets/items/message_list_model.h"
#include "core/data/models/message_kind.h"
#include "core/presentation/blocs/emote_bloc.h"
#include "user_interface/presentation/localization/chatting_strings.h"
#include "user_interface/presentation/localization/language.h"
#include "user_interface/presentation/widgets/images/my_network_image.h"
#include "user_interface/style/style.h"
#include "user_interface/utils/date_time_extension.h"
#include "user_interface/utils/relative_builder.h"

namespace chatting {

namespace {
using Strings = user_interface::LocalizationFacade<user_interface::ChattingStrings>;
// The next older page is asked for this close to the oldest end.
constexpr int kLoadAhead = 2048;
// Farther than this from the newest message, the arrow back to it shows.
constexpr int kJumpButtonOffset = 256;
}  // namespace

ConversationPane::ConversationPane(QWidget* parent) : QWidget(parent) {
    const bool vi = vietnamese();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    _header = new ConversationHeader(this);
    _title = _header->title();
    _subtitle = _header->subtitle();
    _actions = _header->actions();
    column->addWidget(_header);

    _banners = new QVBoxLayout;
    _banners->setContentsMargins(0, 0, 0, 0);
    column->addLayout(_banners);

    _list = new MessageListView(this);
    _list->setVietnamese(vi);
    column->addWidget(_list, 1);

    _status = new QWidget(this);
    auto* statusColumn = new QVBoxLayout(_status);
    statusColumn->addStretch();
    _statusText = new QLabel(_status);
    _statusText->setTextFormat(Qt::PlainText);
    _statusText->setAlignment(Qt::AlignCenter);
    _statusText->setWordWrap(true);
    statusColumn->addWidget(_statusText);
    _retry = new QPushButton(Strings::of(this).reload, _status);
    statusColumn->addWidget(_retry, 0, Qt::AlignHCenter);
    statusColumn->addStretch();
    // The list and the status view have the same stretch and share one place in the column:
    // _updateStatus shows one and hides the other.
    column->addWidget(_status, 1);
    _status->hide();

    _reply = new QWidget(this);
    auto* replyRow = new QHBoxLayout(_reply);
    _replyText = new QLabel(_reply);
    _replyText->setTextFormat(Qt::PlainText);
    // a long quoted line is cut by the banner, never widening the page
    _replyText->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* cancel = new QToolButton(_reply);
    cancel->setText(user_interface::symbols::cross());
    cancel->setAutoRaise(true);
    replyRow->addWidget(_replyText, 1);
    replyRow->addWidget(cancel);
    connect(cancel, &QToolButton::clicked, this, &ConversationPane::replyCancelled);
    column->addWidget(_reply);
    _reply->hide();

    MyChatTextField::Params params;
    params.vietnamese = vi;
    _composer = new MyChatTextField(params, this);
    column->addWidget(_composer);

    // Floating over the list: the day chip at the top, the arrow to the newest at the bottom.
    _dateChip = new QLabel(_list);
    _dateChip->setObjectName(QStringLiteral("dateChip"));
    _dateChip->setTextFormat(Qt::PlainText);
    _dateChip->setAlignment(Qt::AlignCenter);
    _dateChip->setStyleSheet(QStringLiteral(
        "QLabel#dateChip { background: rgba(0,0,0,0.45); color: white; border-radius: 10px;"
        " padding: 3px 12px; }"));
    _dateChip->hide();
    _jumpToNewest = new QToolButton(_list);
    _jumpToNewest->setObjectName(QStringLiteral("jumpToNewest"));
    _jumpToNewest->setText(user_interface::symbols::downArrow());
    _jumpToNewest->setFixedSize(36, 36);
    _jumpToNewest->setStyleSheet(
        QStringLiteral("QToolButton#jumpToNewest { background: white; border: 1px solid %1;"
                       " border-radius: 18px; font-size: 18px; color: %2; }")
            .arg(user_interface::cssColor(user_interface::colors::chatHandle),
                 user_interface::cssColor(user_interface::colors::linkBlue)));
    _jumpToNewest->hide();
    connect(_jumpToNewest, &QToolButton::clicked, this, &ConversationPane::scrollToNewestAnimated);
    _hideDateTimer = new QTimer(this);
    _hideDateTimer->setSingleShot(true);
    _hideDateTimer->setInterval(1000);
    connect(_hideDateTimer, &QTimer::timeout, _dateChip, &QWidget::hide);
    _highlightTimer = new QTimer(this);
    _highlightTimer->setSingleShot(true);
    _highlightTimer->setInterval(1500);
    connect(_highlightTimer, &QTimer::timeout, this, [this] {
        // -1 stands for no row; the viewport must be repainted, since setting the row on the
        // delegate is followed by no other update here.
        _list->bubbleDelegate()->setHighlightedRow(-1);
        _list->viewport()->update();
    });
    _scrollAnimation = new QVariantAnimation(this);
    _scrollAnimation->setEasingCurve(QEasingCurve::InOutQuad);
    // Setting the bar's value makes each animation step run _onScroll, just as a drag of the bar
    // does.
    connect(_scrollAnimation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& v) { _list->verticalScrollBar()->setValue(v.toInt()); });
    // Rows measured on the way change the height: the newest end is where the jump ends.
    connect(_scrollAnimation, &QVariantAnimation::finished, this, [this] {
        // Scrolls to a given row end here too; only a jump to the newest message may snap to the
        // end and stick there.
        if (!_toNewest) return;
        _toNewest = false;
        _stickToNewest = true;
        _list->scrollToNewest();
    });
    _list->installEventFilter(this);

    connect(_list->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &ConversationPane::_onScroll);
    // At the newest message the list stays there while row heights settle and rows come.
    connect(_list->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this](int, int max) {
        if (_stickToNewest) _list->verticalScrollBar()->setValue(max);
    });
    // The last older rows shown: the list may be near its oldest end now.
    connect(_list->messageModel(), &MessageListModel::olderRevealed, this, [this] {
        if (_list->messageModel()->hiddenOlder() == 0)
            _onScroll(_list->verticalScrollBar()->value());
    });
    connect(_retry, &QPushButton::clicked, this, [this] {
        // Read at the click, so the button can be connected before bindFeed has supplied the
        // function.
        if (_retryFn) _retryFn();
    });
    // The rows (their file, call and reply texts) and the status follow the interface language.
    user_interface::CurrentLanguage::listen(this, [this] {
        _list->setVietnamese(vietnamese());
        // The texts in the rows differ in length between languages, so the row heights have to be
        // worked out again.
        _list->doItemsLayout();
        _retry->setText(Strings::of(this).reload);
        _updateStatus();
    });
}

bool ConversationPane::vietnamese() const { return Strings::of(this).isVietnamese(); }

void ConversationPane::followEmotes(core::EmoteBloc* emotes) {
    if (!emotes) return;
    auto apply = [this](const core::EmoteState& state) {
        // Each alternative of the state has an `emote.data`, so one generic visitor serves them
        // all; it returns a reference and the copy is made only for setEmotes.
        const auto& data = std::visit(
            [](const auto& s) -> const auto& { return s.emote.data; }, state);
        _list->setEmotes({data.begin(), data.end()});
    };
    // The state of this moment is applied by hand before listening, so the bubbles need not wait
    // for the next change.
    apply(emotes->state());
    emotes->listen(this, apply);
}

void ConversationPane::bindFeed(ConversationFeedBase* feed, std::function<void()> loadOlder,
                                std::function<void()> retry) {
    // Held in a QPointer: once the feed is destroyed, _updateStatus and _onScroll find null and
    // leave it alone.
    _feed = feed;
    _loadOlder = std::move(loadOlder);
    _retryFn = std::move(retry);
    connect(feed, &ConversationFeedBase::changed, this, &ConversationPane::_updateStatus);
    connect(feed, &ConversationFeedBase::progressChanged, this,
            [this](const QString& path, double percent) {
                _list->messageModel()->setUploadProgress(path, percent);
            });
    _updateStatus();
}

// Runs `applyRows`, which changes the model, between a measurement of the position and its
// restoring. There are three ways back: to the newest end if the list was there, to the anchor
// message if it is still in the model, or else to the same distance from the bottom.
void ConversationPane::rowsChanged(std::function<void()> applyRows) {
    QScrollBar* bar = _list->verticalScrollBar();
    const int fromBottom = bar->maximum() - bar->value();
    const bool atNewest = _stickToNewest;
    // Away from the newest end, the message at the top of the screen keeps its place: a row
    // that changes (a reaction, an edit) grows or shrinks downwards, a message that comes in
    // below moves nothing the agent reads.
    MessageListModel* model = _list->messageModel();
    std::optional<qint64> anchorId;
    int anchorTop = 0;
    if (!atNewest) {
        const QModelIndex first = _list->indexAt(QPoint(0, 0));
        int row = first.isValid() ? first.row() : -1;
        // A first row cut by the top edge is passed over for the next one, which the reader sees
        // whole. With row 4 at top -40 and height 100, the anchor is row 5 at top 60; if row 4
        // then grows, row 5 still stays at 60.
        if (row >= 0 && row + 1 < model->rowCount() && _list->visualRect(first).top() < 0) ++row;
        // (a line the screen made itself has no id of its own)
        if (row >= 0 && model->message(row).id != -1) {
            anchorId = model->message(row).id;
            anchorTop = _list->visualRect(model->index(row)).top();
        }
    }
    // A model reset moves the scroll bar by itself: that is not the user scrolling.
    _applying = true;
    applyRows();
    // Laid out at once, because visualRect and the bar's maximum are read below and must describe
    // the new rows.
    _list->doItemsLayout();
    _applying = false;
    // Put back to the value from before the change, so that what happened while the rows were
    // applied has no say in it.
    _stickToNewest = atNewest;
    if (atNewest) {
        _list->scrollToNewest();
        // Row heights settle as rows are first painted: stay at the newest once they have.
        QTimer::singleShot(0, _list, [list = _list] { list->scrollToNewest(); });
    } else if (const int row = anchorId ? model->rowOfMessage(*anchorId) : -1; row >= 0) {
        // Shifts the bar by as much as the anchor moved. If it stood at 60 and now, with the bar
        // at 200, stands at 560 after a page of 500 pixels came in above, the bar goes to 200 +
        // 560 - 60 = 700 and the message is at 60 again.
        bar->setValue(bar->value() + _list->visualRect(model->index(row)).top() - anchorTop);
    } else {
        // Without an anchor, because its message is gone or had no id, the distance to the bottom
        // is kept: 700 of 1000 becomes 1200 when the maximum grows to 1500.
        bar->setValue(bar->maximum() - fromBottom);
    }
    _updateStatus();
    // A short list never scrolls: it may already be near its oldest end.
    QTimer::singleShot(0, this, [this] { _onScroll(_list->verticalScrollBar()->value()); });
}

QString ConversationPane::replyText() const { return _replyText->text(); }

QString replyThumbnail(qint64 type, const QString& thumb, const QString& href) {
    namespace kind = core::MessageKind;
    // An image can stand in for its own missing thumbnail, a video cannot: it gives an empty
    // string, and setReplyText then shows the text alone.
    if (type == kind::image || type == kind::sendingImage) return thumb.isEmpty() ? href : thumb;
    if (type == kind::video || type == kind::sendingVideo) return thumb;
    return {};
}

void ConversationPane::setReplyText(const QString& text, const QString& thumbnail) {
    _replyText->setText(text);
    // The old picture goes first, so the banner holds one at most. The QPointer is null after
    // this, which replyThumbnail() reports when no new picture follows.
    delete _replyThumb;
    if (!text.isEmpty() && !thumbnail.isEmpty()) {
        user_interface::MyNetworkImage::Params p;
        p.sy = [](double v) { return user_interface::sy(v); };
        p.url = thumbnail;
        p.width = user_interface::sy(40);
        p.height = user_interface::sy(40);
        p.radius = 6;
        auto* thumb = new user_interface::MyNetworkImage(p, _reply);
        thumb->setObjectName(QStringLiteral("replyThumbnail"));
        // The cast holds because the constructor gives _reply a QHBoxLayout; index 0 puts the
        // picture before the text.
        static_cast<QHBoxLayout*>(_reply->layout())->insertWidget(0, thumb);
        _replyThumb = thumb;
    }
    _reply->setVisible(!text.isEmpty());
}

// The status view replaces the list only when there are no rows. With rows on screen a failed or
// running load leaves the list in view, so a failure while fetching an older page does not hide
// what was already loaded.
void ConversationPane::_updateStatus() {
    if (!_feed) return;
    const bool noRows = _list->model()->rowCount() == 0;
    const auto& s = Strings::of(this);
    // The error is tested before emptiness, so a feed that reports both shows the retry button and
    // not the invitation to start the chat.
    if (noRows && _feed->isError()) {
        _statusText->setText(s.unableToLoadChatResource);
        _retry->show();
    } else if (noRows && _feed->isEmpty()) {
        _statusText->setText(s.letsStartTheChat);
        _retry->hide();
    } else if (noRows && _feed->isLoading()) {
        _statusText->setText(user_interface::symbols::ellipsis());
        _retry->hide();
    } else {
        _status->hide();
        _list->show();
        return;
    }
    _list->hide();
    _status->show();
}

QRect ConversationPane::listGeometry() const { return _list->geometry(); }

bool ConversationPane::eventFilter(QObject* watched, QEvent* event) {
    // The list is only watched: the event goes on to it, since the base class answers the filter.
    if (watched == _list && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
        _placeFloating();
    return QWidget::eventFilter(watched, event);
}

void ConversationPane::_placeFloating() {
    // The viewport's geometry is in the list's coordinates, and the list is the parent of both
    // floating widgets, so nothing needs mapping.
    const QRect area = _list->viewport()->geometry();
    _dateChip->adjustSize();
    _dateChip->move(area.center().x() - _dateChip->width() / 2, area.top() + 8);
    _jumpToNewest->move(area.center().x() - _jumpToNewest->width() / 2,
                        area.bottom() - _jumpToNewest->height() - 10);
    // The viewport is a sibling of both widgets inside the list and would cover them if it lay
    // higher in the stack.
    _dateChip->raise();
    _jumpToNewest->raise();
}

void ConversationPane::_animateTo(int value, int durationMs) {
    // Cleared for every new animation: a flag left from an interrupted jump would make the
    // finished handler pull a scroll to some row down to the newest message.
    _toNewest = false;
    _scrollAnimation->stop();
    _scrollAnimation->setDuration(durationMs);
    _scrollAnimation->setStartValue(_list->verticalScrollBar()->value());
    _scrollAnimation->setEndValue(value);
    _scrollAnimation->start();
}

void ConversationPane::scrollToNewestAnimated() {
    // The maximum is the one known now; rows measured on the way can raise it, which the finished
    // handler makes up for.
    _animateTo(_list->verticalScrollBar()->maximum(), 320);
    // Set after _animateTo, which clears it.
    _toNewest = true;
}

void ConversationPane::scrollToRow(int row, bool highlight, int durationMs) {
    // A row out of range is ignored, so the result of a failed lookup (-1) can be passed in.
    if (row < 0 || row >= _list->model()->rowCount()) return;
    QScrollBar* bar = _list->verticalScrollBar();
    const QRect r = _list->visualRect(_list->model()->index(row, 0));
    // The row's bottom is relative to the viewport, so the bar's value is added to it. With a
    // viewport of 600, the bar at 1000 and the row's bottom at 840, the target is 1000 + 840 - 540
    // = 1300, which puts that bottom at 540. The clamp keeps rows near either end within the bar's
    // range.
    const int viewport = _list->viewport()->height();
    // the row's bottom a tenth of the viewport above the bottom edge
    const int target =
        std::clamp(bar->value() + r.bottom() - int(viewport * 0.9), bar->minimum(), bar->maximum());
    // Must be off before the list moves: while it is on, a change of the bar's range sends the
    // list back to the newest message.
    _stickToNewest = false;
    _animateTo(target, durationMs);
    if (highlight) {
        _list->bubbleDelegate()->setHighlightedRow(row);
        _list->viewport()->update();
        // Starting a running timer begins its interval anew, so a second highlight gets its full
        // time.
        _highlightTimer->start();
    }
}

void ConversationPane::_updateDisplayedDate() {
    // Looks just below the top edge, in the middle of the width. If no row lies there, the chip
    // keeps its day.
    const QModelIndex top = _list->indexAt(QPoint(_list->viewport()->width() / 2, 2));
    if (!top.isValid()) return;
    const qint64 seconds = _list->messageModel()->message(top.row()).createdAtTimestamp;
    const QDateTime at = QDateTime::fromSecsSinceEpoch(seconds);
    const qint64 day = at.date().toJulianDay();
    // The Julian day is one number for all times of a local calendar day, so scrolling within a
    // day formats nothing. The test for text lets the first call through.
    if (day == _displayedDay && !_dateChip->text().isEmpty()) return;
    _displayedDay = day;
    _dateChip->setText(user_interface::customChatDateFormat(at));
    // A new text changes the chip's width, so it has to be centred again.
    _placeFloating();
}

void ConversationPane::_onScroll(int value) {
    const int fromNewest = _list->verticalScrollBar()->maximum() - value;
    const bool far = fromNewest > kJumpButtonOffset && _list->model()->rowCount() > 0;
    if (far != _jumpToNewest->isVisible()) {
        _jumpToNewest->setVisible(far);
        _placeFloating();
    }
    // The chip belongs to scrolling back: not to rows being applied, not to the newest end, where
    // the distance is 0, and not to an empty list.
    if (!_applying && fromNewest > 0 && _list->model()->rowCount() > 0) {
        _updateDisplayedDate();
        if (!_dateChip->isVisible()) {
            _dateChip->show();
            _placeFloating();
        }
        if (!_hideDateTimer->isActive()) _hideDateTimer->start();
    }
    // Emitted even while rows are applied, since views floating over the list have to follow those
    // moves as well.
    Q_EMIT listScrolled();
    if (_applying) return;
    // Within 16 pixels of the end still counts as the newest message: with a maximum of 1000, a
    // value of 984 sticks and 983 does not. The request for older rows below runs on each scroll
    // step near the top; the feed's loading flag keeps it from being repeated while a page is on
    // its way.
    _stickToNewest = value >= _list->verticalScrollBar()->maximum() - 16;
    // Oldest messages are at the top: near value 0 the next older page is due, once
    // the rows already there are all shown.
    if (value <= kLoadAhead && _loadOlder && _feed && !_feed->isLoading() &&
        !_feed->hasReachedMax() && _list->model()->rowCount() > 0 &&
        _list->messageModel()->hiddenOlder() == 0)
        _loadOlder();
}

}  // namespace chatting

#include "moc_conversation_pane.cpp"
