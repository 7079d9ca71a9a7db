/*
 * Runs the screen of one staff conversation, joining a feed that holds the messages to the pane
 * that shows them. User actions go from the composer, list and header to the feed; its changes
 * come back as row edits, which `_showRows` applies to the list model before the unread mentions
 * are worked out again. Sending depends on two pieces of state, the message being answered and the
 * id of the one being edited, where 0 means no edit. A chat is entered through `_open`; before it
 * is left, its read position is saved, then the feed leaves it.
 */
#include "chatting/presentation/screens/routes/chat_detail/internal/internal_chat_detail.h"

#include <QDateTime>
#include <QEvent>
#include <QLabel>
#include <QResizeEvent>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "auth/presentation/blocs/authentication/authentication_bloc.h"
#include "chatting/presentation/blocs/conversation/row_edits.h"
#include "chatting/presentation/blocs/internal_chat/internal_chat_bloc.h"
#include "chatting/presentation/blocs/pin_chat/pin_chat_bloc.h"
#include "chatting/presentation/screens/routes/chat_detail/conversation_gallery.h"
#include "chatting/presentation/screens/routes/chat_detail/conversation_header.h"
#include "chatting/presentation/screens/routes/chat_detail/conversation_pane.h"
#include "chatting/presentation/screens/routes/chat_detail/conversation_read.h"
#include "chatting/presentation/screens/routes/chat_detail/conversation_wiring.h"
#include "chatting/presentation/screens/routes/chat_detail/info/internal_chat_info.h"
#include "chatting/presentation/screens/routes/chat_detail/internal/header_actions.h"
#include "chatting/presentation/screens/routes/chat_detail/internal/mention_keys.h"
#include "chatting/presentation/screens/routes/chat_detail/internal/mention_panel.h"
#include "chatting/presentation/screens/routes/chat_detail/internal/mentions.h"
#include "chatting/presentation/screens/routes/chat_detail/internal/pin_bar.h"
#include "chatting/presentation/screens/routes/chat_detail/internal/staff_chat_pages.h"
#include "chatting/presentation/screens/routes/chat_detail/list_grounds_forward_chat/list_grounds_forward_chat.h"
#include "chatting/presentation/widgets/bottom_sheet/pinned_message_sheet.h"
#include "chatting/presentation/widgets/items/bubble_message.h"
#include "chatting/presentation/widgets/items/bubble_text.h"
#include "chatting/presentation/widgets/items/message_list_model.h"
#include "chatting/utils/place_call.h"
#include "core/constants/global_vars.h"
#include "core/presentation/blocs/app_bloc.h"
#include "core/presentation/blocs/emote_bloc.h"
#include "core/presentation/blocs/mqtt_bloc.h"
#include "core/presentation/blocs/save_chat_detail_bloc.h"
#include "foundation/async/spawn.h"
#include "foundation/di/scope.h"
#include "foundation/nav/navigator.h"
#include "foundation/store/preferences.h"
#include "user_interface/presentation/localization/chatting_strings.h"
#include "user_interface/presentation/localization/language.h"
#include "user_interface/utils/toast.h"

