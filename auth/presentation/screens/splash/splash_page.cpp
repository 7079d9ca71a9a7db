/*
 * Shows a full-page picture while it works out whether to resume a stored session or go to the
 * login page. The first paint leads to the read of the secure store, and the end of that read, or
 * a timeout, leads to a single decision. Flags keep these steps from running twice, although
 * several timers can reach them. A stored session starts the preload, whose result moves the app
 * on; without one, the login page replaces this page after a delay. _leaving marks that a move has
 * begun and stops a delayed move to login.
 */
#include "auth/presentation/screens/splash/splash_page.h"

#include <QPainter>
#include <QTimer>

#include "auth/domain/auth_controller.h"
#include "auth/domain/repositories/auth_repository.h"
#include "auth/presentation/blocs/authentication/authentication_bloc.h"
#include "auth/presentation/screens/common/broker_connection.h"
#include "auth/presentation/screens/login/login_page.h"
#include "core/base/core_controller.h"
#include "core/constants/navigation_keys.h"
#include "core/data/remote/app_exception.h"
#include "core/presentation/blocs/dashboard_old_bloc.h"
#include "core/presentation/blocs/emote_bloc.h"
#include "core/presentation/blocs/personal_dashboard_bloc.h"
#include "core/presentation/blocs/preloads_bloc.h"
#include "core/presentation/blocs/splash_bloc.h"
#include "core/services/connectivity.h"
#include "foundation/async/spawn.h"
#include "foundation/di/locator.h"
#include "foundation/di/scope.h"
#include "foundation/nav/navigator.h"
#include "foundation/store/secure_store.h"
#include "user_interface/gen/assets.h"
#include "user_interface/presentation/localization/auth_strings.h"
#include "user_interface/utils/paint.h"
#include "user_interface/utils/toast.h"

namespace auth {

namespace {

// Both parts are needed: an address kept without an access token still leads to the login page.
bool hasStoredSession(AuthRepository& repository) {
    return repository.cacheUrl().has_value() && repository.cacheAccessToken().has_value();
}

// Long enough to type a keyring password; a prompt left unanswered behind the window
// does not hold the agent longer.
std::chrono::milliseconds g_keyringWait = std::chrono::seconds(30);

}  // namespace

std::chrono::milliseconds SplashPage::keyringWait() { return g_keyringWait; }
// The wait is shared by all splash pages and read when the timer starts, so a change counts only
// if made before the first paint is handled.
void SplashPage::setKeyringWait(std::chrono::milliseconds wait) { g_keyringWait = wait; }

SplashPage::SplashPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("SplashPage"));  // white, painted with the picture
    // After the first frame, once.
    QTimer::singleShot(0, this, &SplashPage::_firstFrame);
    // Covers a page that gets no paint event, such as a hidden one: the secrets are read anyway.
    // Whichever call comes second returns at _secretsAsked.
    QTimer::singleShot(kUnpaintedReadMs, this, &SplashPage::_afterFirstPaint);
}

void SplashPage::paintEvent(QPaintEvent*) {
    if (!_painted) {
        _painted = true;
        // Once this paint has reached the screen.
        QTimer::singleShot(0, this, &SplashPage::_afterFirstPaint);
    }
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (_pixmap.isNull()) return;
    // Scaled to cover the page.
    const QSize scaled = _pixmap.size().scaled(size(), Qt::KeepAspectRatioByExpanding);
    // Centred, with the overflow cut off by the page: a 1000x500 picture on an 800x600 page is
    // scaled to 1200x600 and drawn from x = -200, y = 0.
    const QRect target(QPoint((width() - scaled.width()) / 2, (height() - scaled.height()) / 2),
                       scaled);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(target, _pixmap);
}

void SplashPage::_afterFirstPaint() {
    if (_secretsAsked) return;
    _secretsAsked = true;
    // With no store to wait for, the decision may already be made when this returns, so the
    // timeout below is started only if it is still open.
    foundation::spawn(_readSecretsThenDecide());
    // The store may be waiting on the agent (a keyring's question): not for ever.
    if (!_decided) QTimer::singleShot(g_keyringWait, this, &SplashPage::_decide);
}

QCoro::Task<> SplashPage::_readSecretsThenDecide() {
    QPointer<SplashPage> self(this);
    if (auto* store = foundation::Locator::instance().tryGet<foundation::SecureStore>())
        co_await store->ready();
    // The page may be gone after the wait. If the timeout came first, _decide() returns at once
    // and a late answer does not change the choice.
    if (self) self->_decide();
}

void SplashPage::_firstFrame() {
    if (_started) return;
    _started = true;
    auto& scope = foundation::Scope::of(this);

    // Toasts from anywhere go to the main navigator from now on.
    if (QWidget* main = core::NavigationKeys::mainNavState().navigator())
        user_interface::MyToast::create(main);

    auto& splash = scope.get<core::SplashBloc>();
    // Listening starts before the two events are added, so that the states they bring are not
    // missed.
    splash.listen(this, [this](const core::SplashState& state) {
        if (std::holds_alternative<core::SplashInitial>(state)) return;
        const int index = std::visit([](const auto& s) { return s.index; }, state);
        const auto& items = user_interface::splashItems();
        const int n = int(items.size());
        // Wraps any index into the list, negative ones too: with 5 pictures, 7 gives 2, and -1
        // gives -1, then 4. The list must not be empty.
        _picture = ((index % n) + n) % n;
        _pixmap = QPixmap::fromImage(user_interface::bundledImage(items.at(_picture).path));
        update();
    });
    splash.add(core::GetSplashIndexEvent{});
    splash.add(core::SetSplashIndexEvent{});
}

