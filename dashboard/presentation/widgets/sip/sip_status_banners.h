#pragma once

#include <QMetaObject>
#include <QPointer>
#include <QWidget>

#include "core/services/p2p/sip/sip_helper.h"
#include "core/services/p2p/webRTC/sip_webrtc_ua.h"
#include "dashboard/utils/home_rules.h"

namespace core {
class PreloadsBloc;
}

namespace dashboard {

// The switchboard banner of the home header: the account's alias over one status line
// whose text and colour follow the call settings and the engine's transport and
// registration. It follows the engine of its kind also when that engine starts (or
// restarts) after the banner was made. A tap asks the engine to register again.
class SipStatusBanner : public QWidget {
    Q_OBJECT

  public:
    rules::BannerKind kind() const { return _kind; }
    rules::BannerInput input() const;
    QString statusText() const { return rules::bannerText(_kind, input()); }
    QColor statusColour() const { return rules::colourOf(rules::bannerColour(_kind, input())); }
    QSize sizeHint() const override;
    // What a tap does.
    virtual void retry() = 0;

  protected:
    SipStatusBanner(rules::BannerKind kind, QWidget* parent);
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void _setStates(rules::Transport transport, rules::Registration registration);
    core::PreloadsBloc* _preloads() const;

    rules::BannerKind _kind;
    rules::Transport _transport = rules::Transport::none;
    rules::Registration _registration = rules::Registration::unset;
};

// For TLS (and any other non-WebSocket) accounts: follows SIPHelper; one
// "Connected to the call center" toast each time the engine becomes connected and
// registered.
class SipStatusTLS : public SipStatusBanner, public core::SIPHelperListener {
    Q_OBJECT

  public:
    explicit SipStatusTLS(QWidget* parent = nullptr);
    ~SipStatusTLS() override;

    void registrationStateChanged(core::SipRegisterStatus status) override;
    void transportStateChanged(core::TransportSipState state) override;
    void retry() override;

  private:
    void _follow();
    void _toastWhenHealthy(bool wasHealthy);

    QPointer<core::SIPHelper> _helper;
};

// For WebSocket accounts: follows the main WebSocket user agent; no toasts of its own
// but the reconnecting one of a tap.
class SipStatusWss : public SipStatusBanner, public core::SipWebRTCUAListener {
    Q_OBJECT

  public:
    explicit SipStatusWss(QWidget* parent = nullptr);
    ~SipStatusWss() override;

    void registrationStateChanged(core::WebRtcRegistrationState state) override;
    void transportStateChanged(core::WebRtcTransportState state) override;
    void retry() override;

  private:
    void _follow();

    QPointer<core::SipWebRTCUA> _ua;
};

}  // namespace dashboard
