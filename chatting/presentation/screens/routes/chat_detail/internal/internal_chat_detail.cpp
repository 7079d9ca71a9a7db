#include "chatting/presentation/screens/routes/chat_detail/internal/internal_chat_detail.h"

#include <QDateTime>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QResizeEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include "auth/presentation/blocs/authentication/authentication_bloc.h"
#include "chatting/domain/repositories/internal_chat_repository.h"
#include "chatting/presentation/blocs/internal_chat/internal_chat_bloc.h"
#include "chatting/presentation/blocs/pin_chat/pin_chat_bloc.h"
#include "chatting/presentation/screens/routes/chat_detail/conversation_gallery.h"
#include "chatting/presentation/screens/routes/chat_detail/conversation_pane.h"
#include "chatting/presentation/screens/routes/chat_detail/conversation_read.h"
#include "chatting/presentation/screens/routes/chat_detail/info/internal_chat_info.h"
#include "chatting/presentation/screens/routes/chat_detail/internal/mention_keys.h"
#include "chatting/presentation/screens/routes/chat_detail/internal/mentions.h"
#include "chatting/presentation/screens/routes/chat_detail/list_grounds_forward_chat/list_grounds_forward_chat.h"
#include "chatting/presentation/screens/routes/chat_detail/list_member_react/list_member_react.h"
#include "chatting/presentation/screens/routes/chat_detail/row_edits.h"
#include "chatting/presentation/screens/routes/user/user_detail.h"
#include "chatting/presentation/widgets/bottom_sheet/pinned_message_sheet.h"
#include "chatting/presentation/widgets/items/bubble_message.h"
#include "chatting/presentation/widgets/items/bubble_text.h"
#include "chatting/presentation/widgets/items/message_list_model.h"
#include "chatting/utils/open_page.h"
#include "chatting/utils/place_call.h"
#include "core/constants/global_vars.h"
#include "core/presentation/blocs/app_bloc.h"
#include "core/presentation/blocs/emote_bloc.h"
#include "core/presentation/blocs/mqtt_bloc.h"
#include "core/presentation/blocs/save_chat_detail_bloc.h"
#include "core/utils/string_extension.h"
#include "foundation/async/spawn.h"
#include "foundation/di/scope.h"
#include "foundation/json/codec.h"
#include "foundation/nav/navigator.h"
#include "foundation/store/preferences.h"
#include "user_interface/presentation/localization/chatting_strings.h"
#include "user_interface/utils/bottom_sheet.h"
#include "user_interface/utils/paint.h"
#include "user_interface/utils/toast.h"

