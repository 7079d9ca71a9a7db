#include "chatting/presentation/screens/routes/user/user_detail.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "auth/presentation/blocs/authentication/authentication_bloc.h"
#include "chatting/domain/repositories/internal_chat_repository.h"
#include "chatting/presentation/blocs/internal_chat/internal_chat_bloc.h"
#include "chatting/presentation/screens/routes/chat_detail/internal/internal_chat_detail.h"
#include "chatting/presentation/screens/routes/user/person_row.h"
#include "chatting/utils/open_page.h"
#include "chatting/utils/place_call.h"
#include "core/base/core_controller.h"
#include "foundation/async/spawn.h"
#include "foundation/di/locator.h"
#include "foundation/di/scope.h"
#include "foundation/nav/modal_route.h"
#include "foundation/nav/navigator.h"
#include "user_interface/presentation/localization/chatting_strings.h"
#include "user_interface/presentation/widgets/buttons/same_color_icon_button.h"
#include "user_interface/presentation/widgets/images/my_network_avatar.h"
#include "user_interface/style/style.h"
#include "user_interface/utils/color.h"
#include "user_interface/utils/dialog.h"
#include "user_interface/utils/page_transition.h"
#include "user_interface/utils/relative_builder.h"
#include "user_interface/utils/toast.h"

namespace chatting {

namespace {

// A bar standing in for a value while the profile loads, as wide as a share of the row.
class LoadingBar : public QWidget {
  public:
    LoadingBar(double fraction, QWidget* parent) : QWidget(parent), _fraction(fraction) {
        setObjectName(QStringLiteral("loadingBar"));
        setFixedHeight(16);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor::fromRgba(user_interface::colors::progressGround));
        p.drawRoundedRect(QRectF(0, 0, width() * _fraction, height()), 8, 8);
    }

  private:
    double _fraction;
};

QLabel* plain(QWidget* parent, const QString& text, const QString& style) {
    auto* l = new QLabel(parent);
    l->setTextFormat(Qt::PlainText);
    l->setText(text);
    l->setStyleSheet(style);
    return l;
}

QWidget* card(QWidget* parent, const QString& background) {
    auto* w = new QWidget(parent);
    w->setObjectName(QStringLiteral("profileCard"));
    w->setAttribute(Qt::WA_StyledBackground);
    w->setStyleSheet(QStringLiteral("#profileCard { background: %1; border-top-left-radius: 16px;"
                                    " border-top-right-radius: 16px; }")
                         .arg(background));
    return w;
}

}  // namespace

UserDetail* UserDetail::open(QWidget* context, Params params) {
    return static_cast<UserDetail*>(pushChatPage(
        context, [params](foundation::Navigator* nav) { return new UserDetail(params, nav); }));
}

