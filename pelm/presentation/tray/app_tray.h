#pragma once

#include <QMenu>
#include <QObject>
#include <QPointer>
#include <QSystemTrayIcon>
#include <functional>

namespace pelm {

class MainWindow;

// The tray icon and its menu: "show", "hide", a separator, "exit", in the interface
// language. The picture is a coloured one with a light rim, seen on dark and light panels
// alike. The first time the window's close puts it away into the tray, the tray says so.
class AppTray : public QObject {
    Q_OBJECT

  public:
    static constexpr const char* kIcon = ":/assets/trays_icon/tray_linux.svg";
    // Set once the agent was told that closing the window keeps the app in the tray.
    static constexpr const char* kNoticeShownKey = "trayNoticeShown";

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

    // The icon at the sizes panels ask for.
    static QIcon trayIcon();
    // Whether the close just now showed the "keeps running" notice.
    bool noticeShown() const { return _noticeShown; }

  private:
    void _retranslate();
    void _onWindowClosed();

    bool _noticeShown = false;
    QPointer<MainWindow> _window;
    QSystemTrayIcon _icon;
    QMenu _menu;
    std::function<void()> _exit;
};

}  // namespace pelm
