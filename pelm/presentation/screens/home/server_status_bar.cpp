/*
 * Shows or hides a red strip depending on whether the server can be reached. The shared HTTP
 * client's signals switch it both ways through setOffline, which also runs the timer. While the
 * strip is up, each tick spawns _probe, and a probe can only clear the offline state, never set
 * it.
 */
#include "pelm/presentation/screens/home/server_status_bar.h"

#include <chrono>

#include "core/data/remote/stored_domain.h"
#include "foundation/async/spawn.h"
#include "foundation/di/locator.h"
#include "foundation/net/http_client.h"
#include "foundation/net/http_error.h"
#include "foundation/net/media_client.h"
#include "user_interface/presentation/localization/core_strings.h"
#include "user_interface/presentation/localization/language.h"
#include "user_interface/utils/color.h"
#include "user_interface/utils/fonts.h"

namespace pelm {

namespace colors = user_interface::colors;

ServerStatusBar::ServerStatusBar(QWidget* parent) : QLabel(parent) {
    setObjectName(QStringLiteral("ServerStatusBar"));
    setAlignment(Qt::AlignCenter);
    setWordWrap(true);
    setMargin(6);
    setFont(user_interface::interFont(13, 600));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor::fromRgba(colors::deepRed));
    p.setColor(QPalette::WindowText, QColor::fromRgba(colors::white));
    setPalette(p);
    hide();
    _retranslate();
    user_interface::CurrentLanguage::listen(this,
                                            [this](user_interface::Language) { _retranslate(); });

    _timer.setInterval(probeIntervalMs);
    connect(&_timer, &QTimer::timeout, this, [this] { foundation::spawn(_probe()); });
    auto& locator = foundation::Locator::instance();
    // With no client registered nothing is connected here, and the strip stays hidden until
    // setOffline(true) is called directly.
    if (locator.isRegistered<foundation::net::HttpClient>()) {
        _http = &locator.get<foundation::net::HttpClient>();
        connect(_http, &foundation::net::HttpClient::serverUnreachable, this,
                [this] { setOffline(true); });
        connect(_http, &foundation::net::HttpClient::serverAnswered, this,
                [this] { setOffline(false); });
    }
}

void ServerStatusBar::setOffline(bool offline) {
    // Repeated reports of the same state end here. Starting a running QTimer restarts its
    // interval, so failures arriving every 2 seconds would otherwise keep pushing the 5 second
    // probe back.
    if (offline == _offline) return;
    _offline = offline;
    setVisible(offline);
    if (offline)
        _timer.start();
    else
        _timer.stop();
}

void ServerStatusBar::_retranslate() {
    setText(core::ModuleLocalization::of(this).noInternetConnection);
}

QCoro::Task<> ServerStatusBar::_probe() {
    const auto domain = core::storedDomain();
    // One probe at a time, and none before a domain is stored.
    if (_probing || !domain || domain->isEmpty()) co_return;
    _probing = true;
    const QPointer<ServerStatusBar> alive(this);
    bool answered = false;
    try {
        const QUrl address(core::apiBaseFor(*domain) + QStringLiteral("/"));
        co_await foundation::net::MediaClient::shared()->get(address,
                                                             std::chrono::milliseconds(4000));
        answered = true;
    } catch (const foundation::net::HttpError& e) {
        // A badResponse error still means the server replied; after other failures the strip stays
        // and the next tick asks again.
        answered = e.kind() == foundation::net::HttpErrorKind::badResponse;
    } catch (...) {
    }
    // The widget may have been destroyed during the await, so no member is touched before this
    // check.
    if (!alive) co_return;
    _probing = false;
    if (answered) setOffline(false);
}

}  // namespace pelm
