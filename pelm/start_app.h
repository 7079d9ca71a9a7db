#pragma once

#include <QCoro/QCoroTask>
#include <functional>

class QWidget;

namespace pelm {

class AppTray;
class MainWindow;

// What start-up builds around the module list; the entry point makes one.
struct StartUp {
    MainWindow* window = nullptr;
    AppTray* tray = nullptr;
    // Builds the application view that fills the window (the last step).
    std::function<QWidget*(MainWindow*)> makeAppView;
    // Writes the launch-at-login entry (default: this platform's).
    std::function<bool()> enableAutoStart;
    // Offers the "sip" scheme to the desktop (default: this platform's).
    std::function<bool()> registerScheme;
};

// The start-up sequence, each step awaited before the next: fill the module
// list of the selected environment; let every module register its services
// (all at once); desktop notifications; the window (500 x 700, centred, no
// smaller); the tray icon and its menu; launch at login; the application view.
// A failure of the module list or of a module's registration ends the sequence
// and reaches the caller; notifications and the launch-at-login entry never
// end it (their failures are logged).
QCoro::Task<> startApp(StartUp startUp);

// Runs startApp; when it fails the failure is logged as "Uncaught app
// exception" and the event loop ends with exit code 1, so no process is left
// without a window.
QCoro::Task<> runStartApp(StartUp startUp);

// The window options of start-up: 500 x 700, centred on its screen, resizable,
// with that as its minimum size.
void prepareWindow(QWidget* window);

}  // namespace pelm
