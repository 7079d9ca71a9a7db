#pragma once

// The interface of the web-calls module (libpelm_web_calls.so): the hidden web
// page that runs the SIP user agent of WebSocket accounts. The module links the
// web engine; the app maps it only when the first WebSocket account starts
// (foundation::LazyModule), so a run without one never loads the web engine.
// The app and the module share this header only: no pelm code crosses it.

#include <QJsonObject>
#include <QList>
#include <QSslCertificate>
#include <QString>
#include <QtPlugin>
#include <functional>
#include <memory>

namespace core {

// What a page asks of the app. Every hook is called on the UI thread.
struct WebCallPageHooks {
    // A report of the user agent ({"type": …}); the page's own readiness is not
    // reported: commands sent before it are held and go out in order.
    std::function<void(const QJsonObject& report)> report;
    // A server chain the web engine does not know (its authority is not in the
    // engine's store): true accepts it. Any other certificate fault is refused.
    std::function<bool(const QList<QSslCertificate>& chain, const QString& host)> vouchForChain;
    // A line for the app's log. Never carries a secret or a SIP text.
    std::function<void(const QString& line)> warn;
};

// One hidden page with the user agent loaded in it.
class WebCallPage {
  public:
    virtual ~WebCallPage() = default;
    // A command ({"op": …}) for the user agent.
    virtual void send(const QJsonObject& command) = 0;
};

// The module's root object.
class WebCalls {
  public:
    virtual ~WebCalls() = default;
    // A new page; it goes (and its web content with it) when the pointer goes.
    virtual std::unique_ptr<WebCallPage> makePage(WebCallPageHooks hooks) = 0;
};

}  // namespace core

#define PelmWebCalls_iid "vn.pelm.WebCalls/1"
Q_DECLARE_INTERFACE(core::WebCalls, PelmWebCalls_iid)