namespace chatting {

namespace {
using Strings = user_interface::LocalizationFacade<user_interface::ChattingStrings>;

QString folded(const QString& text) { return text.trimmed().toLower(); }

QCoro::Task<> finished() { co_return; }
}  // namespace

InternalChatDetail::InternalChatDetail(Params params, QWidget* parent)
    : QWidget(parent), _params(std::move(params)), _chatInfo(_params.chatInfo) {
    auto& scope = foundation::Scope::of(this);
    _repository = &scope.get<InternalChatRepository>();
    if (auto* auth = scope.findOrBuild<auth::AuthenticationBloc>()) {
        const auto info = std::visit([](const auto& s) { return s.information; }, auth->state());
        _user = FeedUser{info.id, info.username, info.fullName};
    }

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    _pane = new ConversationPane(this);
    column->addWidget(_pane);
    _pane->followEmotes(scope.findOrBuild<core::EmoteBloc>());
    if (!_params.hideBackButton) {
        auto* back = new QToolButton(_pane);
        back->setObjectName(QStringLiteral("conversationBack"));
        back->setText(QStringLiteral("←"));
        back->setAutoRaise(true);
        _pane->headerActions()->insertWidget(0, back);
        connect(back, &QToolButton::clicked, this, &InternalChatDetail::backRequested);
    }

    InternalChatRepository* repo = _repository;
    _chats = scope.findOrBuild<InternalChatBloc>();
    _cache = scope.findOrBuild<core::SaveChatDetailBloc>();
    _pins = scope.findOrBuild<PinChatBloc>();
    QPointer<InternalChatBloc> chats = _chats;
    InternalConversationFeed::Backend backend;
    backend.page = [repo](qint64 id, qint64 page) { return repo->getInternalChatDetail(id, page); };
    backend.sendText = [repo](qint64 id, QString text, std::optional<qint64> reply) {
        return repo->sendInternalMessage(id, std::move(text), reply);
    };
    backend.sendImage = [repo](qint64 id, QString path, ProgressCallback progress) {
        return repo->sendInternalImageMessage(std::move(path), id, std::move(progress));
    };
    backend.sendFile = [repo](qint64 id, QString path, ProgressCallback progress) {
        return repo->sendInternalFileMessage(std::move(path), id, std::move(progress));
    };
    if (chats) {
        // Answers that come after a sign-out are dropped with the list holder's session.
        auto session = std::make_shared<foundation::Ticket>(chats->sessionTicket());
        backend.sessionAlive = [session] { return bool(*session); };
    }
    _feed = new InternalConversationFeed(std::move(backend), this);
    _feed->user = _user;
    QPointer<core::SaveChatDetailBloc> cache = _cache;
    _feed->onRowsChanged = [cache](qint64 id, const std::deque<core::ChatDetail>& rows) {
        // The cache keeps the newest messages only: copy no more than it keeps.
        if (!cache) return;
        const size_t kept = std::min(rows.size(), core::SaveChatDetailBloc::kMaxMessagesPerChat);
        cache->add(core::AddSaveChat{
            id, std::vector<core::ChatDetail>(rows.begin(), rows.begin() + qsizetype(kept))});
    };
    _feed->onSent = [chats](const core::ChatDetail& m) {
        if (chats) chats->add(RefreshInternalChatWithChatDetailEvent{m});
    };
    connect(_feed, &ConversationFeedBase::rowsEdited, this, &InternalChatDetail::_showRows);
    connect(_feed, &ConversationFeedBase::toastRequested, this,
            [this](const QString& text, bool longToast) { _toast(text, true, longToast); });
    _pane->bindFeed(
        _feed, [this] { foundation::spawn(_feed->loadMore()); },
        [this] { foundation::spawn(_feed->refresh()); });

    MessageListView* list = _pane->list();
    connect(_pane->composer(), &MyChatTextField::sendText, this, &InternalChatDetail::sendMessage);
    connect(_pane->composer(), &MyChatTextField::sendFile, this,
            [this](const QString& f) { foundation::spawn(_feed->sendPicked(QStringList{f})); });
    connect(_pane->composer(), &MyChatTextField::sendVideo, this,
            [this](const QString& f) { foundation::spawn(_feed->sendFile(f, true)); });
    _pane->composer()->setImageSender([this](QStringList files, QString text) {
        // The rows show at once; the uploads go on without holding the composer.
        if (_editMessageId != 0 && !text.trimmed().isEmpty()) {
            sendMessage(text);
            text.clear();
        }
        foundation::spawn(_feed->sendImages(std::move(files), std::move(text)));
        return finished();
    });
    connect(_pane, &ConversationPane::replyCancelled, this, &InternalChatDetail::cancelReply);
    connect(list, &MessageListView::resendRequested, this,
            [this](const BubbleMessage& m) { foundation::spawn(_feed->resend(m.id)); });
    connect(list, &MessageListView::replyRequested, this,
            [this](const BubbleMessage& m) { reply(m.id); });
    connect(
        list, &MessageListView::emojiChosen, this,
        [this](const BubbleMessage& m, const QString& e) { foundation::spawn(react(m.id, e)); });
    connect(list, &MessageListView::menuActionChosen, this, &InternalChatDetail::_onMenu);
    connect(list, &MessageListView::quoteTapped, this, [list](const BubbleMessage& m) {
        const int row = list->messageModel()->rowOfMessage(m.id);
        if (row >= 0)
            list->scrollTo(list->model()->index(row, 0), QAbstractItemView::PositionAtCenter);
    });

    // Mentions: the members offered over the bottom of the list, the "@" jump button.
    _suggestionPanel = new QListWidget(this);
    _suggestionPanel->setObjectName(QStringLiteral("mentionSuggestions"));
    _suggestionPanel->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    _suggestionPanel->setStyleSheet(QStringLiteral(
        "QListWidget#mentionSuggestions { background: white; border: 1px solid #E0E3E8;"
        " border-radius: 8px; } QListWidget#mentionSuggestions::item {"
        " border-top: 1px solid #EEF0F3; padding-left: 8px; }"));
    _suggestionPanel->hide();
    connect(_suggestionPanel, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { onMention(item->data(Qt::UserRole).toString()); });
    auto* mentionKeys = new MentionKeys(_suggestionPanel, _pane->composer()->textField(), this);
    connect(mentionKeys, &MentionKeys::picked, this, &InternalChatDetail::onMention);
    connect(mentionKeys, &MentionKeys::dismissed, this, [this] {
        _suggestions.clear();
        _showSuggestions();
    });
    _mentionButton = new QToolButton(this);
    _mentionButton->setObjectName(QStringLiteral("mentionJump"));
    _mentionButton->setText(QStringLiteral("@"));
    _mentionButton->setFixedSize(36, 36);
    _mentionButton->setStyleSheet(QStringLiteral(
        "QToolButton#mentionJump { background: #E53935; color: white; border-radius: 18px;"
        " font-weight: bold; font-size: 16px; }"));
    _mentionButton->hide();
    connect(_mentionButton, &QToolButton::clicked, this, &InternalChatDetail::scrollToMention);
    _pane->list()->installEventFilter(this);
    connect(_pane->composer(), &MyChatTextField::textEdited, this,
            &InternalChatDetail::_onChangeText);

    // The gallery panel under the composer, opened from its button in the header.
    _gallery = new ConversationGallery(
        [this](QStringList files) { foundation::spawn(_feed->sendPicked(std::move(files))); },
        this);
    column->addWidget(_gallery);
    _galleryButton = new QToolButton(_pane);
    _galleryButton->setObjectName(QStringLiteral("galleryButton"));
    _galleryButton->setAutoRaise(true);
    _galleryButton->setCheckable(true);
    _galleryButton->setIcon(
        QIcon(user_interface::assetPixmap(QStringLiteral("assets/icons/image.png"), {22, 22})));
    _galleryButton->setToolTip(Strings::of(this).isVietnamese() ? QString::fromUtf8("Thư viện ảnh")
                                                                : QStringLiteral("Gallery"));
    _pane->headerActions()->addWidget(_galleryButton);
    connect(_galleryButton, &QToolButton::clicked, _gallery, &ConversationGallery::toggle);
    connect(_gallery, &ConversationGallery::openChanged, _galleryButton, &QToolButton::setChecked);
    connect(_gallery, &ConversationGallery::picked, this,
            [this] { _pane->composer()->textField()->setFocus(); });
    connect(_pane->composer(), &MyChatTextField::tapped, _gallery,
            [this] { _gallery->setOpen(false); });

    // The pinned-message bar: the newest pin, who wrote it, and the list of them all.
    _pinBar = new QWidget(_pane);
    _pinBar->setObjectName(QStringLiteral("pinBar"));
    _pinBar->setAttribute(Qt::WA_StyledBackground);
    _pinBar->setStyleSheet(
        QStringLiteral("QWidget#pinBar { background: white; border-bottom: 1px solid #E0E3E8; }"));
    auto* pinRow = new QHBoxLayout(_pinBar);
    pinRow->setContentsMargins(12, 6, 8, 6);
    auto* pinIcon = new QLabel(_pinBar);
    pinIcon->setPixmap(
        user_interface::assetPixmap(QStringLiteral("assets/chat_icons/chat_pined.png"), {20, 20}));
    auto* pinText = new QVBoxLayout;
    _pinPreview = new QLabel(_pinBar);
    _pinPreview->setTextFormat(Qt::PlainText);
    _pinSender = new QLabel(_pinBar);
    _pinSender->setTextFormat(Qt::PlainText);
    _pinSender->setStyleSheet(QStringLiteral("color: #757575;"));
    pinText->addWidget(_pinPreview);
    pinText->addWidget(_pinSender);
    _pinListButton = new QToolButton(_pinBar);
    _pinListButton->setObjectName(QStringLiteral("pinListButton"));
    _pinListButton->setText(QString::fromUtf8("☰"));
    _pinListButton->setAutoRaise(true);
    connect(_pinListButton, &QToolButton::clicked, this, [this] { openPinnedMessages(); });
    pinRow->addWidget(pinIcon);
    pinRow->addLayout(pinText, 1);
    pinRow->addWidget(_pinListButton);
    _pane->bannerArea()->addWidget(_pinBar);
    _pinBar->hide();
    if (_pins) _pins->listen(this, [this](const PinChatState&) { _showPins(); });
    // The group page from the header, profiles from names and pictures, who reacted.
    connect(list, &MessageListView::usernameTapped, this, &InternalChatDetail::_onUsernameTap);
    connect(list, &MessageListView::userTapped, this, &InternalChatDetail::_openSender);
    connect(list, &MessageListView::reactionSummaryTapped, this,
            &InternalChatDetail::_showReactions);
    if (auto* header = _pane->findChild<QWidget*>(QStringLiteral("conversationHeader"))) {
        header->installEventFilter(this);
        header->setCursor(Qt::PointingHandCursor);
    }
    _callButton = new QToolButton(_pane);
    _callButton->setObjectName(QStringLiteral("callButton"));
    _callButton->setText(QStringLiteral("☎"));
    _callButton->setFixedSize(36, 36);
    _callButton->setCursor(Qt::PointingHandCursor);
    _callButton->setStyleSheet(QStringLiteral(
        "QToolButton { border: 2px solid #2EAD5B; border-radius: 18px; color: #2EAD5B; "
        "background: white; font-size: 16px; }"));
    _pane->headerActions()->addWidget(_callButton);
    connect(_callButton, &QToolButton::clicked, this,
            [this] { placeChatCall(this, _chatInfo.directCall, _chatInfo.directCall); });
    if (auto* app = scope.findOrBuild<core::AppBloc>()) {
        app->listen(this, [this](const core::AppState& state) {
            const auto* updated = std::get_if<core::ChatUpdated>(&state);
            if (!updated || updated->chatInfo.id != _chatInfo.id) return;
            _chatInfo = updated->chatInfo;
            _renderHeader();
        });
    }

    if (auto* mqtt = scope.findOrBuild<core::MQTTBloc>()) {
        mqtt->listen(this, [this](const core::MQTTState& state) {
            const auto* m = std::get_if<core::MQTTMessageInternalChat>(&state);
            if (!m) return;
            const auto& d = m->model.data;
            const qint64 chat = d.data ? d.data->internal_chat_id : -1;
            if (chat == _chatInfo.id) _onBroker();
        });
    }
    _open(true);
}

InternalChatDetail::~InternalChatDetail() {
    _saveLastRead();
    _leave();
    if (core::GlobalVars::currentInternalChatId == _chatInfo.id)
        core::GlobalVars::currentInternalChatId = -1;
}

void InternalChatDetail::_open(bool fromCache) {
    core::GlobalVars::currentInternalChatId = int(_chatInfo.id);
    _restoreLastReadIndex();
    _renderHeader();
    std::vector<core::ChatDetail> cached;
    if (_cache && fromCache) cached = _cache->getChatDetailById(_chatInfo.id);
    const bool current = !cached.empty() && !_chatInfo.lastMessage.isEmpty() &&
                         folded(cached.front().content) == folded(_chatInfo.lastMessage);
    if (_pins) _pins->add(GetPinListEvent{_chatInfo.id});
    foundation::spawn(_feed->open(_chatInfo.id, std::move(cached), current));
    if (_chats) _chats->add(ReadMessage{_chatInfo.id});
    if (_params.onRead) _params.onRead(_chatInfo.id);
    readConversationNotifications(this, core::ConversationKind::staff, _chatInfo.id);
}

void InternalChatDetail::reloadWithNewChat(core::ChatInfo info) {
    if (info.id == _chatInfo.id) return;
    _saveLastRead();
    _leave();
    _chatInfo = std::move(info);
    _replyTo.reset();
    _editMessageId = 0;
    _pane->setReplyText({});
    _writeComposer(QString());
    _suggestions.clear();
    _showSuggestions();
    _open(true);
}

void InternalChatDetail::_showRows(const RowEdit& edit) {
    _pane->rowsChanged([this, &edit] {
        applyRowEdit(*_pane->list()->messageModel(), _feed->messages(), edit, _user.id);
    });
    _updateMentionIndexes();
}

void InternalChatDetail::sendMessage(const QString& text) {
    if (_editMessageId != 0) {
        _feed->replaceContent(_editMessageId, text.trimmed());
        _editMessageId = 0;
        cancelReply();
        return;
    }
    const auto reply = _replyTo;
    cancelReply();
    foundation::spawn(_feed->sendText(text, reply));
}

const core::ChatDetail* InternalChatDetail::_message(qint64 id) const {
    for (const auto& m : _feed->messages())
        if (m.id == id) return &m;
    return nullptr;
}

void InternalChatDetail::reply(qint64 messageId) {
    const auto* m = _message(messageId);
    if (!m || m->id < 0) return;
    _replyTo = *m;
    _pane->setReplyText(_replyBannerText(*m));
    _pane->composer()->textField()->setFocus();
}

void InternalChatDetail::startEdit(qint64 messageId) {
    const auto* m = _message(messageId);
    if (!m || m->id < 0) return;
    _editMessageId = m->id;
    _replyTo.reset();
    // the text under edit is the message's plain text, markup left out
    const QString text = BubbleText::htmlDocumentText(m->content);
    _pane->setReplyText(QStringLiteral("Edit message\n") + _bannerLine(text));
    _writeComposer(text);
    _pane->composer()->textField()->setFocus();
}

QString InternalChatDetail::_bannerLine(const QString& text) {
    constexpr qsizetype kShown = 160;
    QString line = text.simplified();
    if (line.size() > kShown) line = line.left(kShown) + QChar(0x2026);
    return line;
}

QString InternalChatDetail::_replyBannerText(const core::ChatDetail& m) const {
    const auto& s = Strings::of(this);
    QString who = m.user.fullName.isEmpty() ? m.senderName : m.user.fullName;
    if (m.senderId == _user.id) who = s.yourself.toLower();
    QString kind;
    if (m.type == 2) kind = s.image + QStringLiteral(": ");
    if (m.type == 4) kind = s.file + QStringLiteral(": ");
    if (m.type == 6) kind = QStringLiteral("Video: ");
    return s.replyingToPattern.arg(who) + QLatin1Char('\n') +
           _bannerLine(kind + BubbleText::htmlDocumentText(m.content));
}

void InternalChatDetail::cancelReply() {
    _replyTo.reset();
    if (_editMessageId == 0) _pane->setReplyText({});
}

QCoro::Task<> InternalChatDetail::react(qint64 messageId, QString emoji) {
    if (messageId < 0) co_return;
    QPointer<InternalChatDetail> self(this);
    InternalChatRepository* repo = _repository;
    try {
        auto answer = co_await repo->sendEmote(messageId, emoji);
        if (!self) co_return;
        if (!answer.success) _toast(Strings::of(this).failed, true);
        foundation::spawn(_feed->refresh());
    } catch (const std::exception& e) {
        if (self) _toast(Strings::of(this).failed + QString::fromUtf8(": ") + failureText(e), true);
    }
}

void InternalChatDetail::pin(qint64 messageId) {
    if (messageId < 0 || !_pins) return;
    _pins->add(AddPinChatEvent{_chatInfo.id, messageId});
}

QCoro::Task<> InternalChatDetail::deleteMessage(qint64 messageId) {
    QPointer<InternalChatDetail> self(this);
    if (messageId < 0) {
        _feed->dismiss(messageId);
        co_return;
    }
    InternalChatRepository* repo = _repository;
    try {
        auto answer = co_await repo->detailChatDelete(messageId);
        if (!self) co_return;
        if (!answer.success) {
            _toast(Strings::of(this).failed, true);
            co_return;
        }
        foundation::spawn(_feed->refresh());
    } catch (const std::exception& e) {
        if (self) _toast(Strings::of(this).failed + QString::fromUtf8(": ") + failureText(e), true);
    }
}

void InternalChatDetail::_onMenu(MessageAction action, const BubbleMessage& message) {
    switch (action) {
        case MessageAction::reply:
            reply(message.id);
            break;
        case MessageAction::edit:
            startEdit(message.id);
            break;
        case MessageAction::pin:
            pin(message.id);
            break;
        case MessageAction::forward:
            if (message.id >= 0)
                ListGroundsForwardChat::open(this, _chats, _repository, message.id, _chatInfo.id);
            break;
        case MessageAction::deleteMessage:
            foundation::spawn(deleteMessage(message.id));
            break;
        default:
            break;  // copy and download are the list's own
    }
}

void InternalChatDetail::_onBroker() { foundation::spawn(_feed->refresh()); }

QString InternalChatDetail::lastReadKey() const {
    if (_user.id < 0) return {};
    return QStringLiteral("internal_chat_last_read_%1_%2").arg(_chatInfo.id).arg(_user.id);
}

void InternalChatDetail::_saveLastRead() {
    const QString key = lastReadKey();
    if (key.isEmpty()) return;
    // The newest stored message: a temporary row is never a read position.
    for (const auto& m : _feed->messages()) {
        if (m.id < 0) continue;
        foundation::Preferences::instance().setInt(key, m.id);
        return;
    }
}

void InternalChatDetail::_leave() {
    if (_feed->page() <= 0 && !_feed->isEmpty()) return;
    if (!_chats) return;
    _chats->add(ReadInternalChatEvent{_chatInfo});
    const auto& rows = _feed->messages();
    _chats->add(UpdateInternalChatDetail{_chatInfo.id,
                                         std::vector<core::ChatDetail>(rows.begin(), rows.end())});
}

void InternalChatDetail::_writeComposer(const QString& text) {
    // what the screen writes is not typing: it offers no mention
    _writingComposer = true;
    _pane->composer()->setText(text);
    _writingComposer = false;
}

void InternalChatDetail::_onChangeText(const QString& text) {
    if (_writingComposer) return;
    if (const auto q = mentions::query(text)) {
        _suggestions = mentions::suggestions(_chatInfo.users, *q, _user.id);
    } else if (!_suggestions.empty()) {
        _suggestions.clear();
    } else {
        return;
    }
    _showSuggestions();
}

void InternalChatDetail::_showSuggestions() {
    _suggestionPanel->clear();
    // a chat of two has no one else to name
    const bool shown = !_suggestions.empty() && _chatInfo.users.size() != 2;
    if (shown) {
        const QIcon mention(
            user_interface::assetPixmap(QStringLiteral("assets/icons/icon_mention.png"), {30, 30}));
        for (const auto& u : _suggestions) {
            auto* item = new QListWidgetItem(_suggestionPanel);
            if (mentions::isAll(u)) {
                item->setIcon(mention);
                item->setText(QString::fromUtf8("Báo cho cả nhóm   @All"));
            } else {
                item->setText(u.name + QStringLiteral("   @") + u.username);
            }
            item->setData(Qt::UserRole, u.username);
            item->setSizeHint(QSize(0, 50));
        }
    }
    if (shown) _suggestionPanel->setCurrentRow(0);  // Enter picks the first
    _suggestionPanel->setVisible(shown);
    _placeFloating();
}

void InternalChatDetail::onMention(const QString& username) {
    const auto text = mentions::insert(_pane->composer()->text(), username);
    if (!text) return;
    _writeComposer(*text);
    _suggestions.clear();
    _showSuggestions();
    _pane->composer()->textField()->setFocus();
}

void InternalChatDetail::_restoreLastReadIndex() {
    _lastReadIndex.reset();
    const QString key = lastReadKey();
    if (key.isEmpty()) return;
    const auto id = foundation::Preferences::instance().getInt(key);
    if (!id) return;
    _lastReadIndex = -1;
    const auto& rows = _feed->messages();
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].id == *id) {
            _lastReadIndex = int(i);
            break;
        }
}