namespace chatting {

namespace {
using Strings = user_interface::LocalizationFacade<user_interface::ChattingStrings>;

}  // namespace

// `_chatInfo` is copied from `_params`, since the argument has been moved from by then. Members
// are initialised in the order of their declaration, so `_params` has to stay declared before
// `_chatInfo`.
InternalChatDetail::InternalChatDetail(Params params, QWidget* parent)
    : QWidget(parent), _params(std::move(params)), _chatInfo(_params.chatInfo) {
    auto& scope = foundation::Scope::of(this);
    if (auto* auth = scope.findOrBuild<auth::AuthenticationBloc>()) {
        // The visitor reads `information` from whichever state is active, so each alternative of
        // the authentication state has to carry that field.
        const auto info = std::visit([](const auto& s) { return s.information; }, auth->state());
        _user = FeedUser{info.id, info.username, info.fullName};
    }
    _chats = scope.findOrBuild<InternalChatBloc>();
    _pins = scope.findOrBuild<PinChatBloc>();

    // The feed gets its user, pins, chats and cache, and its signals are connected, before `_open`
    // at the end of the constructor has it open the chat.
    _feed = new InternalConversationFeed(scope.get<InternalChatRepository>(), this);
    _feed->user = _user;
    _feed->setPins(_pins);
    _feed->setChats(_chats);
    _feed->setCache(scope.findOrBuild<core::SaveChatDetailBloc>());
    connect(_feed, &ConversationFeedBase::rowsEdited, this, &InternalChatDetail::_showRows);
    connect(_feed, &ConversationFeedBase::toastRequested, this,
            [this](const QString& text, bool longToast) { _toast(text, true, longToast); });
    connect(_feed, &ConversationFeedBase::actionAnswered, this, &InternalChatDetail::_onAnswer);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    _pane = new ConversationPane(this);
    column->addWidget(_pane);
    _pane->followEmotes(scope.findOrBuild<core::EmoteBloc>());
    _pane->bindFeed(
        _feed, [this] { foundation::spawn(_feed->loadMore()); },
        [this] { foundation::spawn(_feed->refresh()); });

    // Floating over the bottom of the list: the members offered, the "@" jump button.
    _mentionPanel = new MentionPanel(this);
    connect(_mentionPanel, &MentionPanel::chosen, this, &InternalChatDetail::onMention);
    auto* mentionKeys = new MentionKeys(_mentionPanel, _pane->composer()->textField(), this);
    connect(mentionKeys, &MentionKeys::picked, this, &InternalChatDetail::onMention);
    // Offering an empty list is how this class clears the panel; the same call follows a pick and
    // a change of chat.
    connect(mentionKeys, &MentionKeys::dismissed, this,
            [this] { _mentionPanel->offer({}, _chatInfo.users.size()); });
    _mentionJump = new MentionJump(this);
    // `t` counts from the newest message while the rows count from the oldest, hence the reversal:
    // of 50 rows, 0 becomes row 49 and 49 becomes row 0. The test against `rows` keeps the result
    // from going negative.
    connect(_mentionJump, &MentionJump::jumpTo, this, [this](int t) {
        const int rows = _pane->list()->model()->rowCount();
        if (_pane->list()->isVisible() && t < rows) _pane->scrollToRow(rows - 1 - t, true, 400);
    });
    _pane->list()->installEventFilter(this);

    // The gallery panel under the composer, opened from its button in the header.
    _gallery = new ConversationGallery(
        [this](QStringList files) {
            // Picked pictures and files answer nothing: the reply ends with them.
            if (!files.isEmpty()) cancelReply();
            foundation::spawn(_feed->sendPicked(std::move(files)));
        },
        this);
    column->addWidget(_gallery);
    // Needs `_gallery` to exist already, as does `_connectList` below: both connect to it, and a
    // connection to a null object is not made.
    _buildHeaderButtons();

    _pinBar = new PinBar(_pins, _pane);
    _pane->bannerArea()->addWidget(_pinBar);
    connect(_pinBar, &PinBar::listRequested, this, [this] { openPinnedMessages(); });
    _connectList();
    // The member count and the pinned message's author line follow the interface language.
    user_interface::CurrentLanguage::listen(this, [this] {
        _renderHeader();
        _pinBar->setChat(_chatInfo.id);
    });

    if (auto* app = scope.findOrBuild<core::AppBloc>()) {
        // Takes over a newer version of the open chat without going through `_open`, so the reply,
        // the edit and the text in the composer stay as they are. Updates of other chats are
        // dropped by their id.
        app->listen(this, [this](const core::AppState& state) {
            const auto* updated = std::get_if<core::ChatUpdated>(&state);
            if (!updated || updated->chatInfo.id != _chatInfo.id) return;
            _chatInfo = updated->chatInfo;
            _feed->setMembers(_chatInfo.users);
            _renderHeader();
        });
    }
    if (auto* mqtt = scope.findOrBuild<core::MQTTBloc>()) {
        // Unlike the chat updates above, no chat id is compared here before the message goes to
        // the feed.
        mqtt->listen(this, [this](const core::MQTTState& state) {
            if (const auto* m = std::get_if<core::MQTTMessageInternalChat>(&state))
                _feed->live(m->model);
        });
    }
    // Comes last because opening fills the header, the pin bar and the list, and rows that arrive
    // reach `_showRows`, which uses the jump button. All of these must have been built and
    // connected.
    _open(true);
}

// The read position is taken from the feed's messages, so it is saved before the feed leaves the
// chat. The feed is a child object and is still alive here, since children are deleted later, by
// the base destructor. The global id is reset only if it is still this chat's: if this screen
// shows 7 and another has since set 9, the 9 stays.
InternalChatDetail::~InternalChatDetail() {
    _saveLastRead();
    _leave();
    if (core::GlobalVars::currentInternalChatId == _chatInfo.id)
        core::GlobalVars::currentInternalChatId = -1;
}

void InternalChatDetail::_buildHeaderButtons() {
    _headerActions = new InternalHeaderActions(!_params.hideBackButton, _pane);
    _pane->headerActions()->addWidget(_headerActions);
    _galleryButton = _headerActions->galleryButton();
    _callButton = _headerActions->callButton();
    connect(_headerActions, &InternalHeaderActions::backRequested, this,
            &InternalChatDetail::backRequested);
    connect(_headerActions, &InternalHeaderActions::galleryRequested, _gallery,
            &ConversationGallery::toggle);
    connect(_headerActions, &InternalHeaderActions::callRequested, this,
            [this] { placeChatCall(this, _chatInfo.directCall, _chatInfo.directCall); });
    // The check mark follows the panel, not the click, so it also goes out when a tap in the
    // composer closes the gallery.
    connect(_gallery, &ConversationGallery::openChanged, _galleryButton, &QToolButton::setChecked);
    connect(_gallery, &ConversationGallery::picked, this,
            [this] { _pane->composer()->textField()->setFocus(); });
    // a click on the header opens the group page
    _pane->header()->setClickable(true);
    connect(_pane->header(), &ConversationHeader::clicked, this, &InternalChatDetail::_goToInfo);
}

void InternalChatDetail::_connectList() {
    MessageListView* list = _pane->list();
    MyChatTextField* composer = _pane->composer();
    connect(composer, &MyChatTextField::sendText, this, &InternalChatDetail::sendMessage);
    wireConversation(_pane, _feed, this);
    connect(composer, &MyChatTextField::textEdited, this, &InternalChatDetail::_onChangeText);
    connect(composer, &MyChatTextField::tapped, _gallery, [this] { _gallery->setOpen(false); });
    // With an edit open, the typed text becomes the new content of that message and is then
    // emptied, so it is not sent a second time with the pictures. For example, editing message 12
    // with "hi" and one picture replaces the content of 12 by "hi" and sends the picture without
    // text. A blank text leaves the edit open.
    composer->setImageSender([this](QStringList files, QString text) {
        // The rows show at once; the uploads go on without holding the composer.
        if (_editMessageId != 0 && !text.trimmed().isEmpty()) {
            sendMessage(text);
            text.clear();
        }
        // A picture ends the reply: it and the text that goes with it answer nothing.
        if (!files.isEmpty()) cancelReply();
        foundation::spawn(_feed->sendImages(std::move(files), std::move(text)));
        return ConversationFeedBase::done();
    });
    connect(_pane, &ConversationPane::replyCancelled, this, &InternalChatDetail::cancelReply);
    connect(list, &MessageListView::replyRequested, this,
            [this](const BubbleMessage& m) { reply(m.id); });
    connect(
        list, &MessageListView::emojiChosen, this,
        [this](const BubbleMessage& m, const QString& e) { foundation::spawn(react(m.id, e)); });
    connect(list, &MessageListView::menuActionChosen, this, &InternalChatDetail::_onMenu);
    // The profiles from names and pictures, who reacted.
    connect(list, &MessageListView::usernameTapped, this, &InternalChatDetail::_onUsernameTap);
    connect(list, &MessageListView::userTapped, this,
            [this](const BubbleMessage& m) { staff_chat_pages::openSender(this, m); });
    connect(list, &MessageListView::reactionSummaryTapped, this, [this](const BubbleMessage& m) {
        staff_chat_pages::openWhoReacted(this, _feed, m.id);
    });
}

// Shared by the constructor and `reloadWithNewChat`; `_chatInfo` must already be the chat to show,
// as every step here reads it. The global id set first is the one the destructor compares before
// resetting it.
void InternalChatDetail::_open(bool fromCache) {
    core::GlobalVars::currentInternalChatId = int(_chatInfo.id);
    _renderHeader();
    _pinBar->setChat(_chatInfo.id);
    _feed->openChat(_chatInfo, fromCache);
    if (_params.onRead) _params.onRead(_chatInfo.id);
    readConversationNotifications(this, core::ConversationKind::staff, _chatInfo.id);
}

// Saving and leaving work on `_chatInfo`, so both must run before it is replaced; otherwise the
// last message of the old chat would be stored as the read position of the new one. The same id
// returns at once, even when `info` holds newer data.
void InternalChatDetail::reloadWithNewChat(core::ChatInfo info) {
    if (info.id == _chatInfo.id) return;
    _saveLastRead();
    _leave();
    _chatInfo = std::move(info);
    _replyTo.reset();
    // Ids from the old chat must not survive the switch: with an edit id left over, the next text
    // sent would go to `replaceContent` instead of being a new message.
    _editMessageId = 0;
    _pane->setReplyText({});
    _writeComposer(QString());
    _mentionPanel->offer({}, _chatInfo.users.size());
    _open(true);
}

void InternalChatDetail::_showRows(const RowEdit& edit) {
    // `edit` is captured by reference, so the callback may only run before this method returns.
    _pane->rowsChanged([this, &edit] {
        applyRowEdit(*_pane->list()->messageModel(), _feed->messages(), edit, _user.id);
    });
    // Runs after the model is updated, because a jump turns a mention's position into a row by the
    // model's row count.
    _updateMentionIndexes();
}

// A reaction's answer closes the menu whether it succeeded or not. Success is otherwise silent
// except for an unpin, while a failure shows the text that came with it or, if that is empty, a
// general message.
void InternalChatDetail::_onAnswer(FeedAction action, qint64, bool ok, const QString& text) {
    const auto& s = Strings::of(this);
    // The menu that asked stays open until its answer came.
    if (action == FeedAction::react) _pane->list()->closeMenu();
    if (ok) {
        if (action == FeedAction::unpin) _toast(s.success, false);
        return;
    }
    _toast(text.isEmpty() ? s.failed : text, true);
}

void InternalChatDetail::sendMessage(const QString& text) {
    if (_editMessageId != 0) {
        _feed->replaceContent(_editMessageId, text.trimmed());
        // Must be zero before `cancelReply`, which leaves the banner alone while an edit is open.
        _editMessageId = 0;
        cancelReply();
        return;
    }
    foundation::spawn(_sendText(text, _replyTo));
}

// Both parameters are taken by value: the coroutine outlives the call that spawned it, and `reply`
// is read again after the wait. The screen may be destroyed meanwhile, so `self` is tested before
// any member is touched. If the text answered message 40 and the user has since chosen 41, the ids
// differ and the banner for 41 stays.
QCoro::Task<> InternalChatDetail::_sendText(QString text, std::optional<core::ChatDetail> reply) {
    QPointer<InternalChatDetail> self(this);
    co_await _feed->sendText(std::move(text), reply);
    // The banner stays while the text is on its way, so a text sent meanwhile answers the
    // same message; the answer, stored or failed, ends it (unless another was chosen since).
    if (self && reply && _replyTo && _replyTo->id == reply->id) cancelReply();
}

void InternalChatDetail::reply(qint64 messageId) {
    const auto* m = _feed->message(messageId);
    // The message may be gone from the feed, and a negative id marks a temporary row that has no
    // stored id to refer to yet.
    if (!m || m->id < 0) return;
    // Keeps a copy, not the pointer, so the reply does not depend on the feed's rows staying where
    // they are.
    _replyTo = *m;
    _pane->setReplyText(_replyBannerText(*m), replyThumbnail(m->type, m->thumb, m->href));
    _pane->composer()->textField()->setFocus();
}

void InternalChatDetail::startEdit(qint64 messageId) {
    const auto* m = _feed->message(messageId);
    if (!m || m->id < 0) return;
    _editMessageId = m->id;
    // Starting an edit drops a chosen reply, so the banner set below speaks only of the edit.
    _replyTo.reset();
    // the text under edit is the message's plain text, markup left out
    const QString text = BubbleText::htmlDocumentText(m->content);
    _pane->setReplyText(QStringLiteral("Edit message\n") + _bannerLine(text));
    _writeComposer(text);
    _pane->composer()->textField()->setFocus();
}

// Line breaks and runs of spaces collapse into single spaces, so the result is one line. A text of
// 160 characters stays whole; one of 200 is cut to 160 plus the ellipsis, 161 in all.
QString InternalChatDetail::_bannerLine(const QString& text) {
    constexpr qsizetype kShown = 160;
    QString line = text.simplified();
    if (line.size() > kShown) line = line.left(kShown) + QChar(0x2026);
    return line;
}

// The first line names who is answered, the second shows the message. The full name wins over the
// sender name, and the user's own messages replace both with the word for oneself. The kind is put
// in front before shortening, so it counts towards the 160 characters, and a picture without text
// ends in the colon, its trailing space trimmed.
QString InternalChatDetail::_replyBannerText(const core::ChatDetail& m) const {
    const auto& s = Strings::of(this);
    QString who = m.user.fullName.isEmpty() ? m.senderName : m.user.fullName;
    if (m.senderId == _user.id) who = s.yourself.toLower();
    QString kind;
    if (m.type == core::MessageKind::image) kind = s.image + QStringLiteral(": ");
    if (m.type == core::MessageKind::file) kind = s.file + QStringLiteral(": ");
    if (m.type == core::MessageKind::video) kind = QStringLiteral("Video: ");
    return s.replyingToPattern.arg(who) + QLatin1Char('\n') +
           _bannerLine(kind + BubbleText::htmlDocumentText(m.content));
}

void InternalChatDetail::cancelReply() {
    _replyTo.reset();
    // During an edit the banner belongs to the edit, so only the reply is dropped.
    if (_editMessageId == 0) _pane->setReplyText({});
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
            // `reply` and `startEdit` refuse temporary rows themselves; for forwarding the test is
            // made here, before the id is handed to another page.
            if (message.id >= 0)
                ListGroundsForwardChat::open(this, _chats, &_feed->repository(), message.id,
                                             _chatInfo.id);
            break;
        case MessageAction::deleteMessage:
            foundation::spawn(deleteMessage(message.id));
            break;
        default:
            break;  // copy and download are the list's own
    }
}

