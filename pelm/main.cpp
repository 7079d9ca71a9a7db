#include "core/services/log/api_service.h"
#include "core/services/log/log_service.h"
#include "core/services/p2p/webRTC/sip_webrtc_page.h"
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

#if defined(__SANITIZE_ADDRESS__)
// The web engine's own code frees some objects through a base without a virtual
// destructor; that is not ours to mend, and every other check stays on.
extern "C" const char* __asan_default_options() { return "new_delete_type_mismatch=0"; }
// Nor are the few objects it keeps until the process ends, nor the sound
// server's client (the ring tone) and its main loop.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libQt6WebEngineCore.so\nleak:libfontconfig.so\nleak:libpulse.so\n"
           "leak:libglib-2.0.so\n";
}
#endif

int main(int argc, char* argv[]) {
    // The WebSocket user agent's web engine wants its switches before the app object.
    core::SipWebRTCPage::prepareProcess();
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