void InternalChatDetail::_updateMentionIndexes() {
    _restoreLastReadIndex();
    _mentionIndexes = mentions::indexes(_feed->messages(), _user.username, _lastReadIndex);
    if (_mentionIndexes.empty())
        _currentMentionIndex = -1;
    else if (_currentMentionIndex < 0 || _currentMentionIndex >= int(_mentionIndexes.size()))
        _currentMentionIndex = 0;
    const bool shown =
        _currentMentionIndex >= 0 && _currentMentionIndex < int(_mentionIndexes.size());
    if (shown != _mentionButton->isVisible()) {
        _mentionButton->setVisible(shown);
        _placeFloating();
    }
}

void InternalChatDetail::scrollToMention() {
    if (_currentMentionIndex < 0 || _currentMentionIndex >= int(_mentionIndexes.size())) return;
    const int t = _mentionIndexes[size_t(_currentMentionIndex)];
    const int rows = _pane->list()->model()->rowCount();
    if (_pane->list()->isVisible() && t < rows) _pane->scrollToRow(rows - 1 - t, true, 400);
    ++_currentMentionIndex;
    _mentionButton->setVisible(_currentMentionIndex < int(_mentionIndexes.size()));
}

void InternalChatDetail::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    _placeFloating();
}

bool InternalChatDetail::eventFilter(QObject* watched, QEvent* event) {
    // the list shrinks when the gallery or a banner opens: the floating views follow it
    if (watched == _pane->list() && event->type() == QEvent::Resize) _placeFloating();
    // a click on the header opens the group page
    if (event->type() == QEvent::MouseButtonRelease &&
        watched->objectName() == QLatin1String("conversationHeader"))
        _goToInfo();
    return QWidget::eventFilter(watched, event);
}

