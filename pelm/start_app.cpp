#include "pelm/start_app.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>

#include "foundation/async/guard.h"
#include "pelm/environments/environment.h"

namespace pelm {

namespace {
constexpr QSize kWindowSize(500, 700);
}

void prepareWindow(QWidget* window) {
    window->setWindowState(window->windowState() &
                           ~(Qt::WindowFullScreen | Qt::WindowMaximized | Qt::WindowMinimized));
    window->resize(kWindowSize);
    if (QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen())
        window->setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, kWindowSize,
                                                screen->availableGeometry()));
    window->setMinimumSize(kWindowSize);
}

QCoro::Task<> startApp(QWidget* window) {
    const auto alive = foundation::guard(window);
    FlavorConfig::env().modules().initEnv();
    co_await FlavorConfig::env().modules().inject();
    if (!alive) co_return;
    prepareWindow(window);
    window->show();
    window->raise();
    window->activateWindow();
}

}  // namespace pelm
