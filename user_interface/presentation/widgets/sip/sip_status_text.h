#pragma once

#include <QPointer>
#include <QWidget>

#include "core/services/p2p/sip/sip_helper.h"
#include "core/services/p2p/webRTC/sip_webrtc_ua.h"
#include "user_interface/presentation/widgets/sip/sip_status_look.h"

namespace core {
class PreloadsBloc;
}

namespace user_interface {

// The state of the agent's switchboard account: the alias and a status line
// (main), a right-aligned indicator and label (hint) or the indicator alone
// (statusOnly). It follows the engine that runs when it is made (an engine made
// later is not followed) and the preloaded account and call settings.
class SipStatusBanner : public QWidget {
    Q_OBJECT

  public:
    SipStatusBanner(SipStatusTextType type, QWidget* parent);

    SipBannerInput input() const;
    SipBannerLook look() const { return sipBannerLook(_type, input()); }
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // A tap: `onIndicator` tells the indicator square of type main.
    virtual void _tapped(bool onIndicator) = 0;
    void _retry();
    void _setStates(SipBannerTransport transport, SipBannerRegistration registration);
    void _setTransport(SipBannerTransport transport);
    void _setRegistration(SipBannerRegistration registration);
    core::PreloadsBloc* _preloads() const;

    SipStatusTextType _type;
    SipBannerTransport _transport = SipBannerTransport::none;
    SipBannerRegistration _registration = SipBannerRegistration::notReported;
    bool _showHandle = false;
};

// For TLS accounts: follows SIPHelper.
class SipStatusText : public SipStatusBanner, public core::SIPHelperListener {
    Q_OBJECT

  public:
    explicit SipStatusText(SipStatusTextType type, QWidget* parent = nullptr);
    ~SipStatusText() override;
    void registrationStateChanged(core::SipRegisterStatus status) override;
    void transportStateChanged(core::TransportSipState state) override;

  protected:
    void _tapped(bool onIndicator) override;

  private:
    // Follows the engine in force: a failed registration drops the engine and
    // a later start makes a new one.
    void _bind();

    QPointer<core::SIPHelper> _helper;
};

// For WebSocket accounts: follows the main WebSocket user agent.
class SipWebRTCStatusText : public SipStatusBanner, public core::SipWebRTCUAListener {
    Q_OBJECT

  public:
    SipWebRTCStatusText(SipWebRTCStatusTextType type, bool showHandle = false,
                        QWidget* parent = nullptr);
    ~SipWebRTCStatusText() override;
    void registrationStateChanged(core::WebRtcRegistrationState state) override;
    void transportStateChanged(core::WebRtcTransportState state) override;

  protected:
    void _tapped(bool onIndicator) override;

  private:
    QPointer<core::SipWebRTCUA> _ua;
};

// The banner that fits the preloaded account (TLS, WebSocket), or null.
QWidget* makeSipStatusBanner(SipStatusTextType type, QWidget* parent);

}  // namespace user_interface
