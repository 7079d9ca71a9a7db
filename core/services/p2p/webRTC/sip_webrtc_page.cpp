#include "core/services/p2p/webRTC/sip_webrtc_page.h"

#include <openssl/x509.h>
#include <openssl/x509_vfy.h>
#include <openssl/x509v3.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QHostAddress>
#include <QJsonDocument>
#include <QWebChannel>
#include <QWebEngineCertificateError>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>

#include "foundation/log/categories.h"
#include "foundation/net/tls_trust.h"

static void initWebRtcPageResource() { Q_INIT_RESOURCE(webrtc_page); }

namespace core {

// The object the page sees as "bridge".
class SipWebRTCBridge : public QObject {
    Q_OBJECT

  public:
    using QObject::QObject;

  public Q_SLOTS:
    void report(const QString& text) { Q_EMIT reported(text); }

  Q_SIGNALS:
    void command(const QString& text);
    void reported(const QString& text);
};

namespace {

// The page keeps the web engine's own messages out of the log: they can carry
// SIP texts (numbers, addresses).
class QuietPage : public QWebEnginePage {
  public:
    using QWebEnginePage::QWebEnginePage;

  protected:
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString&, int,
                                  const QString&) override {}
};

using X509Ptr = std::unique_ptr<X509, decltype(&X509_free)>;

X509Ptr toX509(const QSslCertificate& certificate) {
    const QByteArray der = certificate.toDer();
    const unsigned char* data = reinterpret_cast<const unsigned char*>(der.constData());
    return X509Ptr(d2i_X509(nullptr, &data, der.size()), &X509_free);
}

}  // namespace

SipWebRTCPage::SipWebRTCPage(QObject* parent) : SipWebRTCChannel(parent) {
    initWebRtcPageResource();
    // Off the record: nothing of the page is written to disk.
    _profile = new QWebEngineProfile(this);
    _profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
    _profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    _page = new QuietPage(_profile, this);
    QWebEngineSettings* settings = _page->settings();
    settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    settings->setAttribute(QWebEngineSettings::LocalStorageEnabled, false);
    settings->setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture, false);
    settings->setAttribute(QWebEngineSettings::WebRTCPublicInterfacesOnly, false);

    _bridge = new SipWebRTCBridge(this);
    connect(_bridge, &SipWebRTCBridge::reported, this, &SipWebRTCPage::_onReport);
    _channel = new QWebChannel(this);
    _channel->registerObject(QStringLiteral("bridge"), _bridge);
    _page->setWebChannel(_channel);

    connect(_page, &QWebEnginePage::featurePermissionRequested, this,
            [this](const QUrl& origin, QWebEnginePage::Feature feature) {
                const bool microphone = feature == QWebEnginePage::MediaAudioCapture &&
                                        origin.scheme() == QLatin1String("qrc");
                _page->setFeaturePermission(origin, feature,
                                            microphone ? QWebEnginePage::PermissionGrantedByUser
                                                       : QWebEnginePage::PermissionDeniedByUser);
            });
    connect(_page, &QWebEnginePage::certificateError, this,
            [](const QWebEngineCertificateError& presented) {
                QWebEngineCertificateError error = presented;
                const QString host = error.url().host();
                // Only a chain the engine does not know can be vouched for by the
                // extra CA; any other fault (name, dates, revocation) stays fatal.
                const bool vouched =
                    error.type() == QWebEngineCertificateError::CertificateAuthorityInvalid &&
                    chainVerifies(error.certificateChain(),
                                  foundation::net::TlsTrust::extraCertificates(), host);
                if (vouched) {
                    error.acceptCertificate();
                } else {
                    qCWarning(foundation::lcCore)
                        << "SIP switchboard certificate refused:" << error.type();
                    error.rejectCertificate();
                }
            });
    connect(_page, &QWebEnginePage::renderProcessTerminated, this,
            [this](QWebEnginePage::RenderProcessTerminationStatus status, int) {
                qCWarning(foundation::lcCore) << "SIP user agent page ended:" << status;
                _ready = false;
                QJsonObject lost{{QStringLiteral("type"), QStringLiteral("transport")},
                                 {QStringLiteral("state"), QStringLiteral("disconnected")}};
                Q_EMIT report(lost);
                _page->triggerAction(QWebEnginePage::Reload);
            });
    // The page goes before the web engine shuts down at the end of the run.
    if (auto* app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, [this] {
            delete _page;
            _page = nullptr;
        });
    _page->load(QUrl(QStringLiteral("qrc:/webrtc/page.html")));
}

SipWebRTCPage::~SipWebRTCPage() {
    // The page goes before its profile.
    delete _page;
    _page = nullptr;
}

void SipWebRTCPage::prepareProcess() {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

void SipWebRTCPage::send(const QJsonObject& command) {
    _queue.push_back(command);
    if (_ready) _flush();
}

void SipWebRTCPage::_flush() {
    if (!_page) return;
    std::vector<QJsonObject> queued;
    queued.swap(_queue);
    for (const QJsonObject& command : queued)
        Q_EMIT _bridge->command(
            QString::fromUtf8(QJsonDocument(command).toJson(QJsonDocument::Compact)));
}

void SipWebRTCPage::_onReport(const QString& text) {
    const QJsonObject report = QJsonDocument::fromJson(text.toUtf8()).object();
    if (report.isEmpty()) return;
    if (report.value(QStringLiteral("type")).toString() == QLatin1String("ready")) {
        _ready = true;
        _flush();
        return;
    }
    Q_EMIT this->report(report);
}

bool SipWebRTCPage::chainVerifies(const QList<QSslCertificate>& chain,
                                  const QList<QSslCertificate>& extraCas, const QString& host) {
    if (chain.isEmpty() || extraCas.isEmpty() || host.isEmpty()) return false;
    std::unique_ptr<X509_STORE, decltype(&X509_STORE_free)> store(X509_STORE_new(),
                                                                  &X509_STORE_free);
    for (const QSslCertificate& ca : extraCas)
        if (X509Ptr x = toX509(ca)) X509_STORE_add_cert(store.get(), x.get());
    X509Ptr leaf = toX509(chain.first());
    if (!leaf) return false;
    std::unique_ptr<STACK_OF(X509), void (*)(STACK_OF(X509)*)> untrusted(
        sk_X509_new_null(), [](STACK_OF(X509) * s) { sk_X509_pop_free(s, X509_free); });
    for (qsizetype i = 1; i < chain.size(); ++i)
        if (X509Ptr x = toX509(chain[i])) sk_X509_push(untrusted.get(), x.release());
    std::unique_ptr<X509_STORE_CTX, decltype(&X509_STORE_CTX_free)> ctx(X509_STORE_CTX_new(),
                                                                        &X509_STORE_CTX_free);
    if (!X509_STORE_CTX_init(ctx.get(), store.get(), leaf.get(), untrusted.get())) return false;
    X509_VERIFY_PARAM* param = X509_STORE_CTX_get0_param(ctx.get());
    X509_VERIFY_PARAM_set_purpose(param, X509_PURPOSE_SSL_SERVER);
    const QByteArray name = host.toUtf8();
    if (QHostAddress(host).isNull()) {
        X509_VERIFY_PARAM_set_hostflags(param, X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS);
        X509_VERIFY_PARAM_set1_host(param, name.constData(), size_t(name.size()));
    } else {
        X509_VERIFY_PARAM_set1_ip_asc(param, name.constData());
    }
    return X509_verify_cert(ctx.get()) == 1;
}

}  // namespace core

#include "sip_webrtc_page.moc"