void InternalChatDetail::_placeFloating() {
    const QRect list = _pane->listGeometry().translated(_pane->pos());
    if (_suggestionPanel->isVisible()) {
        const int height = std::min(240, int(_suggestions.size()) * 50 + 4);
        _suggestionPanel->setGeometry(list.left() + 8, list.bottom() - height - 4,
                                      list.width() - 16, height);
    }
    _mentionButton->move(list.right() - _mentionButton->width() - 14,
                         list.bottom() - _mentionButton->height() - 14);
    _mentionButton->raise();
    // the members offered lie over the jump button while the user picks one
    if (_suggestionPanel->isVisible()) _suggestionPanel->raise();
}

void InternalChatDetail::_showPins() {
    const auto* loaded = _pins ? std::get_if<PinListLoaded>(&_pins->state()) : nullptr;
    if (!loaded || loaded->internalChatId != _chatInfo.id || loaded->pinList.data.empty()) {
        _pinBar->hide();
        return;
    }
    const bool vi = Strings::of(this).isVietnamese();
    const auto& first = loaded->pinList.data.front();
    QString prefix;
    if (first.type == core::MessageKind::image || first.type == core::MessageKind::sendingImage)
        prefix = vi ? QString::fromUtf8("Hình ảnh: ") : QStringLiteral("Image: ");
    else if (first.type == core::MessageKind::file)
        prefix = vi ? QString::fromUtf8("Tệp: ") : QStringLiteral("File: ");
    else if (first.type == core::MessageKind::video)
        prefix = QStringLiteral("Video: ");
    QString text = core::StringExtension::htmlText(first.content).simplified();
    if (text.isEmpty() && !first.fileName.basename.isEmpty()) text = first.fileName.basename;
    if (text.isEmpty() && prefix.isEmpty()) text = Strings::of(this).pinnedMessage;
    const QString line = prefix + text;
    _pinPreview->setText(_pinPreview->fontMetrics().elidedText(
        line, Qt::ElideRight, std::max(120, _pane->width() - 120)));
    _pinSender->setText(
        first.senderName.isEmpty()
            ? (vi ? QString::fromUtf8("Tin nhắn của người gửi không xác định")
                  : QStringLiteral("Message from unknown sender"))
            : (vi ? QString::fromUtf8("Tin nhắn của ") : QStringLiteral("Message from ")) +
                  first.senderName);
    _pinBar->show();
}

