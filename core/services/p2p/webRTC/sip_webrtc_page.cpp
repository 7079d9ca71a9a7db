/*
 * Connects the SIP user agent to a web page that comes from a separately loaded module. The
 * constructor loads the module and makes the page with hooks for reports, log lines and
 * certificate chains; send() passes commands on to it. Without the module, send() answers a start
 * command with a failure itself. chainVerifies() checks a server's chain against the extra
 * certificates alone, and prepareProcess() sets the environment the web engine reads.
 */
#include "core/services/p2p/webRTC/sip_webrtc_page.h"

#include <openssl/x509.h>
#include <openssl/x509_vfy.h>
#include <openssl/x509v3.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QHostAddress>
#include <QPointer>
#include <QTimer>

#include "core/services/p2p/webRTC/web_calls.h"
#include "foundation/launch/lazy_module.h"
#include "foundation/log/categories.h"
#include "foundation/net/tls_trust.h"

namespace core {

namespace {

using X509Ptr = std::unique_ptr<X509, decltype(&X509_free)>;

X509Ptr toX509(const QSslCertificate& certificate) {
    const QByteArray der = certificate.toDer();
    const unsigned char* data = reinterpret_cast<const unsigned char*>(der.constData());
    return X509Ptr(d2i_X509(nullptr, &data, der.size()), &X509_free);
}

foundation::LazyModule& webCallsModule() {
    static foundation::LazyModule module(SipWebRTCPage::moduleFileName());
    return module;
}

}  // namespace

QString SipWebRTCPage::moduleFileName() { return QStringLiteral("libpelm_web_calls.so"); }
bool SipWebRTCPage::moduleLoaded() { return webCallsModule().isLoaded(); }

SipWebRTCPage::SipWebRTCPage(QObject* parent) : SipWebRTCChannel(parent) {
    WebCalls* module = webCallsModule().get<WebCalls>();
    if (!module) {
        _noPage(webCallsModule().errorString());
        return;
    }
    WebCallPageHooks hooks;
    // The page keeps this hook, so it must not rely on this object still being there.
    QPointer<SipWebRTCPage> self(this);
    hooks.report = [self](const QJsonObject& report) {
        if (self) Q_EMIT self->report(report);
    };
    hooks.vouchForChain = [](const QList<QSslCertificate>& chain, const QString& host) {
        return chainVerifies(chain, foundation::net::TlsTrust::extraCertificates(), host);
    };
    hooks.warn = [](const QString& line) { qCWarning(foundation::lcCore).noquote() << line; };
    _page = module->makePage(std::move(hooks));
}

SipWebRTCPage::~SipWebRTCPage() = default;

// Without the module nothing can carry the account: the user agent hears at
// once that it did not start, never waits for a page that will not come.
void SipWebRTCPage::_noPage(const QString& why) {
    qCWarning(foundation::lcCore) << "WebSocket calls are not available:" << why;
}

void SipWebRTCPage::send(const QJsonObject& command) {
    if (_page) {
        _page->send(command);
        return;
    }
    if (command.value(QStringLiteral("op")).toString() != QLatin1String("start")) return;
    // Reported from the event loop, so the caller's send() has returned before the answer comes;
    // nothing is reported if this object goes first.
    QTimer::singleShot(0, this, [this] {
        Q_EMIT report(
            {{QStringLiteral("type"), QStringLiteral("started")}, {QStringLiteral("ok"), false}});
        Q_EMIT report({{QStringLiteral("type"), QStringLiteral("transport")},
                       {QStringLiteral("state"), QStringLiteral("disconnected")}});
    });
}

void SipWebRTCPage::prepareProcess() {
    // No shared GL context is asked for at start (it would cost every start a GL
    // context): the web-calls module makes it with its first page.
    if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

bool SipWebRTCPage::chainVerifies(const QList<QSslCertificate>& chain,
                                  const QList<QSslCertificate>& extraCas, const QString& host) {
    if (chain.isEmpty() || extraCas.isEmpty() || host.isEmpty()) return false;
    std::unique_ptr<X509_STORE, decltype(&X509_STORE_free)> store(X509_STORE_new(),
                                                                  &X509_STORE_free);
    // The store takes its own reference, so x still frees its own. A certificate that does not
    // parse is left out.
    for (const QSslCertificate& ca : extraCas)
        if (X509Ptr x = toX509(ca)) X509_STORE_add_cert(store.get(), x.get());
    X509Ptr leaf = toX509(chain.first());
    if (!leaf) return false;
    std::unique_ptr<STACK_OF(X509), void (*)(STACK_OF(X509)*)> untrusted(
        sk_X509_new_null(), [](STACK_OF(X509) * s) { sk_X509_pop_free(s, X509_free); });
    // The first entry is the server's own certificate; the rest only help to build a path and are
    // not trusted as its end. release() hands each to the stack, which frees them.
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
    // The result can also be negative on an error, so only 1 counts as verified.
    return X509_verify_cert(ctx.get()) == 1;
}

}  // namespace core

#include "moc_sip_webrtc_page.cpp"
