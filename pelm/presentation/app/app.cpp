#include "pelm/presentation/app/app.h"

#include <QApplication>
#include <QCoro/QCoroSignal>
#include <QMouseEvent>
#include <QShortcut>
#include <QVBoxLayout>

#include "auth/auth_module.h"
#include "auth/data/remote/auth_interceptor.h"
#include "auth/presentation/screens/login/login_page.h"
#include "auth/presentation/screens/splash/splash_page.h"
#include "core/base/core_controller.h"
#include "core/constants/navigation_keys.h"
#include "core/core_module.h"
#include "core/presentation/blocs/current_call_bloc.h"
#include "core/presentation/blocs/font_size_bloc.h"
#include "core/presentation/blocs/language_bloc.h"
#include "core/presentation/blocs/preloads_bloc.h"
#include "core/services/calls/call_engines.h"
#include "foundation/async/spawn.h"
#include "foundation/di/locator.h"
#include "foundation/di/scope.h"
#include "foundation/log/categories.h"
#include "foundation/nav/navigator.h"
#include "pelm/presentation/screens/home/home.h"
#include "user_interface/presentation/localization/auth_strings.h"
#include "user_interface/presentation/localization/calling_strings.h"
#include "user_interface/presentation/localization/language.h"
#include "user_interface/utils/app_palette.h"
#include "user_interface/utils/bottom_sheet.h"
#include "user_interface/utils/page_transition.h"
#include "user_interface/utils/relative_builder.h"
#include "user_interface/utils/toast.h"

