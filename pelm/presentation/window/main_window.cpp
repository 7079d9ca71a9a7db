#include "pelm/presentation/window/main_window.h"

#include <QCloseEvent>
#include <QPointer>
#include <QSystemTrayIcon>
#include <QTimer>

namespace pelm {

MainWindow::MainWindow(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("MainWindow"));
}

bool MainWindow::trayAvailable() const {
    return _trayAvailable ? _trayAvailable() : QSystemTrayIcon::isSystemTrayAvailable();
}

void MainWindow::bringToFront() {
    if (isMinimized()) setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    // The window manager may still be mapping the window: raise it once more
    // after a moment, then take the focus.
    QPointer<MainWindow> self(this);
    QTimer::singleShot(100, this, [self] {
        if (!self) return;
        self->raise();
        self->activateWindow();
    });
    raise();
    activateWindow();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Quitting goes through the tray's "exit"; a close only puts the window away.
    event->ignore();
    Q_EMIT closeRequested();
    if (trayAvailable())
        hide();
    else
        showMinimized();
}

}  // namespace pelm

#include "moc_main_window.cpp"
