#include <QWidget>

#include "core/services/log/api_service.h"
#include "core/services/log/log_service.h"
#include "foundation/async/guarded_application.h"
#include "foundation/async/spawn.h"
#include "foundation/log/logger.h"
#include "pelm/environments/environment.h"
#include "pelm/start_app.h"

int main(int argc, char* argv[]) {
    foundation::GuardedApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("PELM"));
    QApplication::setOrganizationName(QStringLiteral("PELM"));
    QApplication::setApplicationVersion(QStringLiteral(PELM_VERSION));

    // The remote error log observes the process-wide logger.
    core::ApiService errorLog(core::ErrorLogSettings::fromInstallation());
    auto logService = std::make_shared<core::LogService>(&errorLog);
    foundation::Logger::instance().addObserver(logService);

    pelm::AppEnv::dev();
    pelm::AppEnv::uat();
    pelm::FlavorConfig::select(pelm::AppEnv::dev());

    QWidget window;
    foundation::spawn(pelm::startApp(&window));
    const int status = QApplication::exec();
    foundation::Logger::instance().removeObserver(logService);
    return status;
}