QWidget* InternalChatDetail::openPinnedMessages() {
    const auto* loaded = _pins ? std::get_if<PinListLoaded>(&_pins->state()) : nullptr;
    if (!loaded || loaded->internalChatId != _chatInfo.id) return nullptr;
    QPointer<InternalChatDetail> self(this);
    return PinnedMessagesSheet::show(this, loaded->pinList.data,
                                     [self](qint64 chatId, qint64 messageId) {
                                         if (self)
                                             foundation::spawn(self->unpin(chatId, messageId));
                                     });
}

QCoro::Task<> InternalChatDetail::unpin(qint64 internalChatId, qint64 messageId) {
    QPointer<InternalChatDetail> self(this);
    InternalChatRepository* repo = _repository;
    bool ok = false;
    try {
        const auto answer = co_await repo->removePin(messageId, internalChatId);
        ok = answer.success;
    } catch (...) {
        ok = false;
    }
    if (!self) co_return;
    const auto& s = Strings::of(this);
    _toast(ok ? s.success : s.failed, !ok);
    if (ok && _pins) _pins->add(GetPinListEvent{internalChatId});
}

void InternalChatDetail::_renderHeader() {
    _pane->title()->setText(_chatInfo.name);
    _pane->subtitle()->setText(
        InternalChatInfo::memberCountText(qsizetype(_chatInfo.users.size()), _pane->vietnamese()));
    _callButton->setVisible(!_chatInfo.directCall.isEmpty());
}