UserDetail::UserDetail(Params params, QWidget* parent) : QWidget(parent), _p(std::move(params)) {
    setObjectName(QStringLiteral("UserDetail"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#UserDetail { background: %1; }")
                      .arg(QColor::fromRgba(user_interface::colors::brand).name()));
    auto& scope = foundation::Scope::of(this);
    _repository = scope.findOrBuild<InternalChatRepository>();
    _chats = scope.findOrBuild<InternalChatBloc>();
    if (auto* auth = scope.findOrBuild<auth::AuthenticationBloc>()) {
        _own = auth::informationOf(auth->state()).id == _p.userId;
        _internal = auth::checkerOf(auth->state()).internal;
    }
    _build();
    if (_chats) _chats->listen(this, [this](const InternalChatState& state) { _listener(state); });
    user_interface::CurrentLanguage::listen(this, [this] { _render(); });
    foundation::spawn(_getUserInfo());
}

QString UserDetail::_displayName() const {
    return _profile && !_profile->name.isEmpty() ? _profile->name : _p.fullName;
}

void UserDetail::_build() {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* top = new QHBoxLayout;
    top->setContentsMargins(12, 10, 12, 0);
    auto* back = new QToolButton(this);
    back->setObjectName(QStringLiteral("backButton"));
    back->setText(user_interface::symbols::leftArrow());
    back->setFixedSize(36, 36);
    back->setCursor(Qt::PointingHandCursor);
    back->setStyleSheet(
        QStringLiteral("QToolButton { background: rgba(255,255,255,102);"
                       " border-radius: 18px; color: white; font-size: 18px; }"));
    connect(back, &QToolButton::clicked, this, &UserDetail::_goBack);
    top->addWidget(back);
    top->addStretch();
    column->addLayout(top);

    user_interface::MyNetworkAvatar::Params a;
    a.sy = [](double v) { return user_interface::sy(v); };
    a.url = _p.avatar;
    a.name = _p.fullName;
    a.heroTag = _p.heroTag;
    a.size = 100;
    a.canView = true;
    auto* avatar = new user_interface::MyNetworkAvatar(a, this);
    avatar->setObjectName(QStringLiteral("profileAvatar"));
    column->addWidget(avatar, 0, Qt::AlignHCenter);
    _name = plain(this, _p.fullName,
                  QStringLiteral("color: white; font-weight: 600; font-size: 18px;"));
    _name->setObjectName(QStringLiteral("profileName"));
    _username =
        plain(this, _p.username, QStringLiteral("color: rgba(255,255,255,153); font-size: 14px;"));
    _username->setObjectName(QStringLiteral("profileUsername"));
    for (QLabel* l : {_name, _username}) {
        l->setAlignment(Qt::AlignCenter);
        l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        column->addWidget(l);
    }
    _actions = new QWidget(this);
    column->addWidget(_actions);

    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    _sections = new QWidget(scroll);
    _sections->setObjectName(QStringLiteral("profileSections"));
    _sections->setAttribute(Qt::WA_StyledBackground);
    _sections->setStyleSheet(QStringLiteral("#profileSections { background: white; }"));
    _content = new QVBoxLayout(_sections);
    _content->setContentsMargins(0, 0, 0, 75);
    _content->setSpacing(0);
    scroll->setWidget(_sections);
    column->addWidget(scroll, 1);
    _render();
}

void UserDetail::_render() {
    if (_profile) {
        _name->setText(_displayName());
        _username->setText(_profile->username.isEmpty() ? _p.username : _profile->username);
    }
    _renderActions();
    _fieldTexts.clear();
    _leaderRows.clear();
    while (auto* item = _content->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            w->deleteLater();  // a value may be handling the tap that rebuilt the page
        }
        delete item;
    }
    _content->addWidget(_renderCallInfo());
    _content->addWidget(_renderInfo());
    _content->addWidget(_renderManager());
    _content->addStretch();
}

void UserDetail::_renderActions() {
    delete _actions->layout();
    for (auto* old : _actions->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        old->setObjectName(QString());  // no longer one of the buttons
        old->hide();
        old->deleteLater();
    }
    const auto& s = ModuleLocalization::of(this);
    auto* row = new QHBoxLayout(_actions);
    row->setContentsMargins(_own ? 60 : 16, 12, _own ? 60 : 16, 16);
    const bool numbers = _profile && (!_profile->extensionAlias.isEmpty() ||
                                      !_profile->extension.isEmpty() || !_profile->phone.isEmpty());
    auto add = [&](const QString& role, const QString& icon, const QString& label, bool disabled,
                   std::function<void()> tap) {
        user_interface::SameColorIconButton::Params p;
        p.image = QStringLiteral("assets/icons/solar_broken_line_icons/") + icon;
        p.label = label;
        p.color = Qt::white;
        p.labelColor = Qt::white;
        p.disabled = disabled;
        p.onTap = std::move(tap);
        auto* b = new user_interface::SameColorIconButton(p, _actions);
        b->setObjectName(role);
        row->addWidget(b, 1);
    };
    if (!_own) {
        add(QStringLiteral("chat"), QStringLiteral("chat.png"), s.chat, !_internal,
            [this] { _directChat(); });
        // the action's own word: the table's "call" is the noun ("Cuộc gọi")
        add(QStringLiteral("call"), QStringLiteral("call.png"), s.makeCall, !numbers,
            [this] { _callTap(); });
    }
    QPointer<UserDetail> self(this);
    // The forms belong to the dashboard: without it the two buttons stay faded.
    auto* controller = foundation::Locator::instance().tryGet<core::CoreController>();
    const bool forms = controller && controller->hasTicketCreating();
    add(QStringLiteral("ticket"), QStringLiteral("add_ticket.png"), s.ticketCreating,
        !_internal || !forms, [self] {
            auto* controller = foundation::Locator::instance().tryGet<core::CoreController>();
            if (!self || !controller) return;
            std::optional<qint64> unit;
            if (self->_profile && !self->_profile->processUnits.empty())
                unit = self->_profile->processUnits.front().id;
            controller->onTicketCreating(self, self->_profileId(), unit);
        });
    add(QStringLiteral("task"), QStringLiteral("add_task.png"), s.taskCreating, !numbers || !forms,
        [self] {
            auto* controller = foundation::Locator::instance().tryGet<core::CoreController>();
            if (self && controller) controller->onTaskCreating(self, self->_profileId());
        });
}