namespace pelm {

namespace {

// Carries the agent's answer of one confirmation out of its sheet.
class Answer : public QObject {
    Q_OBJECT
  public:
    using QObject::QObject;
  Q_SIGNALS:
    void answered(bool yes);
};

QCoro::Task<bool> askToCall(QWidget* context, QString number, bool inCall) {
    QPointer<QWidget> alive(context);
    auto answer = std::make_unique<Answer>();
    QPointer<Answer> sink(answer.get());
    const auto& strings = calling::ModuleLocalization::of(context);
    auto route = std::make_shared<QPointer<foundation::ModalRoute>>();
    const auto close = [route] {
        if (*route && (*route)->navigator()) (*route)->navigator()->removeRoute(*route);
    };
    *route = user_interface::MyBottomSheet::showConfirmationV2(
        context, inCall ? strings.ongoingCallWarning : strings.callFromThisAccount(number),
        // The answer first: closing the sheet completes its route, which
        // counts as "no" for a sheet that leaves unanswered.
        [sink, close] {
            if (sink) Q_EMIT sink->answered(true);
            close();
        },
        [sink, close] {
            if (sink) Q_EMIT sink->answered(false);
            close();
        },
        inCall ? strings.makeAnotherCall : strings.makeACall);
    if (!*route) co_return false;
    // A sheet that leaves without an answer (its navigator went away) is a no.
    QObject::connect(route->data(), &foundation::Route::completed, answer.get(), [sink] {
        if (sink) Q_EMIT sink->answered(false);
    });
    const bool yes = co_await qCoro(answer.get(), &Answer::answered);
    co_return alive&& yes;
}

}  // namespace

CallDeepLinks::Confirm CallDeepLinks::confirmationSheet() {
    return [](QWidget* context, QString number, bool inCall) {
        return askToCall(context, number, inCall);
    };
}

namespace {

// The engine of the agent's SIP account (WebRTC for a WebSocket account, else
// the TLS one), or null while it does not run.
core::CallEngine* engineOf(QWidget* context) {
    auto* preloads = foundation::Scope::of(context).findOrBuild<core::PreloadsBloc>();
    const bool wss = preloads && preloads->data().sip && preloads->data().sip->isWss();
    return core::CallEngines::instance().forAccount(wss);
}

}  // namespace

CallDeepLinks::Dial CallDeepLinks::engineDial() {
    return [](QWidget* context, const QString& number) {
        core::CallEngine* engine = engineOf(context);
        return engine && engine->makeCall(number);
    };
}

CallDeepLinks::CanDial CallDeepLinks::engineRuns() {
    return [](QWidget* context) { return engineOf(context) != nullptr; };
}

CallDeepLinks::InCall CallDeepLinks::currentCall() {
    return [](QWidget* context) {
        auto* call = foundation::Scope::of(context).findOrBuild<core::CurrentCallBloc>();
        return call && call->hasLiveCall();
    };
}

App::App(QWidget* parent)
    : QWidget(parent),
      _links(std::make_unique<CallDeepLinks>(
          CallDeepLinks::confirmationSheet(), CallDeepLinks::engineDial(),
          CallDeepLinks::currentCall(), CallDeepLinks::engineRuns())) {
    setObjectName(QStringLiteral("App"));
    // The light theme of the brand colour, for the standard controls too.
    user_interface::applyBrandPalette();
    auto& scope = foundation::Scope::attach(this);
    auto& authModule = auth::AuthModule::instance();
    auto& coreModule = core::CoreModule::instance();
    scope.provide(authModule.repositoryProviders());
    scope.provide(coreModule.repositoryProviders());
    scope.provide(authModule.blocProviders());
    scope.provide(coreModule.blocProviders());

    _followLanguage();
    _followFontSize();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    _root = new foundation::Navigator(this);
    _root->setObjectName(QStringLiteral("RootNavigator"));
    _root->setDebugLabel(core::NavigationKeys::navState().debugLabel());
    core::NavigationKeys::navState().attach(_root);
    layout->addWidget(_root);

    // The frame's first page holds the main navigator, which starts on the splash.
    auto* frame = new QWidget;
    frame->setObjectName(QStringLiteral("AppFrame"));
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    _main = new foundation::Navigator(frame);
    _main->setObjectName(QStringLiteral("MainNavigator"));
    _main->setDebugLabel(core::NavigationKeys::mainNavState().debugLabel());
    core::NavigationKeys::mainNavState().attach(_main);
    frameLayout->addWidget(_main);
    _root->push(new foundation::PageRoute(frame, foundation::RouteSettings{QStringLiteral("/")}));
    _main->push(new foundation::PageRoute(new auth::SplashPage,
                                          foundation::RouteSettings{QStringLiteral("/")}));

    // Back requests: the platform's "back" keys and the mouse's back button.
    auto* back = new QShortcut(QKeySequence::Back, this);
    back->setContext(Qt::WindowShortcut);
    connect(back, &QShortcut::activated, this, &App::requestBack);
    qApp->installEventFilter(this);

    // An expired session: the sign-in screen, with its toast.
    if (auto* interceptor = foundation::Locator::instance().tryGet<auth::AuthInterceptor>()) {
        connect(interceptor, &auth::AuthInterceptor::sessionExpired, this, [this] {
            // Vietnamese whatever the interface language.
            user_interface::MyToast::show(auth::AuthInterceptor::expiredSessionText(),
                                          user_interface::MyToastType::fail,
                                          user_interface::MyToastDurationType::Long);
            // The session is over: the same resets as a sign-out, reached from the home
            // window when it is up (the module holders live there). The sign-in page
            // replaces it on the next turn, once those resets reached the holders.
            QWidget* context = _main ? _main->findChild<Home*>() : nullptr;
            if (auto* core = foundation::Locator::instance().tryGet<core::CoreController>())
                core->onLogOut(context ? context : this);
            if (context)
                QTimer::singleShot(0, this, [this] { showLogin(true); });
            else
                showLogin(true);
        });
    }
}

void App::requestBack() {
    if (!_root || !_main) return;
    if (_root->canPop()) {
        _root->maybePop();
        return;
    }
    foundation::Route* top = _main->currentRoute();
    if (top && top->kind() == foundation::RouteKind::page) {
        if (auto* home = qobject_cast<Home*>(top->view())) {
            if (home->onBackRequested()) _main->maybePop();
            return;
        }
    }
    _main->maybePop();
}

bool App::eventFilter(QObject* watched, QEvent* event) {
    // The mouse's back button, wherever in this window it is pressed.
    if (event->type() == QEvent::MouseButtonRelease) {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (static_cast<QMouseEvent*>(event)->button() == Qt::BackButton && widget &&
            widget->window() == window()) {
            requestBack();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

App::~App() {
    if (core::NavigationKeys::mainNavState().navigator() == _main)
        core::NavigationKeys::mainNavState().detach();
    if (core::NavigationKeys::navState().navigator() == _root)
        core::NavigationKeys::navState().detach();
}

void App::_followLanguage() {
    auto& language = foundation::Scope::of(this).get<core::LanguageBloc>();
    const auto apply = [](core::LanguageType type) {
        user_interface::CurrentLanguage::set(type == core::LanguageType::en
                                                 ? user_interface::Language::en
                                                 : user_interface::Language::vi);
    };
    apply(language.languageType());
    language.listen(
        this, [apply, &language](const core::LanguageState&) { apply(language.languageType()); });
}

void App::_followFontSize() {
    // The kit's relative sizing follows the stored text size, from the start on.
    auto* fontSize = foundation::Scope::of(this).findOrBuild<core::FontSizeBloc>();
    if (!fontSize) return;
    fontSize->listen(this, [](const core::FontSizeState& state) {
        user_interface::FontSizeValue::set(state.fontSize);
    });
    fontSize->add(core::LoadFontSize{});
}

void App::showLogin(bool slideIn) {
    if (!_main) return;
    const foundation::RouteSettings settings{QStringLiteral("LoginPage")};
    auto* page = new auth::LoginPage(_main);
    foundation::Route* route =
        slideIn ? static_cast<foundation::Route*>(new user_interface::PageTransition(
                      page, user_interface::PageTransitionType::slideToLeft, settings))
                : new foundation::PageRoute(page, settings);
    _main->pushAndRemoveUntil(route, foundation::noRoute());
}

void App::handleLinks(const QStringList& arguments) {
    for (const QString& argument : arguments) {
        if (argument.isEmpty() || !argument.contains(QLatin1Char(':'))) continue;
        // The question sits on the main navigator, over whatever page it shows.
        foundation::spawn(_links->handle(_main, argument));
    }
}

}  // namespace pelm

#include "app.moc"
#include "moc_app.cpp"