void InternalChatDetail::_goToInfo() {
    QPointer<InternalChatDetail> self(this);
    InternalChatInfo::Params p;
    p.chatInfo = _chatInfo;
    p.heroTag = _params.heroTag.isValid()
                    ? _params.heroTag
                    : QVariant(QStringLiteral("hero_%1").arg(QDateTime::currentMSecsSinceEpoch()));
    p.onUpdated = [self](const core::ChatInfo& updated) {
        if (self) self->_onInfoUpdated(updated);
    };
    pushChatPage(this, [p](foundation::Navigator* nav) { return new InternalChatInfo(p, nav); });
}

void InternalChatDetail::_onInfoUpdated(const core::ChatInfo& updated) {
    if (updated.id != _chatInfo.id) return;
    // A line of this screen telling of the change, as the user's own.
    core::ChatDetail line;
    line.internalChatId = _chatInfo.id;
    line.senderId = _user.id;
    line.senderName = _user.fullName;
    line.user.id = _user.id;
    line.user.username = _user.username;
    line.user.fullName = _user.fullName;
    line.content = Strings::of(this).updated;
    line.type = 0;
    line.createdAtTimestamp = QDateTime::currentSecsSinceEpoch();
    line.idQuotedReply = -1;
    _chatInfo = updated;
    _renderHeader();
    _feed->insertLocal(std::move(line));
    if (_chats) _chats->add(RefreshInternalChatWithChatInfoEvent{updated});
}

