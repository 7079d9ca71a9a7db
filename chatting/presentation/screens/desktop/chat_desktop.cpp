/*
 * Builds the two chat panels and the navigator frame that hosts one of them, and opens a
 * conversation by id when the request comes from elsewhere in the app. Such an id comes from the
 * start ids in GlobalVars, read once after construction, or from an AppBloc state; both paths end
 * in a spawned coroutine. It checks the permission and whether the chat is open already, then
 * reads the chat from its repository behind a loading dialog and hands it to the tab. The panels
 * share the start ids, so the one that takes them clears them for both.
 */
#include "chatting/presentation/screens/desktop/chat_desktop.h"

#include <QTimer>
#include <QVBoxLayout>

#include "auth/presentation/blocs/authentication/authentication_bloc.h"
#include "chatting/domain/repositories/internal_chat_repository.h"
#include "chatting/domain/repositories/social_chat_repository.h"
#include "chatting/presentation/blocs/internal_chat/internal_chat_bloc.h"
#include "chatting/presentation/blocs/social_chat/social_chat_bloc.h"
#include "chatting/presentation/screens/chatting_tabs/internal_chat.h"
#include "chatting/presentation/screens/chatting_tabs/social_chat.h"
#include "core/constants/global_vars.h"
#include "core/constants/navigation_keys.h"
#include "core/nav_observer/custom_navigator_observer.h"
#include "core/presentation/blocs/app_bloc.h"
#include "core/presentation/blocs/size_height_bloc.h"
#include "foundation/async/spawn.h"
#include "foundation/di/scope.h"
#include "foundation/log/categories.h"
#include "foundation/nav/modal_route.h"
#include "foundation/nav/navigator.h"
#include "user_interface/foundation/extensions/context_extensions.h"
#include "user_interface/presentation/localization/chatting_strings.h"
#include "user_interface/presentation/widgets/dialog/dialogs.h"
#include "user_interface/utils/toast.h"

namespace chatting {

namespace {

// Null when the scope yields no AuthenticationBloc, which the callers treat as no permission. The
// result is borrowed from the authentication state; both coroutines read it before their first
// co_await and not after.
const auth::PermissionsChecker* checker(QWidget* context) {
    auto* auth = foundation::Scope::of(context).findOrBuild<auth::AuthenticationBloc>();
    return auth ? &auth::checkerOf(auth->state()) : nullptr;
}

QVBoxLayout* bare(QWidget* w) {
    auto* layout = new QVBoxLayout(w);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

// The conversation the app was opened for, consumed by the first panel that
// owns it; one naming both opens only the staff chat.
void consumeStartIds(InternalChatDesktop* internal, SocialChatDesktop* social) {
    // -1 stands for no id. With internal 7 and social 9 the staff panel opens 7 and clears both.
    // The customer panel opens nothing in either order: before that it sees 7, afterwards it finds
    // -1 twice.
    const qint64 internalId = core::GlobalVars::internalChatId;
    const qint64 socialId = core::GlobalVars::socialChatId;
    if (internal && internalId != -1) {
        // Both are cleared before navigating, so a panel built later does not open the same
        // conversation again.
        core::GlobalVars::internalChatId = core::GlobalVars::socialChatId = -1;
        internal->goToInternalDetail(internalId);
    } else if (social && internalId == -1 && socialId != -1) {
        core::GlobalVars::internalChatId = core::GlobalVars::socialChatId = -1;
        social->goToSocialDetail(socialId);
    }
}

}  // namespace

// ------------------------------------------------------------------ staff panel

InternalChatDesktop::InternalChatDesktop(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("InternalChatDesktop"));
    bare(this)->addWidget(_tab = new InternalChat(this));
    auto& scope = foundation::Scope::of(this);
    if (auto* bloc = scope.findOrBuild<InternalChatBloc>()) bloc->add(RefreshInternalChatEvent{});
    if (auto* app = scope.findOrBuild<core::AppBloc>()) {
        app->listen(this, [this](const core::AppState& state) {
            if (const auto* open = std::get_if<core::InternalChatOpened>(&state))
                goToInternalDetail(open->id);
        });
    }
    // The zero timer fires once control is back in the event loop, so ChatFrame has already pushed
    // this panel as a page when a dialog may open. With this as context, the call is dropped if
    // the panel dies first.
    QTimer::singleShot(0, this, [this] { consumeStartIds(this, nullptr); });
}

namespace {

using Strings = user_interface::LocalizationFacade<user_interface::ChattingStrings>;

// The loading dialog while a conversation named from outside is read, closed however the
// read ends.
class OpeningDialog {
  public:
    explicit OpeningDialog(QWidget* context)
        : _route(user_interface::ContextExtensions::showAppDialog(
              context, new user_interface::LoadingDialog(QString()), false)) {}
    ~OpeningDialog() { close(); }
    void close() {
        // Removes this very route, not whatever is on top, and only while a navigator holds it.
        // Clearing the pointer afterwards lets the coroutines close early and the destructor call
        // close() again without effect.
        if (_route && _route->navigator()) _route->navigator()->removeRoute(_route);
        _route = nullptr;
    }
    static void notFound(QWidget* context) {
        user_interface::MyToast::show(Strings::of(context).conversationNotFound,
                                      user_interface::MyToastType::fail);
    }

