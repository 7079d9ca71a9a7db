#pragma once

#include <QList>
#include <QSslCertificate>
#include <QString>
#include <memory>

#include "core/services/p2p/webRTC/sip_webrtc_channel.h"

namespace core {

class WebCallPage;

// The SIP user agent (JsSIP) in a hidden web page; media is the web engine's
// WebRTC. The page lives in the web-calls module, which is mapped into the
// process when the first page is made, so a run without a WebSocket account
// never loads the web engine. Server certificates are verified by the web
// engine; a chain it does not know is accepted only when it verifies against
// the app's extra CA file for the host it was presented for.
class SipWebRTCPage : public SipWebRTCChannel {
    Q_OBJECT

  public:
    explicit SipWebRTCPage(QObject* parent = nullptr);
    ~SipWebRTCPage() override;

    void send(const QJsonObject& command) override;
    // False when the web-calls module could not be loaded (the user agent then
    // reports that it did not start and has no transport).
    bool hasPage() const { return bool(_page); }

    // True when `chain` (leaf first) verifies against `extraCas` for `host`
    // (a name or an address) at the present time.
    static bool chainVerifies(const QList<QSslCertificate>& chain,
                              const QList<QSslCertificate>& extraCas, const QString& host);

    // Sets up the web engine's process-wide switches; call before the
    // application object is made (it loads nothing). The sandbox stays on
    // unless the process runs as root (where the engine cannot start with it).
    static void prepareProcess();

    // The module's file name, and whether it is mapped in this process.
    static QString moduleFileName();
    static bool moduleLoaded();

  private:
    void _noPage(const QString& why);

    std::unique_ptr<WebCallPage> _page;
};

}  // namespace core