void InternalChatDetail::_onUsernameTap(const QString& username) {
    for (const auto& member : _chatInfo.users) {
        if (member.id == -1 || member.username.compare(username, Qt::CaseInsensitive) != 0)
            continue;
        UserDetail::open(this, {member.id, member.name, member.username, member.avatar,
                                QVariant::fromValue(quint64(foundation::json::hashOf(member)))});
        return;
    }
}

void InternalChatDetail::_openSender(const BubbleMessage& message) {
    if (message.userId < 0) return;
    UserDetail::open(this, {message.userId, message.senderName, message.username, message.avatar,
                            QVariant::fromValue(message.id)});
}

void InternalChatDetail::_showReactions(const BubbleMessage& message) {
    const core::ChatDetail* m = _message(message.id);
    if (!m || m->id < 0) return;
    ListMemberReact::Params p;
    p.detailReacts = m->detailReacts;
    p.message = *m;
    p.repository = _repository;
    p.signedInUserId = _user.id;
    if (auto* emotes = foundation::Scope::of(this).findOrBuild<core::EmoteBloc>())
        p.emote = std::visit([](const auto& s) { return s.emote; }, emotes->state());
    QPointer<InternalChatDetail> self(this);
    // The server keeps the reactions: the page shows them again once it took this one.
    p.onEmojiSelected = [self](const core::ChatDetail&, const QString&) {
        if (self) foundation::spawn(self->_feed->refresh());
    };
    user_interface::MyBottomSheet::showMemberReact(
        this, [p](QWidget* parent) { return new ListMemberReact(p, parent); },
        user_interface::Scale::current());
}

void InternalChatDetail::_toast(const QString& text, bool failure, bool longToast) {
    user_interface::MyToast::show(
        text, failure ? user_interface::MyToastType::fail : user_interface::MyToastType::success,
        longToast ? user_interface::MyToastDurationType::Long
                  : user_interface::MyToastDurationType::Short);
}

}  // namespace chatting

#include "moc_internal_chat_detail.cpp"