  private:
    // Becomes null by itself if the route is deleted while the read is pending.
    QPointer<foundation::ModalRoute> _route;
};

}  // namespace

void InternalChatDesktop::goToInternalDetail(qint64 id) {
    foundation::spawn(_goToInternalDetail(id));
}

QCoro::Task<> InternalChatDesktop::_goToInternalDetail(qint64 id) {
    // The panel can be destroyed during the co_await, so its members are used afterwards only if
    // this is still set.
    const QPointer<InternalChatDesktop> alive(this);
    const auto* permissions = checker(this);
    if (!permissions || !permissions->internal) co_return;
    if (id == core::GlobalVars::currentInternalChatId || id == _tab->openChat().id) co_return;
    auto* repository = foundation::Scope::of(this).findOrBuild<InternalChatRepository>();
    if (!repository) co_return;
    OpeningDialog dialog(this);
    try {
        auto chat = co_await repository->getInternalChatInfo(id);
        // Comes before the alive check because the dialog keeps its own guarded route and needs
        // nothing from the panel.
        dialog.close();
        if (!alive) co_return;
        _tab->openChatInfo(chat);
    } catch (...) {
        // The conversation open before stays; the agent learns why nothing else opened.
        dialog.close();
        if (alive) OpeningDialog::notFound(this);
    }
}

// ------------------------------------------------------------------ customer panel

SocialChatDesktop::SocialChatDesktop(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("SocialChatDesktop"));
    bare(this)->addWidget(_tab = new SocialChat(this));
    auto& scope = foundation::Scope::of(this);
    if (auto* bloc = scope.findOrBuild<SocialChatBloc>()) {
        bloc->add(GetConversationItemsEvent{});
        bloc->add(GetGroupsSocialChatEvent{});
        bloc->add(RefreshSocialChatEvent{});
    }
    if (auto* app = scope.findOrBuild<core::AppBloc>()) {
        app->listen(this, [this](const core::AppState& state) {
            if (const auto* open = std::get_if<core::SocialChatOpened>(&state))
                goToSocialDetail(open->id);
        });
    }
    QTimer::singleShot(0, this, [this] { consumeStartIds(nullptr, this); });
}

void SocialChatDesktop::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The first showing follows the creation loads; later ones refresh the counters.
    if (!_shownOnce) {
        _shownOnce = true;
        return;
    }
    if (auto* bloc = foundation::Scope::of(this).findOrBuild<SocialChatBloc>())
        bloc->add(GetGroupsSocialChatEvent{});
}

void SocialChatDesktop::goToSocialDetail(qint64 id) { foundation::spawn(_goToSocialDetail(id)); }

QCoro::Task<> SocialChatDesktop::_goToSocialDetail(qint64 id) {
    const QPointer<SocialChatDesktop> alive(this);
    const auto* permissions = checker(this);
    if (!permissions || !permissions->social) co_return;
    if (id == core::GlobalVars::currentSocialChatId) co_return;
    auto* repository = foundation::Scope::of(this).findOrBuild<SocialChatRepository>();
    if (!repository) co_return;
    OpeningDialog dialog(this);
    try {
        auto conversation = co_await repository->getConversationInfo(id);
        dialog.close();
        if (!alive) co_return;
        // Assigned after the read, so a failed read keeps the former id, and before the tab opens
        // the chat, so a later request for the same id returns at the check above.
        core::GlobalVars::currentSocialChatId = int(conversation.id);
        _tab->openConversation(conversation);
    } catch (...) {
        dialog.close();
        if (alive) OpeningDialog::notFound(this);
    }
}

// ------------------------------------------------------------------ frames

ChatFrame::ChatFrame(Kind kind, QWidget* parent) : foundation::Navigator(parent), _kind(kind) {
    const bool internal = kind == Kind::internal;
    _key = internal ? &core::NavigationKeysDesktop::navChattingInternalState()
                    : &core::NavigationKeysDesktop::navChattingSocialState();
    setObjectName(internal ? QStringLiteral("InternalChatting") : QStringLiteral("SocialChatting"));
    setDebugLabel(_key->debugLabel());
    // Attached before the panel is built, so code run from the panel's constructor can already
    // reach this navigator through the key.
    _key->attach(this);
    if (internal)
        _panel = new InternalChatDesktop(this);
    else
        _panel = new SocialChatDesktop(this);
    push(new foundation::PageRoute(_panel, foundation::RouteSettings{QStringLiteral("/")}));
    _observer = new core::CustomNavigatorObserver(
        this, foundation::Scope::of(this).findOrBuild<core::SizeHeightBloc>());
}

ChatFrame::~ChatFrame() {
    delete _observer;
    // Another frame of the same kind may have attached itself to the key before this one is
    // destroyed; detaching then would cut off the newer frame.
    if (_key && _key->navigator() == this) _key->detach();
}

}  // namespace chatting

#include "moc_chat_desktop.cpp"
