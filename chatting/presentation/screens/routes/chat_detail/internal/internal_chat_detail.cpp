#include "chatting/presentation/screens/routes/chat_detail/internal/internal_chat_detail.h"

#include <QDateTime>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "auth/presentation/blocs/authentication/authentication_bloc.h"
#include "chatting/domain/repositories/internal_chat_repository.h"
#include "chatting/presentation/blocs/internal_chat/internal_chat_bloc.h"
#include "chatting/presentation/blocs/pin_chat/pin_chat_bloc.h"
#include "chatting/presentation/screens/routes/chat_detail/conversation_pane.h"
#include "chatting/presentation/screens/routes/chat_detail/info/internal_chat_info.h"
#include "chatting/presentation/screens/routes/chat_detail/list_member_react/list_member_react.h"
#include "chatting/presentation/screens/routes/user/user_detail.h"
#include "chatting/presentation/widgets/items/bubble_message.h"
#include "chatting/presentation/widgets/items/message_list_model.h"
#include "chatting/utils/open_page.h"
#include "chatting/utils/place_call.h"
#include "core/constants/global_vars.h"
#include "core/presentation/blocs/app_bloc.h"
#include "core/presentation/blocs/emote_bloc.h"
#include "core/presentation/blocs/mqtt_bloc.h"
#include "core/presentation/blocs/save_chat_detail_bloc.h"
#include "foundation/async/spawn.h"
#include "foundation/di/scope.h"
#include "foundation/json/codec.h"
#include "foundation/nav/navigator.h"
#include "foundation/store/preferences.h"
#include "user_interface/presentation/localization/chatting_strings.h"
#include "user_interface/utils/bottom_sheet.h"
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
    if (!_params.hideBackButton) {
        auto* back = new QToolButton(_pane);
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
    _feed->onRowsChanged = [cache](qint64 id, const std::vector<core::ChatDetail>& rows) {
        if (cache) cache->add(core::AddSaveChat{id, rows});
    };
    _feed->onSent = [chats](const core::ChatDetail& m) {
        if (chats) chats->add(RefreshInternalChatWithChatDetailEvent{m});
    };
    connect(_feed, &ConversationFeedBase::changed, this, &InternalChatDetail::_showRows);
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
    _renderHeader();
    std::vector<core::ChatDetail> cached;
    if (_cache && fromCache) cached = _cache->getChatDetailById(_chatInfo.id);
    const bool current = !cached.empty() && !_chatInfo.lastMessage.isEmpty() &&
                         folded(cached.front().content) == folded(_chatInfo.lastMessage);
    if (_pins) _pins->add(GetPinListEvent{_chatInfo.id});
    foundation::spawn(_feed->open(_chatInfo.id, std::move(cached), current));
    if (_chats) _chats->add(ReadMessage{_chatInfo.id});
    if (_params.onRead) _params.onRead(_chatInfo.id);
}

void InternalChatDetail::reloadWithNewChat(core::ChatInfo info) {
    if (info.id == _chatInfo.id) return;
    _saveLastRead();
    _leave();
    _chatInfo = std::move(info);
    _replyTo.reset();
    _editMessageId = 0;
    _pane->setReplyText({});
    _pane->composer()->setText(QString());
    _open(true);
}

void InternalChatDetail::_showRows() {
    _pane->rowsChanged(
        [this] { _pane->list()->messageModel()->setChatDetails(_feed->messages(), _user.id); });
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
    _pane->setReplyText(Strings::of(this).replyingToPattern.arg(m->senderName));
    _pane->composer()->textField()->setFocus();
}

void InternalChatDetail::startEdit(qint64 messageId) {
    const auto* m = _message(messageId);
    if (!m || m->id < 0) return;
    _editMessageId = m->id;
    _replyTo.reset();
    _pane->setReplyText(Strings::of(this).edit + QStringLiteral(": ") + m->content.left(80));
    _pane->composer()->setText(m->content);
    _pane->composer()->textField()->setFocus();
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
    _chats->add(UpdateInternalChatDetail{_chatInfo.id, _feed->messages()});
}

void InternalChatDetail::_renderHeader() {
    _pane->title()->setText(_chatInfo.name);
    _pane->subtitle()->setText(
        InternalChatInfo::memberCountText(qsizetype(_chatInfo.users.size()), _pane->vietnamese()));
    _callButton->setVisible(!_chatInfo.directCall.isEmpty());
}

bool InternalChatDetail::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease &&
        watched->objectName() == QLatin1String("conversationHeader"))
        _goToInfo();
    return QWidget::eventFilter(watched, event);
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
