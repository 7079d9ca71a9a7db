#include "chatting/presentation/screens/routes/chat_detail/conversation_pane.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "chatting/presentation/screens/routes/chat_detail/conversation_feed.h"
#include "chatting/presentation/widgets/items/message_list_model.h"
#include "user_interface/presentation/localization/chatting_strings.h"

namespace chatting {

namespace {
using Strings = user_interface::LocalizationFacade<user_interface::ChattingStrings>;
// The next older page is asked for this close to the oldest end.
constexpr int kLoadAhead = 2048;
}  // namespace

ConversationPane::ConversationPane(QWidget* parent) : QWidget(parent) {
    const bool vi = vietnamese();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* header = new QWidget(this);
    header->setObjectName(QStringLiteral("conversationHeader"));
    auto* headerRow = new QHBoxLayout(header);
    auto* names = new QVBoxLayout;
    _title = new QLabel(header);
    _title->setTextFormat(Qt::PlainText);
    QFont bold = _title->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.15);
    _title->setFont(bold);
    _subtitle = new QLabel(header);
    _subtitle->setTextFormat(Qt::PlainText);
    _subtitle->setForegroundRole(QPalette::PlaceholderText);
    names->addWidget(_title);
    names->addWidget(_subtitle);
    headerRow->addLayout(names, 1);
    _actions = new QHBoxLayout;
    headerRow->addLayout(_actions);
    column->addWidget(header);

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
    column->addWidget(_status, 1);
    _status->hide();

    _reply = new QWidget(this);
    auto* replyRow = new QHBoxLayout(_reply);
    _replyText = new QLabel(_reply);
    _replyText->setTextFormat(Qt::PlainText);
    auto* cancel = new QToolButton(_reply);
    cancel->setText(QStringLiteral("✕"));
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

    connect(_list->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &ConversationPane::_onScroll);
    // At the newest message the list stays there while row heights settle and rows come.
    connect(_list->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this](int, int max) {
        if (_stickToNewest) _list->verticalScrollBar()->setValue(max);
    });
    connect(_retry, &QPushButton::clicked, this, [this] {
        if (_retryFn) _retryFn();
    });
}

bool ConversationPane::vietnamese() const { return Strings::of(this).isVietnamese(); }

void ConversationPane::bindFeed(ConversationFeedBase* feed, std::function<void()> loadOlder,
                                std::function<void()> retry) {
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

void ConversationPane::rowsChanged(std::function<void()> applyRows) {
    QScrollBar* bar = _list->verticalScrollBar();
    const int fromBottom = bar->maximum() - bar->value();
    const bool atNewest = _stickToNewest;
    // A model reset moves the scroll bar by itself: that is not the user scrolling.
    _applying = true;
    applyRows();
    _list->doItemsLayout();
    _applying = false;
    _stickToNewest = atNewest;
    if (atNewest) {
        _list->scrollToNewest();
        // Row heights settle as rows are first painted: stay at the newest once they have.
        QTimer::singleShot(0, _list, [list = _list] { list->scrollToNewest(); });
    } else
        bar->setValue(bar->maximum() - fromBottom);
    _updateStatus();
    // A short list never scrolls: it may already be near its oldest end.
    QTimer::singleShot(0, this, [this] { _onScroll(_list->verticalScrollBar()->value()); });
}

void ConversationPane::setReplyText(const QString& text) {
    _replyText->setText(text);
    _reply->setVisible(!text.isEmpty());
}

void ConversationPane::_updateStatus() {
    if (!_feed) return;
    const bool noRows = _list->model()->rowCount() == 0;
    const auto& s = Strings::of(this);
    if (noRows && _feed->isError()) {
        _statusText->setText(s.unableToLoadChatResource);
        _retry->show();
    } else if (noRows && _feed->isEmpty()) {
        _statusText->setText(s.letsStartTheChat);
        _retry->hide();
    } else if (noRows && _feed->isLoading()) {
        _statusText->setText(QStringLiteral("…"));
        _retry->hide();
    } else {
        _status->hide();
        _list->show();
        return;
    }
    _list->hide();
    _status->show();
}

void ConversationPane::_onScroll(int value) {
    if (_applying) return;
    _stickToNewest = value >= _list->verticalScrollBar()->maximum() - 16;
    // Oldest messages are at the top: near value 0 the next older page is due.
    if (value <= kLoadAhead && _loadOlder && _feed && !_feed->isLoading() &&
        !_feed->hasReachedMax() && _list->model()->rowCount() > 0)
        _loadOlder();
}

}  // namespace chatting