user_interface::SameColorIconButton* UserDetail::actionButton(const QString& role) const {
    return _actions->findChild<user_interface::SameColorIconButton*>(role);
}

QWidget* UserDetail::_renderLoading(double fraction) { return new LoadingBar(fraction, nullptr); }

QWidget* UserDetail::_field(const QString& key, const QString& label, const QString& value,
                            double shimmerWidth, bool callable) {
    const auto& s = ModuleLocalization::of(this);
    auto* box = new QWidget;
    auto* v = new QVBoxLayout(box);
    v->setContentsMargins(16, 8, 16, 8);
    v->setSpacing(6);
    v->addWidget(
        plain(box, label, QStringLiteral("color: black; font-weight: 600; font-size: 16px;")));
    if (!_profile) {
        _fieldTexts.insert(key, QString());
        auto* bar = _renderLoading(shimmerWidth);
        bar->setParent(box);
        v->addWidget(bar);
        return box;
    }
    const QString shown = value.isEmpty() ? s.noInformation : value;
    _fieldTexts.insert(key, shown);
    QString style = QStringLiteral("font-size: 16px; color: black;");
    if (value.isEmpty())
        style = QStringLiteral("font-size: 16px; font-style: italic; color: rgba(0,0,0,102);");
    else if (callable)
        style = QStringLiteral(
            "font-size: 16px; font-style: italic; text-decoration: underline;"
            " color: black;");
    if (callable && !value.isEmpty()) {
        auto* link = new QToolButton(box);
        link->setObjectName(QStringLiteral("value_") + key);
        link->setText(value);
        link->setAutoRaise(true);
        link->setCursor(Qt::PointingHandCursor);
        link->setStyleSheet(QStringLiteral("QToolButton { border: none; ") + style + u'}');
        connect(link, &QToolButton::clicked, this, [this, value] { _call(value); });
        v->addWidget(link, 0, Qt::AlignLeft);
    } else {
        auto* l = plain(box, shown, style);
        l->setObjectName(QStringLiteral("value_") + key);
        l->setWordWrap(true);
        v->addWidget(l);
    }
    return box;
}

QWidget* UserDetail::_renderCallInfo() {
    const auto& s = ModuleLocalization::of(this);
    auto* section = new QWidget;
    auto* v = new QVBoxLayout(section);
    v->setContentsMargins(0, 8, 0, 8);
    const core::UserInfo info = _profile.value_or(core::UserInfo{});
    v->addWidget(_field(QStringLiteral("extensionAlias"), QStringLiteral("Extension alias"),
                        info.extensionAlias, 0.4, true));
    v->addWidget(_field(QStringLiteral("extension"), QStringLiteral("Extension"), info.extension,
                        0.5, true));
    v->addWidget(_field(QStringLiteral("phone"), s.phoneNumber, info.phone, 0.6, true));
    return section;
}

QWidget* UserDetail::_renderInfo() {
    const auto& s = ModuleLocalization::of(this);
    auto* section = card(nullptr, user_interface::cssColor(user_interface::colors::shadow));
    auto* v = new QVBoxLayout(section);
    v->setContentsMargins(0, 12, 0, 12);
    const core::UserInfo info = _profile.value_or(core::UserInfo{});
    const QString unit = info.processUnits.empty() ? QString() : info.processUnits.front().name;
    v->addWidget(_field(QStringLiteral("role"), s.role, info.role, 0.3, false));
    v->addWidget(_field(QStringLiteral("email"), s.email, info.email, 0.5, false));
    v->addWidget(
        _field(QStringLiteral("organization"), s.organization, info.organizationName, 0.9, false));
    v->addWidget(_field(QStringLiteral("unit"), s.unit, unit, 0.8, false));
    v->addWidget(_field(QStringLiteral("group"), s.group, info.groupName, 0.7, false));
    return section;
}