// The key is separate for each chat and user: chat 7 and user 3 give
// "internal_chat_last_read_7_3". A negative user id gives an empty key, on which nothing is stored
// or looked up.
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

void InternalChatDetail::_leave() { _feed->leave(_chatInfo); }

void InternalChatDetail::_writeComposer(const QString& text) {
    // what the screen writes is not typing: it offers no mention
    _writingComposer = true;
    _pane->composer()->setText(text);
    _writingComposer = false;
}

void InternalChatDetail::_onChangeText(const QString& text) {
    // The flag is tested first, so a text written by the screen does not even reach the panel.
    if (!_writingComposer && _mentionPanel->follow(text, _chatInfo.users, _user.id))
        _placeFloating();
}

void InternalChatDetail::onMention(const QString& username) {
    const auto text = mentions::insert(_pane->composer()->text(), username);
    if (!text) return;
    _writeComposer(*text);
    // Has to be cleared by hand, because `_onChangeText` ignores what `_writeComposer` writes and
    // the old offer would remain.
    _mentionPanel->offer({}, _chatInfo.users.size());
    _pane->composer()->textField()->setFocus();
}

const std::vector<core::ChatUserSuggested>& InternalChatDetail::suggestions() const {
    return _mentionPanel->suggestions();
}
QListWidget* InternalChatDetail::suggestionPanel() const { return _mentionPanel; }
const std::vector<int>& InternalChatDetail::mentionIndexes() const {
    return _mentionJump->mentions();
}
int InternalChatDetail::currentMentionIndex() const { return _mentionJump->current(); }
QToolButton* InternalChatDetail::mentionButton() const { return _mentionJump; }
void InternalChatDetail::scrollToMention() { _mentionJump->next(); }
QWidget* InternalChatDetail::pinBar() const { return _pinBar; }
QLabel* InternalChatDetail::pinPreview() const { return _pinBar->preview(); }
QToolButton* InternalChatDetail::pinListButton() const { return _pinBar->listButton(); }

