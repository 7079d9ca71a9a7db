#include "pelm/presentation/tray/app_tray.h"

#include <QCoreApplication>
#include <QIcon>

#include "pelm/presentation/window/main_window.h"
#include "user_interface/utils/paint.h"

namespace pelm {

namespace {
const char* kKeyProperty = "trayKey";
}

AppTray::AppTray(MainWindow* window, QObject* parent)
    : QObject(parent), _window(window), _exit([] { QCoreApplication::exit(0); }) {
    connect(&_icon, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick)
                    onTrayIconMouseDown();
            });
}

AppTray::~AppTray() { _icon.hide(); }

void AppTray::install() {
    _icon.setIcon(
        QIcon(QPixmap::fromImage(user_interface::bundledImage(QString::fromLatin1(kIcon)))));
    _menu.clear();
    const auto add = [this](const char* key, const QString& label) {
        QAction* action = _menu.addAction(label);
        action->setProperty(kKeyProperty, QString::fromLatin1(key));
        connect(action, &QAction::triggered, this,
                [this, key] { onTrayMenuItemClick(QString::fromLatin1(key)); });
    };
    add("show", QStringLiteral("Hiển thị cửa sổ"));
    add("hide", QStringLiteral("Ẩn cửa sổ"));
    _menu.addSeparator()->setEnabled(false);
    add("exit", QStringLiteral("Thoát"));
    _icon.setContextMenu(&_menu);
    if (QSystemTrayIcon::isSystemTrayAvailable()) _icon.show();
    if (!_window) return;
    // The window hides into the tray only while our icon is there to bring it
    // back; a tray that came up after the start gets the icon at the next close.
    _window->setTrayAvailable([this] { return _icon.isVisible(); });
    connect(_window, &MainWindow::closeRequested, this, [this] {
        if (!_icon.isVisible() && QSystemTrayIcon::isSystemTrayAvailable()) _icon.show();
    });
}

QAction* AppTray::action(const QString& key) const {
    for (QAction* a : _menu.actions())
        if (a->property(kKeyProperty).toString() == key) return a;
    return nullptr;
}

void AppTray::onTrayIconMouseDown() {
    if (_window) _window->bringToFront();
}

void AppTray::onTrayMenuItemClick(const QString& key) {
    if (key == QStringLiteral("show")) {
        if (_window) _window->bringToFront();
    } else if (key == QStringLiteral("hide")) {
        if (_window) _window->hide();
    } else if (key == QStringLiteral("exit")) {
        if (_exit) _exit();
    }
}

}  // namespace pelm

#include "moc_app_tray.cpp"