QWidget* UserDetail::_renderManager() {
    const auto& s = ModuleLocalization::of(this);
    auto* outer = new QWidget;
    outer->setObjectName(QStringLiteral("leaderOuter"));
    outer->setAttribute(Qt::WA_StyledBackground);
    outer->setStyleSheet(QStringLiteral("#leaderOuter { background: %1; }")
                             .arg(user_interface::cssColor(user_interface::colors::shadow)));
    auto* o = new QVBoxLayout(outer);
    o->setContentsMargins(0, 0, 0, 0);
    auto* section = card(outer, QStringLiteral("white"));
    o->addWidget(section);
    auto* v = new QVBoxLayout(section);
    v->setContentsMargins(0, 12, 0, 12);
    auto* title = plain(section, s.leader,
                        QStringLiteral("color: black; font-weight: 600; font-size: 16px;"));
    title->setContentsMargins(16, 0, 16, 0);
    v->addWidget(title);
    if (!_profile) {
        auto* bar = _renderLoading(1.0);
        bar->setParent(section);
        bar->setContentsMargins(16, 0, 16, 0);
        v->addWidget(bar);
        _fieldTexts.insert(QStringLiteral("leader"), QString());
        return outer;
    }
    if (_profile->groupManager.empty()) {
        auto* none =
            plain(section, s.noInformation,
                  QStringLiteral("font-size: 16px; font-style: italic; color: rgba(0,0,0,102);"
                                 " padding-left: 16px;"));
        v->addWidget(none);
        _fieldTexts.insert(QStringLiteral("leader"), s.noInformation);
        return outer;
    }
    for (const core::ChatUser& leader : _profile->groupManager) {
        PersonRow::Params rp;
        rp.avatar = leader.avatar;
        rp.name = leader.name;
        rp.username = leader.username;
        rp.heroTag = leader.id;
        rp.separator = true;
        auto* row = new PersonRow(rp, section);
        connect(row, &PersonRow::tapped, this, [this, leader] {
            open(this, {leader.id, leader.name, leader.username, leader.avatar, leader.id});
        });
        v->addWidget(row);
        _leaderRows.append(row);
    }
    return outer;
}

QString UserDetail::fieldText(const QString& key) const { return _fieldTexts.value(key); }
QList<QWidget*> UserDetail::leaderRows() const { return _leaderRows; }

QCoro::Task<> UserDetail::_getUserInfo() {
    QPointer<UserDetail> self(this);
    if (!_repository) co_return;
    const bool vi = ModuleLocalization::of(this).isVietnamese();
    try {
        core::UserInfo info = co_await _repository->getUser(_p.userId);
        if (!self) co_return;
        _profile = std::move(info);
        _render();
        Q_EMIT profileLoaded();
    } catch (const std::exception&) {
        // Nothing to say once the user has left the page.
        if (!self) co_return;
        closeChatPage(self);
        const auto& s =
            vi ? user_interface::ChattingStrings::vi() : user_interface::ChattingStrings::en();
        user_interface::MyToast::show(s.cannotLoadData, user_interface::MyToastType::fail);
    }
}

void UserDetail::_callTap() {
    if (!_profile) return;
    for (const QString& n : {_profile->extensionAlias, _profile->extension, _profile->phone})
        if (!n.isEmpty()) {
            _call(n);
            return;
        }
}

void UserDetail::_call(const QString& number) {
    const QString name = _displayName();
    // A party known by its number alone shows no separate number while it connects.
    placeChatCall(this, number, name == number ? std::nullopt : std::optional<QString>(name));
}

void UserDetail::_directChat() {
    if (!_chats || _awaitingDirectChat || _chats->is<InternalChatDirecting>()) return;
    _awaitingDirectChat = true;
    _loading = user_interface::MyDialog::showLoaderDialog(this);
    _chats->add(DirectChatEvent{_p.userId});
}

void UserDetail::_listener(const InternalChatState& state) {
    if (!_chats || !_awaitingDirectChat) return;
    if (const auto* directed = std::get_if<InternalChatDirected>(&state)) {
        if (directed->userId != _p.userId) return;
        _awaitingDirectChat = false;
        auto* nav = foundation::Navigator::of(this);
        if (_loading && _loading->navigator()) _loading->navigator()->removeRoute(_loading);
        if (!nav) return;
        InternalChatDetail::Params params;
        params.chatInfo = directed->chatInfo;
        // The profile stays beneath; the conversation keeps a way back to it.
        params.hideBackButton = false;
        auto* page = new InternalChatDetail(params, nav);
        QPointer<foundation::Navigator> back = nav;
        connect(page, &InternalChatDetail::backRequested, page, [back] {
            if (back) back->pop();
        });
        nav->push(new user_interface::PageTransition(
            page, user_interface::PageTransitionType::slideToLeft));
    } else if (std::holds_alternative<InternalChatDirectError>(state)) {
        _awaitingDirectChat = false;
        if (_loading && _loading->navigator()) _loading->navigator()->removeRoute(_loading);
    }
}

void UserDetail::_goBack() { closeChatPage(this); }

}  // namespace chatting

#include "moc_user_detail.cpp"