// Hands the jump button the messages, the user's own name and the position saved on the last
// visit, or none without a user. The floating views are placed again only when the button appears
// or disappears, as that changes the room kept at the end of the list.
void InternalChatDetail::_updateMentionIndexes() {
    const QString key = lastReadKey();
    const auto lastRead =
        key.isEmpty() ? std::nullopt : foundation::Preferences::instance().getInt(key);
    // Rows can come before the screen shows (the cached ones): what counts is whether the
    // button shows with the screen, not whether it is on screen now.
    const bool was = _mentionJump->isVisibleTo(this);
    _mentionJump->follow(_feed->messages(), _user.username, lastRead);
    if (was != _mentionJump->isVisibleTo(this)) _placeFloating();
}

void InternalChatDetail::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    _placeFloating();
}

bool InternalChatDetail::eventFilter(QObject* watched, QEvent* event) {
    // the list shrinks when the gallery or a banner opens: the floating views follow it
    if (watched == _pane->list() && event->type() == QEvent::Resize) _placeFloating();
    // The resize is only observed; passing it to the base class lets the list handle it as usual.
    return QWidget::eventFilter(watched, event);
}

void InternalChatDetail::_placeFloating() {
    // The panel and the button are children of this widget, not of the pane, so the list's
    // rectangle is shifted by the pane's position. In a list 400 wide starting at 0, the panel
    // begins at 8 and is 384 wide.
    const QRect list = _pane->listGeometry().translated(_pane->pos());
    if (_mentionPanel->isVisible()) {
        const int height = _mentionPanel->preferredHeight();
        _mentionPanel->setGeometry(list.left() + 8, list.bottom() - height - 4, list.width() - 16,
                                   height);
    }
    _mentionJump->move(list.right() - _mentionJump->width() - 14,
                       list.bottom() - _mentionJump->height() - 14);
    _mentionJump->raise();
    // The newest message and its status line stand above the jump button, not under it.
    const int room = _mentionJump->isVisibleTo(this) ? _mentionJump->height() + 14 + 8 : 0;
    if (MessageListView* messages = _pane->list(); messages->endSpace() != room) {
        QScrollBar* bar = messages->verticalScrollBar();
        // Read before the end space changes, since that can move the maximum. A reader at the
        // newest message is taken to the new end; one who has scrolled up is not moved.
        const bool atNewest = bar->value() >= bar->maximum();
        messages->setEndSpace(room);
        if (atNewest) bar->setValue(bar->maximum());
    }
    // the members offered lie over the jump button while the user picks one
    if (_mentionPanel->isVisible()) _mentionPanel->raise();
}

