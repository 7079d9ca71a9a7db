#include "pelm/presentation/window/main_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QPointer>
#include <QSystemTrayIcon>
#include <QTimer>

#include "foundation/store/preferences.h"
#include "user_interface/utils/caret_rest.h"

namespace pelm {

MainWindow::MainWindow(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("MainWindow"));
    // Left alone, the app wakes for nothing but the network: no caret blinks on.
    new user_interface::CaretRest(this);
    _saveLater.setSingleShot(true);
    _saveLater.setInterval(500);
    connect(&_saveLater, &QTimer::timeout, this, &MainWindow::saveGeometryNow);
    if (QCoreApplication::instance())
        connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, [this] {
            if (_saveLater.isActive()) saveGeometryNow();
        });
}

bool MainWindow::restoreSavedGeometry() {
    const auto kept =
        foundation::Preferences::instance().getString(QString::fromLatin1(kGeometryKey));
    if (!kept || kept->isEmpty()) return false;
    const QByteArray bytes = QByteArray::fromBase64(kept->toLatin1());
    // A place on a screen that is gone is moved onto one that is there.
    _restoring = true;
    const bool restored = restoreGeometry(bytes);
    _restoring = false;
    return restored;
}

void MainWindow::saveGeometryNow() {
    _saveLater.stop();
    if (!isVisible() || isMinimized()) return;
    foundation::Preferences::instance().setString(QString::fromLatin1(kGeometryKey),
                                                  QString::fromLatin1(saveGeometry().toBase64()));
}

void MainWindow::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    if (!_restoring && isVisible()) _saveLater.start();
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (!_restoring && isVisible()) _saveLater.start();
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
    saveGeometryNow();
    Q_EMIT closeRequested();
    if (trayAvailable())
        hide();
    else
        showMinimized();
}

}  // namespace pelm

#include "moc_main_window.cpp"