void SplashPage::_decide() {
    _firstFrame();  // when the secrets came before the first frame's turn
    if (_decided) return;
    _decided = true;
    auto& scope = foundation::Scope::of(this);
    // Both listeners are in place before getInfo() or toLoginPage() can cause a state they must
    // react to.
    scope.get<AuthenticationBloc>().listen(this, [this](const AuthenticationState& state) {
        if (std::holds_alternative<AuthenticationError>(state)) toLoginPage();
    });
    scope.get<core::PreloadsBloc>().listen(this, [this](const core::PreloadsState& state) {
        auto& scope = foundation::Scope::of(this);
        auto* controller = foundation::Locator::instance().tryGet<AuthController>();
        if (const auto* loaded = std::get_if<core::SipAccountLoaded>(&state)) {
            if (auto* emote = scope.findOrBuild<core::EmoteBloc>()) emote->add(core::FetchEmote{});
            if (controller) controller->onGetSipAccountSuccess(loaded->sip);
        } else if (std::holds_alternative<core::InformationLoaded>(state)) {
            if (auto* emote = scope.findOrBuild<core::EmoteBloc>()) emote->add(core::FetchEmote{});
            // Set before the controller is called, so a login move still waiting on its timer does
            // nothing.
            _leaving = true;
            if (controller) controller->onPreloadSuccess(this);
        } else if (std::holds_alternative<core::InformationError>(state)) {
            foundation::spawn(_onInformationError());
        }
    });

    // Connected before getInfo() asks for the dashboard summary.
    connectBrokerFromDashboard(this);

    if (hasStoredSession(scope.get<AuthRepository>()))
        getInfo();
    else
        toLoginPage();
}

// The preload is required and its result decides where the page goes; the two dashboards are
// skipped when their bloc cannot be found or built.
void SplashPage::getInfo() {
    auto& scope = foundation::Scope::of(this);
    scope.get<core::PreloadsBloc>().add(core::GetInformationEvent{});
    if (auto* personal = scope.findOrBuild<core::PersonalDashboardBloc>())
        personal->add(core::FetchPersonalDashboard{});
    // A resumed session gets its live events too: the dashboard summary carries
    // the broker configuration.
    if (auto* dashboard = scope.findOrBuild<core::DashboardOldBloc>())
        dashboard->add(core::FetchDashboardOld{});
}

// Reached without a session, after an authentication error and after an expired token. A session
// still stored is logged out first. Repeated calls do no harm: the first timer to replace the page
// sets _leaving, and later ones stop there.
void SplashPage::toLoginPage() {
    auto& scope = foundation::Scope::of(this);
    if (hasStoredSession(scope.get<AuthRepository>()))
        scope.get<AuthenticationBloc>().add(LogoutEvent{});
    QPointer<SplashPage> self(this);
    QTimer::singleShot(kLoginDelayMs, this, [self] {
        if (self) self->_replaceWithLogin();
    });
}

void SplashPage::_replaceWithLogin() {
    if (_leaving) return;
    auto* navigator = foundation::Navigator::of(this);
    if (!navigator || !navigator->currentRoute() || navigator->currentRoute()->view() != this)
        return;  // no longer the page on top: a later move already replaced it
    _leaving = true;
    navigator->pushReplacement(new foundation::PageRoute(
        new LoginPage(navigator), foundation::RouteSettings{QStringLiteral("LoginPage")}));
}

QCoro::Task<> SplashPage::_onInformationError() {
    QPointer<SplashPage> self(this);
    auto& scope = foundation::Scope::of(this);
    // Taken by value, so the pointer below stays valid if the bloc moves to another state.
    const core::PreloadsState state = scope.get<core::PreloadsBloc>().state();
    const auto* error = std::get_if<core::InformationError>(&state);
    if (!error) co_return;
    const std::optional<core::SipAccount> sip = error->sip;
    const auto* network = error->error.as<core::NetworkException>();
    const bool expired = network && network->type() == core::NetworkExceptionType::expiredToken;

    // A checker set on the page comes first, then the registered one, then the system's. The local
    // shared pointer keeps it alive during the wait below.
    std::shared_ptr<core::Connectivity> connectivity = _connectivity;
    if (!connectivity) {
        auto* registered = foundation::Locator::instance().tryGet<core::Connectivity>();
        connectivity = registered ? foundation::Locator::instance().shared<core::Connectivity>()
                                  : core::Connectivity::system();
    }
    bool online = true;
    try {
        online = co_await connectivity->isOnline();
    } catch (...) {
        online = true;  // the check itself failed: as any other failure
    }
    if (!self) co_return;
    auto* controller = foundation::Locator::instance().tryGet<AuthController>();
    // An expired token ends the session only when online. _leaving stays false on this road, or
    // the delayed move to the login page would be refused.
    if (online && expired) {
        foundation::Scope::of(self).get<AuthenticationBloc>().add(LogoutEvent{});
        if (auto* core = foundation::Locator::instance().tryGet<core::CoreController>())
            core->onLogOut(self);
        user_interface::MyToast::show(ModuleLocalization::of(self).sessionExpired,
                                      user_interface::MyToastType::fail,
                                      user_interface::MyToastDurationType::Long);
        self->toLoginPage();
        co_return;
    }
    self->_leaving = true;
    if (!controller) co_return;
    // Offline, the app goes on as after a successful preload, even with an expired token. Online,
    // any other failure goes to onPreloadFail() with the SIP account the error carried, if there
    // was one.
    if (!online)
        controller->onPreloadSuccess(self);
    else
        controller->onPreloadFail(self, sip);
}

}  // namespace auth

#include "moc_splash_page.cpp"
