#pragma once

#include <QList>
#include <QSslCertificate>
#include <QString>
#include <memory>
#include <vector>

#include "core/services/p2p/webRTC/sip_webrtc_channel.h"

class QWebEnginePage;
class QWebEngineProfile;
class QWebChannel;

namespace core {

class SipWebRTCBridge;

// The SIP user agent (JsSIP, bundled into the app) in a hidden web page; media
// is the web engine's WebRTC. Made only when a WebSocket account starts.
// Server certificates are verified by the web engine; a chain it does not know
// is accepted only when it verifies against the app's extra CA file for the
// host it was presented for. The page may use the microphone, nothing else.
class SipWebRTCPage : public SipWebRTCChannel {
    Q_OBJECT

  public:
    explicit SipWebRTCPage(QObject* parent = nullptr);
    ~SipWebRTCPage() override;

    void send(const QJsonObject& command) override;
    bool isReady() const { return _ready; }

    // True when `chain` (leaf first) verifies against `extraCas` for `host`
    // (a name or an address) at the present time.
    static bool chainVerifies(const QList<QSslCertificate>& chain,
                              const QList<QSslCertificate>& extraCas, const QString& host);

    // Sets up the web engine's process-wide switches; call before the
    // application object is made. The sandbox stays on unless the process runs as
    // root (where the engine cannot start with it).
    static void prepareProcess();

  private:
    void _onReport(const QString& text);
    void _flush();

    QWebEngineProfile* _profile = nullptr;
    QWebEnginePage* _page = nullptr;
    QWebChannel* _channel = nullptr;
    SipWebRTCBridge* _bridge = nullptr;
    std::vector<QJsonObject> _queue;
    bool _ready = false;
};

}  // namespace core
