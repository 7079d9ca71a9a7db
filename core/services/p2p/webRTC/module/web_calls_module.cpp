// The web-calls module: the SIP user agent (JsSIP, bundled into this library)
// in a hidden web page; media is the web engine's WebRTC. Built as a plugin the
// app maps on first use, so only a run with a WebSocket account pays for the
// web engine.
#include <QCoreApplication>
#include <QJsonDocument>
#include <QOpenGLContext>
#include <QPointer>
#include <QWebChannel>
#include <QWebEngineCertificateError>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <vector>

#include "core/services/p2p/webRTC/web_calls.h"

static void initWebRtcPageResource() { Q_INIT_RESOURCE(webrtc_page); }

// The GL context every GL user of the process shares. Qt makes it at start only when
// asked to, which would cost every start (with or without a WebSocket account) a GL
// context and its driver; the web engine needs it, so the page makes it when it is
// first built. Exported by QtGui for the web engine's own set-up.
void qt_gl_set_global_share_context(QOpenGLContext* context);

static void ensureShareContext() {
    if (QOpenGLContext::globalShareContext()) return;
    // As Qt does at start: kept even when the platform has no GL (offscreen), where
    // the engine only reads its format and draws nothing.
    auto* context = new QOpenGLContext(QCoreApplication::instance());
    context->create();
    qt_gl_set_global_share_context(context);
}

namespace {

using core::WebCallPageHooks;

// The object the page sees as "bridge".
class Bridge : public QObject {
    Q_OBJECT

  public:
    using QObject::QObject;

  public Q_SLOTS:
    void report(const QString& text) { Q_EMIT reported(text); }

  Q_SIGNALS:
    void command(const QString& text);
    void reported(const QString& text);
};

// The web engine's own messages stay out of the log: they can carry SIP texts
// (numbers, addresses).
class QuietPage : public QWebEnginePage {
  public:
    using QWebEnginePage::QWebEnginePage;

  protected:
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString&, int,
                                  const QString&) override {}
};

// Server certificates are verified by the web engine; a chain it does not know
// is accepted only when the app vouches for it (its extra CA, for the host it was
// presented for). The page may use the microphone, nothing else.
class Page final : public QObject, public core::WebCallPage {
    Q_OBJECT

  public:
    explicit Page(WebCallPageHooks hooks) : _hooks(std::move(hooks)) {
        initWebRtcPageResource();
        ensureShareContext();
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

        _bridge = new Bridge(this);
        connect(_bridge, &Bridge::reported, this, &Page::_onReport);
        _channel = new QWebChannel(this);
        _channel->registerObject(QStringLiteral("bridge"), _bridge);
        _page->setWebChannel(_channel);

        connect(_page, &QWebEnginePage::featurePermissionRequested, this,
                [this](const QUrl& origin, QWebEnginePage::Feature feature) {
                    const bool microphone = feature == QWebEnginePage::MediaAudioCapture &&
                                            origin.scheme() == QLatin1String("qrc");
                    _page->setFeaturePermission(origin, feature,
                                                microphone
                                                    ? QWebEnginePage::PermissionGrantedByUser
                                                    : QWebEnginePage::PermissionDeniedByUser);
                });
        connect(_page, &QWebEnginePage::certificateError, this,
                [this](const QWebEngineCertificateError& presented) {
                    QWebEngineCertificateError error = presented;
                    // Only a chain the engine does not know can be vouched for;
                    // any other fault (name, dates, revocation) stays fatal.
                    const bool vouched =
                        error.type() == QWebEngineCertificateError::CertificateAuthorityInvalid &&
                        _hooks.vouchForChain &&
                        _hooks.vouchForChain(error.certificateChain(), error.url().host());
                    if (vouched) {
                        error.acceptCertificate();
                    } else {
                        _warn(QStringLiteral("SIP switchboard certificate refused: %1")
                                  .arg(int(error.type())));
                        error.rejectCertificate();
                    }
                });
        connect(_page, &QWebEnginePage::renderProcessTerminated, this,
                [this](QWebEnginePage::RenderProcessTerminationStatus status, int) {
                    _warn(QStringLiteral("SIP user agent page ended: %1").arg(int(status)));
                    _ready = false;
                    if (_hooks.report)
                        _hooks.report({{QStringLiteral("type"), QStringLiteral("transport")},
                                       {QStringLiteral("state"), QStringLiteral("disconnected")}});
                    if (_page) _page->triggerAction(QWebEnginePage::Reload);
                });
        // The page goes before the web engine shuts down at the end of the run.
        if (auto* app = QCoreApplication::instance())
            connect(app, &QCoreApplication::aboutToQuit, this, [this] {
                delete _page;
                _page = nullptr;
            });
        _page->load(QUrl(QStringLiteral("qrc:/webrtc/page.html")));
    }

    ~Page() override {
        // The page goes before its profile.
        delete _page;
        _page = nullptr;
    }

    void send(const QJsonObject& command) override {
        _queue.push_back(command);
        if (_ready) _flush();
    }

  private:
    void _warn(const QString& line) {
        if (_hooks.warn) _hooks.warn(line);
    }

    void _flush() {
        if (!_page) return;
        std::vector<QJsonObject> queued;
        queued.swap(_queue);
        for (const QJsonObject& command : queued)
            Q_EMIT _bridge->command(
                QString::fromUtf8(QJsonDocument(command).toJson(QJsonDocument::Compact)));
    }

    void _onReport(const QString& text) {
        const QJsonObject report = QJsonDocument::fromJson(text.toUtf8()).object();
        if (report.isEmpty()) return;
        if (report.value(QStringLiteral("type")).toString() == QLatin1String("ready")) {
            _ready = true;
            _flush();
            return;
        }
        if (_hooks.report) _hooks.report(report);
    }

    WebCallPageHooks _hooks;
    QWebEngineProfile* _profile = nullptr;
    QWebEnginePage* _page = nullptr;
    QWebChannel* _channel = nullptr;
    Bridge* _bridge = nullptr;
    std::vector<QJsonObject> _queue;
    bool _ready = false;
};

}  // namespace

class WebCallsModule : public QObject, public core::WebCalls {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PelmWebCalls_iid)
    Q_INTERFACES(core::WebCalls)

  public:
    std::unique_ptr<core::WebCallPage> makePage(WebCallPageHooks hooks) override {
        return std::make_unique<Page>(std::move(hooks));
    }
};

#include "web_calls_module.moc"
