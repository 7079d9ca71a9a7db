/*
 * Runs the screen of one customer conversation, joining the message feed, the pane that shows it,
 * the case actions and the list's SocialChatBloc. The constructor wires these and ends in _open(),
 * which shows cached messages and starts loading; from then on the feed's signals bring changes to
 * _showDetails() and _showRows(). Case entries pass through _onCaseEntry() and mostly end in
 * run(), which hands the action to the feed. _leave() gives the rows back to the list's bloc and
 * has to run while the feed still holds the old conversation, both on a switch and on destruction.
 * _chats may be null, so its uses are guarded.
 */
#include "chatting/presentation/screens/routes/chat_detail/social/social_chat_detail.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QTextDocumentFragment>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "auth/presentation/blocs/authentication/authentication_bloc.h"
#include "chatting/domain/repositories/social_chat_repository.h"
#include "chatting/presentation/blocs/conversation/row_edits.h"
#include "chatting/presentation/blocs/social_chat/social_chat_bloc.h"
#include "chatting/presentation/screens/routes/chat_detail/conversation_header.h"
#include "chatting/presentation/screens/routes/chat_detail/conversation_pane.h"
#include "chatting/presentation/screens/routes/chat_detail/conversation_read.h"
#include "chatting/presentation/screens/routes/chat_detail/conversation_wiring.h"
#include "chatting/presentation/screens/routes/chat_detail/select_user/select_user.h"
#include "chatting/presentation/screens/routes/chat_detail/social/case_action_bar.h"
#include "chatting/presentation/screens/routes/chat_detail/social/customer_links.h"
#include "chatting/presentation/widgets/items/bubble_message.h"
#include "chatting/presentation/widgets/items/bubble_text.h"
#include "chatting/presentation/widgets/items/message_list_model.h"
#include "chatting/presentation/widgets/popup/case_confirm_dialog.h"
#include "core/constants/global_vars.h"
#include "core/presentation/blocs/emote_bloc.h"
#include "core/presentation/blocs/mqtt_bloc.h"
#include "core/services/screens/dashboard_screen_opener.h"
#include "foundation/async/spawn.h"
#include "foundation/di/locator.h"
#include "foundation/di/scope.h"
#include "foundation/html/html_sanitizer.h"
#include "foundation/nav/navigator.h"
#include "user_interface/presentation/localization/chatting_strings.h"
#include "user_interface/presentation/localization/language.h"
#include "user_interface/style/style.h"
#include "user_interface/utils/bottom_sheet.h"
#include "user_interface/utils/color.h"
#include "user_interface/utils/page_transition.h"
#include "user_interface/utils/paint.h"
#include "user_interface/utils/toast.h"

