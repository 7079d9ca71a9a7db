#include "pelm/start_app.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include "core/services/notifications/native_notification_service.h"
#include "foundation/async/guard.h"
#include "foundation/async/spawn.h"
#include "foundation/log/categories.h"
#include "foundation/log/logger.h"
#include "pelm/environments/environment.h"
#include "pelm/presentation/auto_start_helper/auto_start_helper.h"
#include "pelm/presentation/tray/app_tray.h"
#include "pelm/presentation/window/main_window.h"
#include "pelm/services/scheme_handler_entry.h"
#include "user_interface/utils/fonts.h"

namespace pelm {

namespace {

// Runs a step on the turn after the window's first paint.
class AfterFirstPaint : public QObject {
  public:
    AfterFirstPaint(QWidget* window, std::function<void()> step)
        : QObject(window), _step(std::move(step)) {
        window->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] {
                const auto step = std::move(_step);
                deleteLater();
                if (step) step();
            });
        }
        return false;
    }

  private:
    std::function<void()> _step;
};

}  // namespace

void prepareWindow(QWidget* window) {
    constexpr QSize size = MainWindow::kSize;
    window->setWindowState(window->windowState() &
                           ~(Qt::WindowFullScreen | Qt::WindowMaximized | Qt::WindowMinimized));
    window->resize(size);
    if (QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen())
        window->setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size,
                                                screen->availableGeometry()));
    window->setMinimumSize(size);
}

QCoro::Task<> startApp(StartUp startUp) {
    const auto alive = foundation::guard(startUp.window);
    FlavorConfig::env().modules().initEnv();
    co_await FlavorConfig::env().modules().inject();
    if (!alive) co_return;

    MainWindow* window = startUp.window;
    prepareWindow(window);
    window->restoreSavedGeometry();
    // The first frame (the splash before its picture) draws no text: the typefaces and
    // the system's font list are read right after it. Text asked for before then
    // reads them at once.
    new AfterFirstPaint(window, [] { user_interface::registerFonts(); });
    window->show();
    window->raise();
    window->activateWindow();
    // Only a probe of the desktop's notification server (it can take its full
    // D-Bus time-out when none answers): never a wait before the first paint.
    foundation::spawn(core::NativeNotificationService::initialize());

    if (startUp.tray) startUp.tray->install();

    const bool autoStart =
        startUp.enableAutoStart ? startUp.enableAutoStart() : AutoStartHelper::enableAutoStart();
    if (!autoStart)
        qCWarning(foundation::lcShell) << "Launch at login not written; start-up goes on";
    const bool scheme = startUp.registerScheme ? startUp.registerScheme()
                                               : SchemeHandlerEntry::writeForRunningExecutable();
    if (!scheme)
        qCWarning(foundation::lcShell) << "The sip scheme entry not written; start-up goes on";

    if (startUp.makeAppView) {
        QWidget* view = startUp.makeAppView(window);
        auto* layout = new QVBoxLayout(window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        layout->addWidget(view);
    }
}

QCoro::Task<> runStartApp(StartUp startUp) {
    try {
        co_await startApp(std::move(startUp));
    } catch (...) {
        foundation::Logger::instance().currentException(QStringLiteral("Uncaught app exception"));
        // Queued: the failure may come before the event loop has started.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
    }
}

}  // namespace pelm