QWidget* InternalChatDetail::openPinnedMessages() {
    // The pin state comes from a bloc found in the scope and may be missing, not loaded yet or
    // about another chat; in each of these cases no sheet opens and the result is null.
    const auto* loaded = _pins ? std::get_if<PinListLoaded>(&_pins->state()) : nullptr;
    if (!loaded || loaded->internalChatId != _chatInfo.id) return nullptr;
    // The sheet's callback can be called after this screen and its feed are gone, so it holds a
    // guarded pointer.
    QPointer<InternalConversationFeed> feed(_feed);
    return PinnedMessagesSheet::show(this, loaded->pinList.data,
                                     [feed](qint64 chatId, qint64 messageId) {
                                         if (feed)
                                             foundation::spawn(feed->unpin(chatId, messageId));
                                     });
}

void InternalChatDetail::_renderHeader() {
    _pane->title()->setText(_chatInfo.name);
    _pane->subtitle()->setText(
        InternalChatInfo::memberCountText(qsizetype(_chatInfo.users.size()), _pane->vietnamese()));
    _headerActions->setCallable(!_chatInfo.directCall.isEmpty());
}

void InternalChatDetail::_goToInfo() {
    // The group page may report a change after this screen was destroyed, so the callback goes
    // through a guarded pointer.
    QPointer<InternalChatDetail> self(this);
    staff_chat_pages::openGroupPage(this, _chatInfo, _params.heroTag,
                                    [self](const core::ChatInfo& updated) {
                                        if (self) self->_onInfoUpdated(updated);
                                    });
}

void InternalChatDetail::_onInfoUpdated(const core::ChatInfo& updated) {
    // The screen can have moved to another chat through `reloadWithNewChat` since the group page
    // was opened; a late update of the earlier chat must not replace the current one.
    if (updated.id != _chatInfo.id) return;
    _chatInfo = updated;
    _renderHeader();
    _feed->noteChatUpdated(updated, Strings::of(this).updated);
}

void InternalChatDetail::_onUsernameTap(const QString& username) {
    staff_chat_pages::openMember(this, _chatInfo.users, username);
}

void InternalChatDetail::_toast(const QString& text, bool failure, bool longToast) {
    user_interface::MyToast::show(
        text, failure ? user_interface::MyToastType::fail : user_interface::MyToastType::success,
        longToast ? user_interface::MyToastDurationType::Long
                  : user_interface::MyToastDurationType::Short);
}

}  // namespace chatting

#include "moc_internal_chat_detail.cpp"
