/*
 * Assembles the whole shell for tests and drives it with simulated input. The constructor points
 * the process at a data folder and the fake backend, then registers the modules' services; open
 * puts a window and application view on top, and the waiting methods poll until a page or sheet
 * appears. The locator, the flavour and the stores are global to the process, so two worlds must
 * not be alive together, and the destructor clears them for the next one.
 */
#include "shell_world.h"

#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include "auth/presentation/screens/login/login_page.h"
#include "foundation/di/locator.h"
#include "foundation/nav/navigator.h"
#include "foundation/store/key_value_box.h"
#include "foundation/store/persisted_state_store.h"
#include "foundation/store/preferences.h"
#include "pelm/controllers/app_core_controller.h"
#include "pelm/presentation/app/app.h"
#include "pelm/presentation/screens/home/home.h"
#include "pelm/presentation/window/main_window.h"
#include "testing/await.h"
#include "testing/demo_world.h"
#include "testing/test_ca.h"
#include "user_interface/presentation/widgets/bottom_sheet/confirmation.h"
#include "user_interface/presentation/widgets/buttons/solid_button_widget.h"
#include "user_interface/presentation/widgets/text_fields/text_field_widget.h"

namespace {

void forgetStores() {
    foundation::KeyValueBox::resetForTests();
    foundation::PersistedStateStore::resetForTests();
    foundation::Preferences::resetForTests();
}

}  // namespace

// An empty `dataFolder` means the world's own temporary folder, which goes away with it. When a
// store is passed in, `secure` still exists but is not registered, so the app's credentials do not
// land there.
ShellWorld::ShellWorld(std::shared_ptr<foundation::SecureStore> store, QString dataFolder)
    : secure(std::make_shared<foundation::MemorySecureStore>()) {
    qputenv("PELM_DATA_DIR", QFile::encodeName(dataFolder.isEmpty() ? dir.path() : dataFolder));
    qputenv("PELM_PROVISION_SERVICE_URL",
            backend.url(QStringLiteral("/pelm/auto-provision")).toUtf8());
    testing::TestCa::trust();
    testing::DemoWorld::install(backend);
    forgetStores();
    pelm::FlavorConfig::reset();
    auto& locator = foundation::Locator::instance();
    locator.reset();
    if (store)
        locator.registerSingleton<foundation::SecureStore>(std::move(store));
    else
        locator.registerSingleton<foundation::SecureStore>(secure);
    pelm::FlavorConfig::select(env);
    env.modules().initEnv();
    // Registration must be complete before a view is built; without the services no test could go
    // on, so a failure aborts the run.
    const auto injected = testing::await(env.modules().inject());
    if (!injected.ok()) qFatal("the modules did not register their services");
}

ShellWorld::~ShellWorld() {
    close();
    // The calling engines are the process's: ended as a sign-out ends them, so
    // no retry of this world's registration runs in the next one.
    pelm::AppCoreController::endCallEngines();
    // Flushed before the stores are forgotten, so a second world on the same folder finds what
    // this one left.
    foundation::PersistedStateStore::instance().flush();
    foundation::Locator::instance().reset();
    pelm::FlavorConfig::reset();
    forgetStores();
    qunsetenv("PELM_DATA_DIR");
    qunsetenv("PELM_PROVISION_SERVICE_URL");
}

void ShellWorld::open() {
    close();
    _window = std::make_unique<pelm::MainWindow>();
    _window->setTrayAvailable([] { return true; });
    // Created without a parent; addWidget below hands it to the window, which then owns and
    // deletes it.
    _app = new pelm::App;
    auto* layout = new QVBoxLayout(_window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_app);
    _window->resize(pelm::MainWindow::kSize);
    _window->show();
    if (!QTest::qWaitForWindowExposed(_window.get())) qWarning("the window was not exposed");
}

// The pointer is cleared first because resetting the window deletes the view it points to.
void ShellWorld::close() {
    _app = nullptr;
    _window.reset();
}

foundation::Navigator* ShellWorld::mainNavigator() const {
    return _app ? _app->mainNavigator() : nullptr;
}

foundation::Navigator* ShellWorld::rootNavigator() const {
    return _app ? _app->rootNavigator() : nullptr;
}

// Searches from the top of the stack down and skips dialogs and sheets: with a sheet over Home,
// the answer is still Home.
QWidget* ShellWorld::_topPage() const {
    auto* navigator = mainNavigator();
    if (!navigator) return nullptr;
    const QList<foundation::Route*> routes = navigator->routes();
    for (auto it = routes.crbegin(); it != routes.crend(); ++it) {
        if ((*it)->kind() == foundation::RouteKind::page) return (*it)->view();
    }
    return nullptr;
}

// Asks the root navigator first, then the main one. Only the current route of each counts, and the
// wanted type may be the route's view or a widget nested inside it.
QWidget* ShellWorld::_topOverlay(const QMetaObject& type) const {
    for (foundation::Navigator* navigator : {rootNavigator(), mainNavigator()}) {
        if (!navigator) continue;
        foundation::Route* route = navigator->currentRoute();
        if (!route || route->kind() == foundation::RouteKind::page || !route->view()) continue;
        if (type.cast(route->view())) return route->view();
        const QList<QWidget*> all = route->view()->findChildren<QWidget*>();
        for (QWidget* w : all)
            if (type.cast(w)) return w;
    }
    return nullptr;
}

auth::LoginView* ShellWorld::waitForLogin(int timeoutMs) const {
    (void)QTest::qWaitFor([this] { return top<auth::LoginPage>() != nullptr; }, timeoutMs);
    auto* page = top<auth::LoginPage>();
    return page ? page->view() : nullptr;
}

pelm::Home* ShellWorld::waitForHome(int timeoutMs) const {
    (void)QTest::qWaitFor([this] { return top<pelm::Home>() != nullptr; }, timeoutMs);
    return top<pelm::Home>();
}

void ShellWorld::typeCredentials(auth::LoginView* view, const QString& username,
                                 const QString& password) const {
    // Clears prefilled text first, so the typed value does not get appended to it.
    const auto type = [](user_interface::TextFieldWidget* field, const QString& text) {
        field->input()->selectAll();
        QTest::keyClick(field->input(), Qt::Key_Backspace);
        QTest::keyClicks(field->input(), text);
    };
    type(view->urlField(), backend.domain());
    type(view->usernameField(), username);
    type(view->passwordField(), password);
    QTest::mouseClick(view->loginButton(), Qt::LeftButton);
}

// Stops at the first step that times out. The default waits add up to 6 s for the login page, 5 s
// for the question and 10 s for home.
bool ShellWorld::signInDemo(bool saveAccount) {
    open();
    auth::LoginView* login = waitForLogin();
    if (!login) return false;
    typeCredentials(login, testing::DemoWorld::defaultUsername(),
                    testing::DemoWorld::defaultPassword());
    return answerConfirmation(saveAccount) && waitForHome();
}

bool ShellWorld::answerConfirmation(bool accept) const {
    if (!QTest::qWaitFor([this] { return topOverlay<user_interface::ConfirmationV2>() != nullptr; },
                         5000))
        return false;
    auto* question = topOverlay<user_interface::ConfirmationV2>();
    QWidget* button =
        accept ? static_cast<QWidget*>(question->acceptButton()) : question->rejectButton();
    QTest::mouseClick(button, Qt::LeftButton);
    return true;
}
