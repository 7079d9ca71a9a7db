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
#include "chatting/presentation/blocs/social_chat/social_chat_bloc.h"
#include "chatting/presentation/screens/routes/chat_detail/conversation_pane.h"
#include "chatting/presentation/screens/routes/chat_detail/conversation_read.h"
#include "chatting/presentation/screens/routes/chat_detail/row_edits.h"
#include "chatting/presentation/screens/routes/chat_detail/select_user/select_user.h"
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
#include "user_interface/utils/bottom_sheet.h"
#include "user_interface/utils/color.h"
#include "user_interface/utils/page_transition.h"
#include "user_interface/utils/paint.h"
#include "user_interface/utils/toast.h"

namespace chatting {

namespace {
using Strings = user_interface::LocalizationFacade<user_interface::ChattingStrings>;
QCoro::Task<> finished() { co_return; }

// The outcome of a case action: whether it succeeded and what to tell the agent.
struct Outcome {
    bool ok = false;
    QString text;
};
Outcome outcomeOf(bool ok, QString text) { return Outcome{ok, std::move(text)}; }
}  // namespace

QString SocialChatDetail::maskString(const QString& text, int prefix, int suffix) {
    const qsizetype n = text.size();
    const qsizetype p = std::max(0, prefix);
    const qsizetype s = suffix < 0 ? -qsizetype(suffix) : qsizetype(suffix);
    if (p + s >= n) return QString(n, QLatin1Char('*'));
    return text.left(p) + QString(n - p - s, QLatin1Char('*')) + text.right(s);
}

SocialChatDetail::SocialChatDetail(ConversationInfo chat, QWidget* parent)
    : QWidget(parent), _chat(std::move(chat)) {
    auto& scope = foundation::Scope::of(this);
    _repository = &scope.get<SocialChatRepository>();
    if (auto* auth = scope.findOrBuild<auth::AuthenticationBloc>()) {
        const auto info = std::visit([](const auto& s) { return s.information; }, auth->state());
        _user = FeedUser{info.id, info.username, info.fullName};
        _readMasking(info.hidePhoneNumber);
    }
    _chats = scope.findOrBuild<SocialChatBloc>();
    if (_chats) {
        // A block of this conversation done by the list closes the screen.
        _chats->listen(this, [this](const SocialChatState& state) {
            const auto* done = std::get_if<BlockSocialChatDone>(&state);
            if (done && done->chat.id == _chat.id) Q_EMIT closeRequested();
        });
    }

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    _pane = new ConversationPane(this);
    column->addWidget(_pane);
    _pane->followEmotes(scope.findOrBuild<core::EmoteBloc>());
    const auto& s = Strings::of(this);

    _phoneBox = new QComboBox(_pane);
    _pane->headerActions()->addWidget(_phoneBox);
    connect(_phoneBox, &QComboBox::currentIndexChanged, this,
            [this](int i) { _selectedPhone = i; });

    auto* bar = new QWidget(_pane);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(8, 2, 8, 2);
    auto button = [&](const QString& label, auto fn) {
        auto* b = new QToolButton(bar);
        b->setText(label);
        b->setToolTip(label);  // the label may be cut short in a narrow window
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        row->addWidget(b);
        connect(b, &QToolButton::clicked, this, fn);
        return b;
    };
    const bool vi = s.isVietnamese();
    button(vi ? QStringLiteral("Lấy chat") : QStringLiteral("Take"), [this] {
        revokeChat();
    })->setObjectName(QStringLiteral("takeButton"));
    button(vi ? QStringLiteral("Chuyển") : QStringLiteral("Transfer"), [this] {
        _openSelectUser(SelectUserMode::transfer);
    })->setObjectName(QStringLiteral("transferButton"));
    _lockButton = button(QString(), [this] {
        foundation::spawn(run(_chat.lockedName.isEmpty() ? CaseAction::lock : CaseAction::unlock));
    });
    _lockButton->setObjectName(QStringLiteral("lockButton"));
    button(vi ? QStringLiteral("Gán") : QStringLiteral("Assign"), [this] {
        _openSelectUser(SelectUserMode::assign);
    })->setObjectName(QStringLiteral("assignButton"));
    button(vi ? QStringLiteral("Chặn") : QStringLiteral("Block"), [this] {
        _blockChat();
    })->setObjectName(QStringLiteral("blockButton"));
    auto* close = button(s.closeThisCase, [] {});
    close->setObjectName(QStringLiteral("closeCaseButton"));
    auto* closeMenu = new QMenu(close);
    closeMenu->addAction(s.closeThisCase, this,
                         [this] { foundation::spawn(run(CaseAction::closeCase)); });
    closeMenu->addAction(s.closeThisCaseInSilent, this,
                         [this] { foundation::spawn(run(CaseAction::closeCaseInSilent)); });
    closeMenu->addAction(s.closeThisCaseButNotHandle, this,
                         [this] { foundation::spawn(run(CaseAction::closeCaseNoProcessing)); });
    close->setMenu(closeMenu);
    close->setPopupMode(QToolButton::InstantPopup);
    auto* more = button(vi ? QStringLiteral("Thêm") : QStringLiteral("More"), [] {});
    more->setObjectName(QStringLiteral("moreButton"));
    auto* moreMenu = new QMenu(more);
    moreMenu->addAction(s.cancelLinkWithCustomer, this, [this] { unassignCustomers(); });
    moreMenu->addAction(s.deletePhoneNumber, this,
                        [this] { foundation::spawn(run(CaseAction::deletePhone)); });
    more->setMenu(moreMenu);
    more->setPopupMode(QToolButton::InstantPopup);
    // The linked customer's record belongs to the dashboard: the button stands only
    // where the dashboard brings its screens.
    if (foundation::Locator::instance().isRegistered<core::DashboardScreenOpener>()) {
        button(vi ? QStringLiteral("Khách hàng") : QStringLiteral("Customer"), [this] {
            _openCustomer();
        })->setObjectName(QStringLiteral("customerButton"));
    }
    CustomerLinks::attach(this, _pane->headerActions(), row, moreMenu);
    row->addStretch();
    _decorateCaseButtons(bar);
    _pane->bannerArea()->addWidget(bar);

    _quota = new QLabel(_pane);
    _quota->setObjectName(QStringLiteral("zaloQuota"));
    _quota->setTextFormat(Qt::RichText);  // built from escaped pieces: bold spans only
    _quota->setWordWrap(true);
    _quota->setContentsMargins(12, 4, 12, 4);
    _quota->hide();
    _pane->bannerArea()->addWidget(_quota);

    SocialChatRepository* repo = _repository;
    SocialConversationFeed::Backend backend;
    backend.page = [repo](qint64 id, qint64 page) { return repo->getConversationDetail(id, page); };
    backend.sendText = [repo](qint64 id, QString text, std::optional<qint64> reply) {
        return repo->sendSocialMessage(id, std::move(text), reply);
    };
    backend.sendImage = [repo](qint64 id, QString path, ProgressCallback progress) {
        return repo->sendSocialImageMessage(id, std::move(path), std::move(progress));
    };
    backend.sendFile = [repo](qint64 id, QString path, ProgressCallback progress) {
        return repo->sendSocialFileMessage(id, std::move(path), std::move(progress));
    };
    if (_chats) {
        auto session = std::make_shared<foundation::Ticket>(_chats->sessionTicket());
        backend.sessionAlive = [session] { return bool(*session); };
    }
    _feed = new SocialConversationFeed(std::move(backend), this);
    _feed->user = _user;
    QPointer<SocialChatBloc> chats = _chats;
    _feed->onSent = [chats](const core::ConversationDetail& m) {
        if (chats) chats->add(RefreshSocialChatWithChatDetailEvent{m});
    };
    connect(_feed, &ConversationFeedBase::rowsEdited, this, &SocialChatDetail::_showRows);
    connect(_feed, &ConversationFeedBase::toastRequested, this,
            [this](const QString& text, bool) { _toast(text, true); });
    _pane->bindFeed(
        _feed, [this] { foundation::spawn(_feed->loadMore()); },
        [this] { foundation::spawn(_feed->refresh()); });

    MessageListView* list = _pane->list();
    connect(_pane->composer(), &MyChatTextField::sendText, this, &SocialChatDetail::sendMessage);
    connect(_pane->composer(), &MyChatTextField::sendFile, this,
            [this](const QString& f) { foundation::spawn(_feed->sendPicked(QStringList{f})); });
    connect(_pane->composer(), &MyChatTextField::sendVideo, this,
            [this](const QString& f) { foundation::spawn(_feed->sendFile(f, true)); });
    _pane->composer()->setImageSender([this](QStringList files, QString text) {
        cancelReply();
        foundation::spawn(_feed->sendImages(std::move(files), std::move(text)));
        return finished();
    });
    connect(_pane, &ConversationPane::replyCancelled, this, &SocialChatDetail::cancelReply);
    connect(list, &MessageListView::resendRequested, this,
            [this](const BubbleMessage& m) { foundation::spawn(_feed->resend(m.id)); });
    connect(list, &MessageListView::replyRequested, this,
            [this](const BubbleMessage& m) { reply(m.id); });
    connect(list, &MessageListView::quoteTapped, this, [list](const BubbleMessage& m) {
        const int row = list->messageModel()->rowOfMessage(m.id);
        if (row >= 0)
            list->scrollTo(list->model()->index(row, 0), QAbstractItemView::PositionAtCenter);
    });

    if (auto* mqtt = scope.findOrBuild<core::MQTTBloc>()) {
        mqtt->listen(this, [this](const core::MQTTState& state) {
            const auto* m = std::get_if<core::MQTTMessageSocialChat>(&state);
            if (m && m->model.data.data.conversationId == _chat.id)
                foundation::spawn(_feed->refresh());
        });
    }
    _open();
}

SocialChatDetail::~SocialChatDetail() {
    _leave();
    if (core::GlobalVars::currentSocialChatId == _chat.id)
        core::GlobalVars::currentSocialChatId = -1;
}

void SocialChatDetail::_open() {
    core::GlobalVars::currentSocialChatId = int(_chat.id);
    _buildPhones();
    _updateHeader();
    std::vector<core::ConversationDetail> cached;
    if (_chats) {
        const auto& cache = _chats->data().chatDetailCache;
        if (auto it = cache.find(QString::number(_chat.id)); it != cache.end()) cached = it->second;
    }
    // The list's messages show while the first page is asked.
    foundation::spawn(_feed->open(_chat.id, std::move(cached), false));
    foundation::spawn(_getZaloQuote(_chat.id));
    readConversationNotifications(this, core::ConversationKind::customer, _chat.id);
}

void SocialChatDetail::reloadWithNewChat(ConversationInfo chat) {
    _leave();
    _chat = std::move(chat);
    _replyTo.reset();
    _pane->setReplyText({});
    _pane->composer()->setText(QString());
    _zaloQuote = {};
    _quota->hide();
    _open();
}

void SocialChatDetail::_readMasking(const auth::HidePhoneNumberOptions& options) {
    _maskPhones = options.enable;
    _maskPrefix = int(std::clamp<qint64>(options.prefix, -1000, 1000));
    _maskSuffix = int(std::clamp<qint64>(options.suffix, -1000, 1000));
}

void SocialChatDetail::_buildPhones() {
    _phones.clear();
    for (const QString& p : _chat.phones)
        _phones << (_maskPhones ? maskString(p, _maskPrefix, _maskSuffix) : p);
    _phoneBox->clear();
    _phoneBox->addItems(_phones);
    _phoneBox->setVisible(!_phones.isEmpty());
    _selectedPhone = _phones.isEmpty() ? -1 : 0;
}

void SocialChatDetail::_decorateCaseButtons(QWidget* bar) {
    // The icon of each action beside its name.
    static const std::pair<const char*, const char*> icons[] = {
        {"takeButton", "solar_broken_line_icons/forward_left.png"},
        {"transferButton", "solar_broken_line_icons/forward_right.png"},
        {"assignButton", "solar_broken_line_icons/add_new.png"},
        {"blockButton", "solar_broken_line_icons/icon_block_chat.png"},
        {"closeCaseButton", "solar_broken_line_icons/upload.png"},
        {"moreButton", "solar_broken_line_icons/icon_more.png"},
        {"customerButton", "solar_broken_line_icons/information.png"}};
    for (auto* b : bar->findChildren<QToolButton*>()) {
        for (const auto& [name, file] : icons)
            if (b->objectName() == QLatin1String(name)) _setCaseIcon(b, QLatin1String(file));
    }
}

void SocialChatDetail::_setCaseIcon(QToolButton* button, const QString& file) {
    const QSizeF side(16, 16);
    const QPixmap pm = user_interface::assetPixmap(QStringLiteral("assets/icons/") + file, side,
                                                   QColor(0x39, 0x44, 0x4C), devicePixelRatioF());
    if (pm.isNull()) return;
    button->setIcon(QIcon(pm));
    button->setIconSize(side.toSize());
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
}

void SocialChatDetail::_openCustomer() {
    if (_chat.customerName.isEmpty()) {
        user_interface::MyToast::show(Strings::of(this).isVietnamese()
                                          ? QStringLiteral("Vui lòng gán số điện thoại")
                                          : QStringLiteral("Please assign the phone number"),
                                      user_interface::MyToastType::fail);
        return;
    }
    if (auto* opener = foundation::Locator::instance().tryGet<core::DashboardScreenOpener>())
        opener->openCustomerDetail(this, _chat.idCustomer, _chat.customerName);
}

void SocialChatDetail::revokeChat() {
    QPointer<SocialChatDetail> self(this);
    CaseConfirmDialog::ask(this, Strings::of(this).revokeThisChat, QString(), [self] {
        if (self) foundation::spawn(self->run(CaseAction::take));
    });
}

void SocialChatDetail::unassignCustomers() {
    QPointer<SocialChatDetail> self(this);
    // Asked once the menu has closed, so the question is not under it.
    QTimer::singleShot(0, this, [self] {
        if (!self) return;
        CaseConfirmDialog::ask(self, Strings::of(self).unassignPhoneNumber, QString(), [self] {
            if (self) foundation::spawn(self->run(CaseAction::unassignCustomer));
        });
    });
}

void SocialChatDetail::_openSelectUser(SelectUserMode mode) {
    auto* nav = foundation::Navigator::of(this);
    if (!nav) return;
    auto* page = new SelectUser(_chat.id, mode, nav);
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
    auto sheet = std::make_shared<QPointer<foundation::ModalRoute>>();
    auto close = [sheet] {
        if (*sheet && (*sheet)->navigator()) (*sheet)->navigator()->removeRoute(*sheet);
    };
    *sheet = user_interface::MyBottomSheet::showConfirmation(
        this, text,
        [self, close] {
            close();
            if (self && self->_chats) self->_chats->add(BlockASocialChatEvent{self->_chat});
        },
        close, user_interface::Scale::current(), title, std::nullopt, s.cancel);
}

void SocialChatDetail::_updateHeader() {
    const bool vi = Strings::of(this).isVietnamese();
    _pane->title()->setText(_chat.name);
    QStringList sub;
    if (!_chat.oaName.isEmpty()) sub << _chat.oaName;
    if (!_chat.customerName.isEmpty()) sub << _chat.customerName;
    if (!_chat.lockedName.isEmpty())
        sub << (vi ? QStringLiteral("Đang được xử lý bởi %1") : QStringLiteral("Handled by %1"))
                   .arg(_chat.lockedName);
    _pane->subtitle()->setText(sub.join(QStringLiteral(" · ")));
    _setCaseIcon(_lockButton, _chat.lockedName.isEmpty()
                                  ? QStringLiteral("solar_broken_line_icons/block.png")
                                  : QStringLiteral("solar_broken_line_icons/unblock.png"));
    _lockButton->setText(_chat.lockedName.isEmpty()
                             ? (vi ? QStringLiteral("Khóa") : QStringLiteral("Lock"))
                             : (vi ? QStringLiteral("Mở khóa") : QStringLiteral("Unlock")));
    _lockButton->setToolTip(_lockButton->text());
}

void SocialChatDetail::_showRows(const RowEdit& edit) {
    _pane->rowsChanged([this, &edit] {
        applyRowEdit(*_pane->list()->messageModel(), _feed->messages(), edit, -1);
    });
}

void SocialChatDetail::sendMessage(const QString& text) {
    const auto reply = _replyTo;
    foundation::spawn(_feed->sendText(text, reply));
}

QString SocialChatDetail::replyBannerText(const core::ConversationDetail& m,
                                          const user_interface::ChattingStrings& s) {
    // Who wrote it, then its kind and text on a line cut to a banner's length.
    QString kind;
    if (m.type == 2 || m.type == -2) kind = s.image + QStringLiteral(": ");
    if (m.type == 4 || m.type == -3) kind = s.file + QStringLiteral(": ");
    if (m.type == 6 || m.type == -4) kind = s.video + QStringLiteral(": ");
    QString text = (kind + BubbleText::htmlDocumentText(m.content)).simplified();
    constexpr qsizetype kShown = 160;
    if (text.size() > kShown) text = text.left(kShown) + QChar(0x2026);
    return s.replyingToPattern.arg(m.senderName) + QLatin1Char('\n') + text;
}

void SocialChatDetail::reply(qint64 messageId) {
    for (const auto& m : _feed->messages()) {
        if (m.id != messageId || m.id < 0) continue;
        _replyTo = m;
        _pane->setReplyText(replyBannerText(m, Strings::of(this)));
        _pane->composer()->textField()->setFocus();
        return;
    }
}

void SocialChatDetail::cancelReply() {
    _replyTo.reset();
    _pane->setReplyText({});
}

QCoro::Task<> SocialChatDetail::_getZaloQuote(qint64 conversationId) {
    QPointer<SocialChatDetail> self(this);
    SocialChatRepository* repo = _repository;
    try {
        ZaloQuoteModel answer = co_await repo->getZaloQuote(conversationId);
        if (!self || conversationId != _chat.id || !answer.success) co_return;
        _zaloQuote = answer;
        // The server writes the line as HTML: its text, with its <strong> spans bold.
        const QString line = zaloQuotaRichText(answer.data.message.trimmed());
        namespace colors = user_interface::colors;
        const bool spent = answer.data.quota < 1;
        const auto css = [](QRgb c) { return QColor::fromRgba(c).name(); };
        _quota->setStyleSheet(
            QStringLiteral("QLabel#zaloQuota { background: %1; border: 1px solid %2; color: %3; }")
                .arg(css(spent ? colors::quotaSpentGround : colors::quotaLeftGround),
                     css(spent ? colors::quotaSpentBorder : colors::quotaLeftBorder),
                     css(spent ? colors::quotaSpentText : colors::quotaLeftText)));
        _quota->setProperty("spent", spent);
        _quota->setText(line);
        _quota->setVisible(!answer.data.message.trimmed().isEmpty());
    } catch (...) {
        // The quota line is a hint: without it the screen works as before.
    }
}

QCoro::Task<> SocialChatDetail::run(CaseAction action) {
    QPointer<SocialChatDetail> self(this);
    SocialChatRepository* repo = _repository;
    const qint64 id = _chat.id;
    const auto& s = Strings::of(this);
    Outcome outcome;
    QString failure;
    switch (action) {
        case CaseAction::closeCase:
        case CaseAction::closeCaseInSilent:
        case CaseAction::closeCaseNoProcessing:
            failure = s.closeCaseFailure;
            break;
        case CaseAction::unassignCustomer:
            failure = s.unassignFailure;
            break;
        default:
            failure = s.failed;
            break;
    }
    std::optional<QString> realPhone;
    if (action == CaseAction::deletePhone) {
        // The real number at the chosen position, never the masked text on screen.
        if (_selectedPhone < 0 || _selectedPhone >= int(_chat.phones.size()) ||
            _chat.phones[std::size_t(_selectedPhone)].trimmed().isEmpty()) {
            _toast(s.noPhoneNumber, true);
            co_return;
        }
        realPhone = _chat.phones[std::size_t(_selectedPhone)];
    }
    try {
        switch (action) {
            case CaseAction::take: {
                RevokeChat a = co_await repo->revokeChat(id);
                outcome = outcomeOf(a.success, a.errors);
                break;
            }
            case CaseAction::lock: {
                LockUnlockChat a = co_await repo->lockChat(id);
                outcome = outcomeOf(a.success, a.messageText());
                break;
            }
            case CaseAction::unlock: {
                LockUnlockChat a = co_await repo->unlockChat(id);
                outcome = outcomeOf(a.success, a.messageText());
                break;
            }
            case CaseAction::closeCase: {
                LockUnlockChat a = co_await repo->closeCase(id);
                outcome =
                    outcomeOf(a.success, a.success ? s.successfullyClosedCase : a.messageText());
                break;
            }
            case CaseAction::closeCaseInSilent: {
                LockUnlockChat a = co_await repo->closeCaseInSilent(id);
                outcome =
                    outcomeOf(a.success, a.success ? s.successfullyClosedCase : a.messageText());
                break;
            }
            case CaseAction::closeCaseNoProcessing: {
                LockUnlockChat a = co_await repo->closeCaseNoProcessing(id);
                outcome =
                    outcomeOf(a.success, a.success ? s.successfullyClosedCase : a.messageText());
                break;
            }
            case CaseAction::unassignCustomer: {
                UnassignCustomers a = co_await repo->unassignCustomersChat(id);
                outcome = outcomeOf(a.success, a.success ? s.successfullyUnassigned : QString());
                break;
            }
            case CaseAction::deletePhone: {
                AssignChatModel a = co_await repo->deletePhone(id, *realPhone);
                outcome = outcomeOf(
                    a.success, a.message.is_string()
                                   ? QString::fromUtf8(a.message.get_string().data(),
                                                       qsizetype(a.message.get_string().size()))
                                   : QString());
                break;
            }
        }
    } catch (const std::exception& e) {
        outcome = outcomeOf(false, failureText(e));
    }
    // The toast is for the agent even when the screen has gone meanwhile.
    const QString text = outcome.text.isEmpty() ? (outcome.ok ? s.success : failure)
                         : outcome.ok           ? outcome.text
                                                : failure + QString::fromUtf8(": ") + outcome.text;
    user_interface::MyToast::show(text, outcome.ok ? user_interface::MyToastType::success
                                                   : user_interface::MyToastType::fail);
    if (!self || !outcome.ok || id != _chat.id) co_return;
    if (action == CaseAction::take) {
        Q_EMIT closeRequested();
    } else if (action == CaseAction::lock || action == CaseAction::unlock) {
        co_await _rereadChat(id);
    } else if (action == CaseAction::deletePhone) {
        std::erase(_chat.phones, *realPhone);
        _buildPhones();
    } else if (action == CaseAction::unassignCustomer) {
        _chat.customerName.clear();
        _chat.idCustomer = -1;
        _updateHeader();
    }
}

void SocialChatDetail::refreshChat() { foundation::spawn(_rereadChat(_chat.id)); }

QCoro::Task<> SocialChatDetail::_rereadChat(qint64 conversationId) {
    QPointer<SocialChatDetail> self(this);
    SocialChatRepository* repo = _repository;
    try {
        ConversationInfo info = co_await repo->getConversationInfo(conversationId);
        if (!self || conversationId != _chat.id) co_return;
        if (_chats) _chats->add(RefreshSocialChatWithIdEvent{conversationId});
        _chat = info;
        _buildPhones();
        _updateHeader();
    } catch (const std::exception& e) {
        if (self)
            _toast(Strings::of(this).cannotLoadData + QString::fromUtf8(": ") + failureText(e),
                   true);
    }
}

void SocialChatDetail::_leave() {
    if (_feed->page() <= 0 && !_feed->isEmpty()) return;
    if (!_chats) return;
    const auto& rows = _feed->messages();
    if (!rows.empty() && !rows.front().isMsgIn) _chats->add(ReadSocialChatEvent{_chat});
    _chats->add(UpdateSocialChatDetail{
        _chat.id, std::vector<core::ConversationDetail>(rows.begin(), rows.end())});
    // The case may have moved between the status groups while it was open.
    _chats->add(GetGroupsSocialChatEvent{});
}

void SocialChatDetail::_toast(const QString& text, bool failure) {
    user_interface::MyToast::show(
        text, failure ? user_interface::MyToastType::fail : user_interface::MyToastType::success);
}

}  // namespace chatting

#include "moc_social_chat_detail.cpp"
