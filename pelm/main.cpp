#include "core/services/log/api_service.h"
#include "core/services/log/log_service.h"
#include "foundation/async/guarded_application.h"
#include "foundation/async/spawn.h"
#include "foundation/di/locator.h"
#include "foundation/launch/first_paint_probe.h"
#include "foundation/log/logger.h"
#include "pelm/environments/environment.h"
#include "pelm/presentation/app/app.h"
#include "pelm/presentation/tray/app_tray.h"
#include "pelm/presentation/window/main_window.h"
#include "pelm/services/single_instance.h"
#include "pelm/start_app.h"

int main(int argc, char* argv[]) {
    foundation::GuardedApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("PELM"));
    QApplication::setOrganizationName(QStringLiteral("PELM"));
    QApplication::setApplicationVersion(QStringLiteral(PELM_VERSION));
    // Closing the window puts it away; only the tray's "exit" ends the run.
    QApplication::setQuitOnLastWindowClosed(false);

    // One instance per user: a later launch (a "sip:" link opened from another
    // program) hands its arguments to the running one and ends.
    const QStringList links = QApplication::arguments().mid(1);
    pelm::SingleInstance instance;
    if (instance.sendToRunning(links)) return 0;
    instance.listen();

    // The remote error log observes the process-wide logger.
    core::ApiService errorLog(core::ErrorLogSettings::fromInstallation());
    // The menu's debug-log sender awaits the endpoint's answer through it.
    foundation::Locator::instance().registerSingleton<core::ApiService>(
        std::shared_ptr<core::ApiService>(&errorLog, [](core::ApiService*) {}));
    auto logService = std::make_shared<core::LogService>(&errorLog);
    foundation::Logger::instance().addObserver(logService);

    pelm::AppEnv::dev();
    pelm::AppEnv::uat();
    pelm::FlavorConfig::select(pelm::AppEnv::dev());

    pelm::MainWindow window;
    foundation::FirstPaintProbe::watch(&window);  // bench/bench_start_up only
    pelm::AppTray tray(&window);
    pelm::StartUp startUp;
    startUp.window = &window;
    startUp.tray = &tray;
    startUp.makeAppView = [&instance, links](pelm::MainWindow* window) {
        auto* view = new pelm::App;
        // A later launch: show the window and handle its links.
        QObject::connect(&instance, &pelm::SingleInstance::activated, view,
                         [window, view](const QStringList& arguments) {
                             window->bringToFront();
                             view->handleLinks(arguments);
                         });
        // The link this run was started with.
        view->handleLinks(links);
        return view;
    };
    foundation::spawn(pelm::runStartApp(std::move(startUp)));
    const int status = QApplication::exec();
    foundation::Logger::instance().removeObserver(logService);
    return status;
}