namespace chatting {

namespace {
using Strings = user_interface::LocalizationFacade<user_interface::ChattingStrings>;
}  // namespace

// Keeps `prefix` characters at the start and `suffix` at the end: "0901234567" with 3 and 2
// becomes "090*****67". A negative prefix counts as 0 and a negative suffix by its size, so -2
// acts like 2. When the kept parts would cover the whole text, all of it is starred: "12345" with
// 3 and 2 gives "*****".
QString SocialChatDetail::maskString(const QString& text, int prefix, int suffix) {
    const qsizetype n = text.size();
    const qsizetype p = std::max(0, prefix);
    // Widened before the sign is turned, since the smallest int has no positive counterpart in
    // int.
    const qsizetype s = suffix < 0 ? -qsizetype(suffix) : qsizetype(suffix);
    if (p + s >= n) return QString(n, QLatin1Char('*'));
    return text.left(p) + QString(n - p - s, QLatin1Char('*')) + text.right(s);
}

SocialChatDetail::SocialChatDetail(ConversationInfo chat, QWidget* parent) : QWidget(parent) {
    auto& scope = foundation::Scope::of(this);
    _feed = new SocialConversationFeed(scope.get<SocialChatRepository>(), this);
    _feed->setChat(std::move(chat));
    if (auto* auth = scope.findOrBuild<auth::AuthenticationBloc>()) {
        // The visitor is generic, so each alternative of the authentication state must have an
        // `information` member for this to compile.
        const auto info = std::visit([](const auto& s) { return s.information; }, auth->state());
        _user = FeedUser{info.id, info.username, info.fullName};
        // Has to come before _open() at the end, which builds the phone box with these settings.
        _readMasking(info.hidePhoneNumber);
    }
    _chats = scope.findOrBuild<SocialChatBloc>();
    if (_chats) {
        // A block of this conversation done by the list closes the screen.
        _chats->listen(this, [this](const SocialChatState& state) {
            // The bloc reports blocks of any conversation, so the id decides whether this screen
            // is meant.
            const auto* done = std::get_if<BlockSocialChatDone>(&state);
            if (done && done->chat.id == this->chat().id) Q_EMIT closeRequested();
        });
    }

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    _pane = new ConversationPane(this);
    column->addWidget(_pane);
    _pane->followEmotes(scope.findOrBuild<core::EmoteBloc>());

    _phoneBox = new QComboBox(_pane);
    // The box holds its place in the header from the start; _buildPhones() hides it while the
    // conversation has no numbers.
    _pane->headerActions()->addWidget(_phoneBox);
    connect(_phoneBox, &QComboBox::currentIndexChanged, this,
            [this](int i) { _selectedPhone = i; });

    // The linked customer's record belongs to the dashboard: its entry stands only
    // where the dashboard brings its screens.
    _caseBar = new CaseActionBar(
        foundation::Locator::instance().isRegistered<core::DashboardScreenOpener>(), _pane);
    connect(_caseBar, &CaseActionBar::chosen, this, &SocialChatDetail::_onCaseEntry);
    // Comes before the stretch is added, so that the notes button joins the case buttons on the
    // left and the free space stays behind it.
    CustomerLinks::attach(this, _pane->headerActions(), _caseBar->row(), _caseBar->moreMenu());
    _caseBar->row()->addStretch();
    _pane->bannerArea()->addWidget(_caseBar);
    // "Handled by" in the header follows the interface language.
    user_interface::CurrentLanguage::listen(this, [this] { _updateHeader(); });

    _quota = new QLabel(_pane);
    _quota->setObjectName(QStringLiteral("zaloQuota"));
    _quota->setTextFormat(Qt::RichText);  // built from escaped pieces: bold spans only
    _quota->setWordWrap(true);
    _quota->setContentsMargins(12, 4, 12, 4);
    _quota->hide();
    _pane->bannerArea()->addWidget(_quota);

    _feed->user = _user;
    _feed->setChats(_chats);
    if (_chats) _feed->setSession(_chats->sessionTicket());
    // The callback below holds this guarded copy and not the screen, so it needs nothing but the
    // bloc to pass a sent message on to the list.
    QPointer<SocialChatBloc> chats = _chats;
    _feed->onSent = [chats](const core::ConversationDetail& m) {
        if (chats) chats->add(RefreshSocialChatWithChatDetailEvent{m});
    };
    // The answer is given once the backend stored it; a text that failed keeps the banner,
    // so that sending it again answers the same message.
    _feed->onTextSent = [this] { cancelReply(); };
    // The feed's signals are connected before _open() starts the loading, so no change it reports
    // is missed.
    connect(_feed, &ConversationFeedBase::detailsChanged, this, &SocialChatDetail::_showDetails);
    connect(_feed, &ConversationFeedBase::closeRequested, this, &SocialChatDetail::closeRequested);
    connect(_feed, &ConversationFeedBase::rowsEdited, this, &SocialChatDetail::_showRows);
    connect(_feed, &ConversationFeedBase::toastRequested, this,
            [this](const QString& text, bool) { _toast(text, true); });
    _pane->bindFeed(
        _feed, [this] { foundation::spawn(_feed->loadMore()); },
        [this] { foundation::spawn(_feed->refresh()); });

    MessageListView* list = _pane->list();
    connect(_pane->composer(), &MyChatTextField::sendText, this, &SocialChatDetail::sendMessage);
    wireConversation(_pane, _feed, this);
    // Images are sent without the answered message, so the banner is dropped first. The upload
    // runs on its own, and the composer gets done() back without waiting for it.
    _pane->composer()->setImageSender([this](QStringList files, QString text) {
        cancelReply();
        foundation::spawn(_feed->sendImages(std::move(files), std::move(text)));
        return ConversationFeedBase::done();
    });
    connect(_pane, &ConversationPane::replyCancelled, this, &SocialChatDetail::cancelReply);
    connect(list, &MessageListView::replyRequested, this,
            [this](const BubbleMessage& m) { reply(m.id); });

    if (auto* mqtt = scope.findOrBuild<core::MQTTBloc>()) {
        mqtt->listen(this, [this](const core::MQTTState& state) {
            // The broker's bloc has other kinds of state too; only social chat messages are passed
            // to the feed.
            if (const auto* m = std::get_if<core::MQTTMessageSocialChat>(&state))
                _feed->live(m->model);
        });
    }
    // Stays last: it fills the phone box, header, action bar and quota line, which must all exist
    // by then.
    _open();
}

SocialChatDetail::~SocialChatDetail() {
    // The feed is a child of this widget and is deleted only after this body has run, so its rows
    // can still be read here.
    _leave();
    // Another screen may have put its own conversation here in the meantime, and that one must
    // stay. The value -1 stands for none.
    if (core::GlobalVars::currentSocialChatId == chat().id)
        core::GlobalVars::currentSocialChatId = -1;
}

// Shared by the constructor and reloadWithNewChat(). The feed must already hold the conversation,
// as its id is used for the global, the cache lookup and the requests.
void SocialChatDetail::_open() {
    const qint64 id = chat().id;
    core::GlobalVars::currentSocialChatId = int(id);
    _showDetails();
    std::vector<core::ConversationDetail> cached;
    if (_chats) {
        // The cache is keyed by the id as text. The rows are copied out, because the feed takes
        // over its own vector; without an entry it starts from an empty one.
        const auto& cache = _chats->data().chatDetailCache;
        if (auto it = cache.find(QString::number(id)); it != cache.end()) cached = it->second;
    }
    // The list's messages show while the first page is asked.
    foundation::spawn(_feed->open(id, std::move(cached), false));
    foundation::spawn(_feed->loadZaloQuote());
    readConversationNotifications(this, core::ConversationKind::customer, id);
}

void SocialChatDetail::reloadWithNewChat(ConversationInfo chat) {
    // Runs before setChat(), or the old rows would be stored under the new conversation's id.
    _leave();
    _replyTo.reset();
    _pane->setReplyText({});
    // A draft and an answer belong to the old conversation, so neither is carried over.
    _pane->composer()->setText(QString());
    _feed->setChat(std::move(chat));
    _open();
}

void SocialChatDetail::_showDetails() {
    // The phone box is built again only when the numbers changed (the choice stays).
    if (chat().id != _shownChatId || chat().phones != _shownPhones) _buildPhones();
    _shownChatId = chat().id;
    _shownPhones = chat().phones;
    _updateHeader();
    _showQuota();
}

// The stored numbers are 64 bits wide; clamping lets them fit an int, so 5000000000 becomes 1000.
// The sign of a negative suffix survives for maskString() to deal with.
void SocialChatDetail::_readMasking(const auth::HidePhoneNumberOptions& options) {
    _maskPhones = options.enable;
    _maskPrefix = int(std::clamp<qint64>(options.prefix, -1000, 1000));
    _maskSuffix = int(std::clamp<qint64>(options.suffix, -1000, 1000));
}

// Positions in _phones match those in chat().phones, masked or not. run() relies on this to get
// from the chosen position to the real number, so filtering or sorting here would pick a wrong
// one.
void SocialChatDetail::_buildPhones() {
    _phones.clear();
    for (const QString& p : chat().phones)
        _phones << (_maskPhones ? maskString(p, _maskPrefix, _maskSuffix) : p);
    _phoneBox->clear();
    _phoneBox->addItems(_phones);
    _phoneBox->setVisible(!_phones.isEmpty());
    // Set outright, so that the choice after a rebuild does not hang on which index signals the
    // box sent while it was cleared and filled.
    _selectedPhone = _phones.isEmpty() ? -1 : 0;
}

// Taking, blocking and unlinking ask first, transfer and assign open the picker, and the remaining
// case actions run at once.
void SocialChatDetail::_onCaseEntry(CaseActionBar::Entry entry) {
    using Entry = CaseActionBar::Entry;
    switch (entry) {
        case Entry::take:
            revokeChat();
            break;
        case Entry::transfer:
            _openSelectUser(SelectUserMode::transfer);
            break;
        case Entry::lockOrUnlock:
            // The same lockedName decides the label in _updateHeader(), so the button does what it
            // reads: an empty name locks, any other unlocks.
            foundation::spawn(
                run(chat().lockedName.isEmpty() ? CaseAction::lock : CaseAction::unlock));
            break;
        case Entry::assign:
            _openSelectUser(SelectUserMode::assign);
            break;
        case Entry::block:
            _blockChat();
            break;
        case Entry::closeCase:
            foundation::spawn(run(CaseAction::closeCase));
            break;
        case Entry::closeCaseInSilent:
            foundation::spawn(run(CaseAction::closeCaseInSilent));
            break;
        case Entry::closeCaseNoProcessing:
            foundation::spawn(run(CaseAction::closeCaseNoProcessing));
            break;
        case Entry::unassignCustomer:
            unassignCustomers();
            break;
        case Entry::deletePhone:
            foundation::spawn(run(CaseAction::deletePhone));
            break;
        case Entry::customer:
            _openCustomer();
            break;
    }
}

void SocialChatDetail::_openCustomer() {
    const ConversationInfo& c = chat();
    // An empty customer name counts as no linked customer, and the agent is told to assign a phone
    // number first.
    if (c.customerName.isEmpty()) {
        user_interface::MyToast::show(Strings::of(this).pleaseAssignThePhoneNumber,
                                      user_interface::MyToastType::fail);
        return;
    }
    // Without a registered opener nothing happens; the constructor uses the same registration to
    // decide whether the entry is shown.
    if (auto* opener = foundation::Locator::instance().tryGet<core::DashboardScreenOpener>())
        opener->openCustomerDetail(this, c.idCustomer, c.customerName);
}

void SocialChatDetail::revokeChat() {
    // The question can outlive the screen, so the answer goes through a guarded pointer.
    QPointer<SocialChatDetail> self(this);
    CaseConfirmDialog::ask(this, Strings::of(this).revokeThisChat, QString(), [self] {
        if (self) foundation::spawn(self->run(CaseAction::take));
    });
}

void SocialChatDetail::unassignCustomers() {
    // Checked twice below, since the screen may go before the question is shown and again before
    // it is answered.
    QPointer<SocialChatDetail> self(this);
    // Asked once the menu has closed, so the question is not under it.
    QTimer::singleShot(0, this, [self] {
        if (!self) return;
        CaseConfirmDialog::ask(self, Strings::of(self).unassignPhoneNumber, QString(), [self] {
            if (self) foundation::spawn(self->run(CaseAction::unassignCustomer));
        });
    });
}

// The picker gets the id and the mode and does the rest; no result comes back here. Without a
// navigator the entry does nothing.
void SocialChatDetail::_openSelectUser(SelectUserMode mode) {
    auto* nav = foundation::Navigator::of(this);
    if (!nav) return;
    auto* page = new SelectUser(chat().id, mode, nav);
    nav->push(
        new user_interface::PageTransition(page, user_interface::PageTransitionType::slideToLeft));
}

void SocialChatDetail::_blockChat() {
    const auto& s = Strings::of(this);
    bool blockedTab = false;
    if (_chats)
        for (const auto& form : _chats->data().forms)
            blockedTab = blockedTab || form.form == QLatin1String("blocked");
    // With a "blocked" tab the server toggles: a blocked conversation is unblocked.
    const QString title = blockedTab ? s.blockOrUnblockThisChat : s.blockThisChat;
    const QString text = blockedTab ? s.blockToggleExplanation : s.chatRemovalWarning;
    QPointer<SocialChatDetail> self(this);
    // `close` is handed to the call that creates the sheet, so it cannot hold the route yet. It
    // holds this shared box instead, which is filled when showConfirmation() returns.
    auto sheet = std::make_shared<QPointer<foundation::ModalRoute>>();
    auto close = [sheet] {
        // The sheet may already be gone or off its navigator, and then there is nothing to remove.
        if (*sheet && (*sheet)->navigator()) (*sheet)->navigator()->removeRoute(*sheet);
    };
    *sheet = user_interface::MyBottomSheet::showConfirmation(
        this, text,
        [self, close] {
            // The sheet goes first, because a finished block makes the listener in the constructor
            // ask for this screen to be closed.
            close();
            if (self && self->_chats) self->_chats->add(BlockASocialChatEvent{self->chat()});
        },
        close, user_interface::Scale::current(), title, std::nullopt, s.cancel);
}

void SocialChatDetail::_updateHeader() {
    const ConversationInfo& info = chat();
    _pane->title()->setText(info.name);
    _pane->header()->setAvatar(info.avatar.user, info.avatar.type, info.name);
    // Empty parts are skipped, so no separator stands alone: with an OA name and a holder but no
    // customer, the line has two parts and one dot.
    QStringList sub;
    if (!info.oaName.isEmpty()) sub << info.oaName;
    if (!info.customerName.isEmpty()) sub << info.customerName;
    if (!info.lockedName.isEmpty()) sub << Strings::of(this).handledBy(info.lockedName);
    _pane->subtitle()->setText(
        sub.join(QLatin1Char(' ') + user_interface::symbols::middleDot() + QLatin1Char(' ')));
    _caseBar->setLocked(!info.lockedName.isEmpty());
}

void SocialChatDetail::_showRows(const RowEdit& edit) {
    // `edit` is captured by reference, so the callback is only valid until this method returns and
    // must not be kept for later.
    _pane->rowsChanged([this, &edit] {
        applyRowEdit(*_pane->list()->messageModel(), _feed->messages(), edit, -1);
    });
}

void SocialChatDetail::sendMessage(const QString& text) {
    // A copy goes with the text, and the banner stays for now: onTextSent clears it through
    // cancelReply() once the text is stored.
    const auto reply = _replyTo;
    foundation::spawn(_feed->sendText(text, reply));
}

QString SocialChatDetail::replyBannerText(const core::ConversationDetail& m,
                                          const user_interface::ChattingStrings& s) {
    // Who wrote it, then its kind and text on a line cut to a banner's length.
    QString kind;
    if (core::MessageKind::isImage(m.type)) kind = s.image + QStringLiteral(": ");
    if (core::MessageKind::isFile(m.type)) kind = s.file + QStringLiteral(": ");
    if (core::MessageKind::isVideo(m.type)) kind = s.video + QStringLiteral(": ");
    // simplified() turns line breaks and runs of spaces into single spaces, so the content fills
    // one line. For a picture without text only the kind and its colon remain.
    QString text = (kind + BubbleText::htmlDocumentText(m.content)).simplified();
    constexpr qsizetype kShown = 160;
    // A text of 200 characters is shown as its first 160 and an ellipsis; one of exactly 160 stays
    // whole.
    if (text.size() > kShown) text = text.left(kShown) + QChar(0x2026);
    return s.replyingToPattern.arg(m.senderName) + QLatin1Char('\n') + text;
}

void SocialChatDetail::reply(qint64 messageId) {
    for (const auto& m : _feed->messages()) {
        // Messages with a negative id cannot be answered, even when asked for by that id. If
        // nothing matches, an answer already begun stays as it is.
        if (m.id != messageId || m.id < 0) continue;
        // Copied, so the answer does not depend on the row staying in the feed.
        _replyTo = m;
        _pane->setReplyText(replyBannerText(m, Strings::of(this)),
                            replyThumbnail(m.type, m.thumb, m.href));
        _pane->composer()->textField()->setFocus();
        return;
    }
}

// Message and banner are cleared together, or a later text would answer something no longer shown.
void SocialChatDetail::cancelReply() {
    _replyTo.reset();
    _pane->setReplyText({});
}

void SocialChatDetail::_showQuota() {
    const ZaloQuoteModel& quote = _feed->zaloQuote();
    if (!quote.success) {
        _quota->hide();
        return;
    }
    // The server writes the line as HTML: its text, with its <strong> spans bold.
    const QString line = zaloQuotaRichText(quote.data.message.trimmed());
    namespace colors = user_interface::colors;
    // A quota of 0 or below counts as spent; from 1 on the line has the colours for a quota that
    // is left.
    const bool spent = quote.data.quota < 1;
    // name() writes #rrggbb, so an alpha value in these colours would not reach the style sheet.
    const auto css = [](QRgb c) { return QColor::fromRgba(c).name(); };
    _quota->setStyleSheet(
        QStringLiteral("QLabel#zaloQuota { background: %1; border: 1px solid %2; color: %3; }")
            .arg(css(spent ? colors::quotaSpentGround : colors::quotaLeftGround),
                 css(spent ? colors::quotaSpentBorder : colors::quotaLeftBorder),
                 css(spent ? colors::quotaSpentText : colors::quotaLeftText)));
    _quota->setProperty("spent", spent);
    _quota->setText(line);
    // A successful reply with a blank message still hides the line, which would otherwise be an
    // empty coloured strip.
    _quota->setVisible(!quote.data.message.trimmed().isEmpty());
}

// Not a coroutine itself: the number is picked at the call, and the feed's task is returned. A
// change of the box while the request runs therefore has no effect on it.
QCoro::Task<> SocialChatDetail::run(CaseAction action) {
    std::optional<QString> phone;
    // The real number at the chosen position, never the masked text on screen.
    const auto& phones = chat().phones;
    // The position is checked against the present list. With -1, or a position past its end, the
    // action goes out without a number.
    if (action == CaseAction::deletePhone && _selectedPhone >= 0 &&
        _selectedPhone < int(phones.size()))
        phone = phones[std::size_t(_selectedPhone)];
    return _feed->runCase(action, std::move(phone));
}

void SocialChatDetail::refreshChat() { foundation::spawn(_feed->rereadChat()); }

void SocialChatDetail::_leave() {
    // Rows on show while page() is still 0 are not handed back; from page 1 on they are.
    if (_feed->page() <= 0 && !_feed->isEmpty()) return;
    if (!_chats) return;
    const auto& rows = _feed->messages();
    if (!rows.empty() && !rows.front().isMsgIn) _chats->add(ReadSocialChatEvent{chat()});
    // The rows are copied into the event, because the feed will soon hold another conversation or
    // be deleted with the screen.
    _chats->add(UpdateSocialChatDetail{
        chat().id, std::vector<core::ConversationDetail>(rows.begin(), rows.end())});
    // The case may have moved between the status groups while it was open.
    _chats->add(GetGroupsSocialChatEvent{});
}

void SocialChatDetail::_toast(const QString& text, bool failure) {
    user_interface::MyToast::show(
        text, failure ? user_interface::MyToastType::fail : user_interface::MyToastType::success);
}

}  // namespace chatting

#include "moc_social_chat_detail.cpp"
