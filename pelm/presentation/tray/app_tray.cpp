/*
 * Keeps a tray icon with a three-entry menu and ties it to the main window. Icon clicks and menu
 * entries end in calls on the window or in the exit callback, while the window's closeRequested
 * signal comes back here to show a late icon and the one-time notice. Menu actions are found by a
 * key stored on them, so a language change only rewrites their texts.
 */
#include "pelm/presentation/tray/app_tray.h"

#include <QCoreApplication>
#include <QIcon>
#include <QIconEngine>
#include <QPainter>

#include "foundation/store/preferences.h"
#include "pelm/presentation/window/main_window.h"
#include "user_interface/presentation/localization/app_strings.h"
#include "user_interface/presentation/localization/language.h"
#include "user_interface/utils/paint.h"

namespace pelm {

namespace {
const char* kKeyProperty = "trayKey";

constexpr int kSides[] = {16, 22, 24, 32, 48, 64};

// The tray picture, drawn at a size only when the tray first asks for it: with no tray
// (or before it shows the icon) nothing is drawn at start.
class TrayIconEngine : public QIconEngine {
  public:
    // Mode and state are ignored, so a disabled or selected icon looks the same as a normal one.
    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override {
        return user_interface::assetPixmap(QString::fromLatin1(AppTray::kIcon), QSizeF(size));
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> sizes;
        for (int side : kSides) sizes << QSize(side, side);
        return sizes;
    }
    // The engine holds no state, so a new one is a full copy.
    QIconEngine* clone() const override { return new TrayIconEngine; }
};
}  // namespace

AppTray::AppTray(MainWindow* window, QObject* parent)
    : QObject(parent), _window(window), _exit([] { QCoreApplication::exit(0); }) {
    connect(&_icon, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                // Other reasons, such as the context click that opens the menu, do not raise the
                // window.
                if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick)
                    onTrayIconMouseDown();
            });
}

AppTray::~AppTray() { _icon.hide(); }

QIcon AppTray::trayIcon() { return QIcon(new TrayIconEngine); }

void AppTray::install() {
    _icon.setIcon(trayIcon());
    _icon.setToolTip(QStringLiteral("PELM"));
    // Clearing first keeps a second install from listing the entries twice.
    _menu.clear();
    // Actions start without text and get it from _retranslate below. The click handler keeps the
    // bare `key` pointer, so pass only string literals, which live as long as the program.
    const auto add = [this](const char* key) {
        QAction* action = _menu.addAction(QString());
        action->setProperty(kKeyProperty, QString::fromLatin1(key));
        connect(action, &QAction::triggered, this,
                [this, key] { onTrayMenuItemClick(QString::fromLatin1(key)); });
    };
    add("show");
    add("hide");
    _menu.addSeparator()->setEnabled(false);
    add("exit");
    _retranslate();
    user_interface::CurrentLanguage::listen(this,
                                            [this](user_interface::Language) { _retranslate(); });
    _icon.setContextMenu(&_menu);
    if (QSystemTrayIcon::isSystemTrayAvailable()) _icon.show();
    if (!_window) return;
    // The window hides into the tray only while our icon is there to bring it
    // back; a tray that came up after the start gets the icon at the next close.
    _window->setTrayAvailable([this] { return _icon.isVisible(); });
    connect(_window, &MainWindow::closeRequested, this, [this] { _onWindowClosed(); });
}

void AppTray::_retranslate() {
    const auto& t = AppLocalization::of(nullptr);
    if (QAction* a = action(QStringLiteral("show"))) a->setText(t.trayShow);
    if (QAction* a = action(QStringLiteral("hide"))) a->setText(t.trayHide);
    if (QAction* a = action(QStringLiteral("exit"))) a->setText(t.trayExit);
}

void AppTray::_onWindowClosed() {
    // The flag describes the latest close only; the stored preference is what remembers the notice
    // across starts.
    _noticeShown = false;
    // The window emits closeRequested before it asks trayAvailable(). An icon shown here therefore
    // already counts for this close, and the window hides instead of being minimised.
    if (!_icon.isVisible() && QSystemTrayIcon::isSystemTrayAvailable()) _icon.show();
    if (!_window || !_window->trayAvailable()) return;  // minimised, not hidden
    auto& preferences = foundation::Preferences::instance();
    // A preference that was never written counts as not shown yet.
    if (preferences.getBool(QString::fromLatin1(kNoticeShownKey)).value_or(false)) return;
    preferences.setBool(QString::fromLatin1(kNoticeShownKey), true);
    _noticeShown = true;
    _icon.showMessage(QStringLiteral("PELM"), AppLocalization::of(nullptr).keptInTray, trayIcon(),
                      6000);
}

QAction* AppTray::action(const QString& key) const {
    // The separator carries no key, so its empty property matches none of the three names.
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
        // Hiding directly sends no close event, so this path neither emits closeRequested nor
        // shows the notice.
        if (_window) _window->hide();
    } else if (key == QStringLiteral("exit")) {
        if (_exit) _exit();
    }
}

}  // namespace pelm

#include "moc_app_tray.cpp"
