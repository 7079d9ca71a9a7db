#pragma once

#include <QMenu>
#include <QObject>
#include <QPointer>
#include <QSystemTrayIcon>
#include <functional>

namespace pelm {

class MainWindow;

// The tray icon and its menu: "show", "hide", a separator, "exit". The labels
// are Vietnamese in both interface languages.
class AppTray : public QObject {
    Q_OBJECT

  public:
    static constexpr const char* kIcon = ":/assets/trays_icon/tray_macos.png";

    explicit AppTray(MainWindow* window, QObject* parent = nullptr);
    ~AppTray() override;

    // Sets the icon and the menu, and shows the icon when a tray exists.
    void install();

    QMenu* menu() { return &_menu; }
    QSystemTrayIcon* icon() { return &_icon; }
    // The menu action of `key` ("show", "hide", "exit"), or null.
    QAction* action(const QString& key) const;

    // What "exit" does (default: end the event loop with code 0).
    void setExit(std::function<void()> exit) { _exit = std::move(exit); }

    // The tray callbacks.
    void onTrayIconMouseDown();
    void onTrayMenuItemClick(const QString& key);

  private:
    QPointer<MainWindow> _window;
    QSystemTrayIcon _icon;
    QMenu _menu;
    std::function<void()> _exit;
};

}  // namespace pelm
