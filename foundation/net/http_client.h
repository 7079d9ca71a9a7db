#pragma once

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <memory>

#include "foundation/net/http_error.h"
#include "foundation/net/http_interceptor.h"
#include "foundation/net/http_options.h"
#include "foundation/net/http_request.h"
#include "foundation/net/http_response.h"

class QNetworkAccessManager;

namespace foundation::net {

// The HTTP client every REST client of the app is built on. It accepts answers
// with a status of 200 to 299; every other answer fails as `badResponse` with the
// status and the body. Redirects are not followed (they are answers too), so a
// request and its headers never reach a host other than the one addressed.
//
// Reads (GET, HEAD) and writes (a form's submit, an upload) go over connections of
// their own: a host takes a few connections at a time (six over HTTP/1.1), so reads
// the server holds (list loads, searches superseded by newer ones) never hold a
// submit back.
class HttpClient : public QObject {
    Q_OBJECT

  public:
    explicit HttpClient(HttpOptions options = {}, QObject* parent = nullptr);
    ~HttpClient() override;

    const HttpOptions& options() const { return _options; }
    void setOptions(HttpOptions options) { _options = std::move(options); }

    // Run in list order for each request, and for each failure.
    QList<std::shared_ptr<HttpInterceptor>>& interceptors() { return _interceptors; }

    // Sends `request` through the interceptors; throws HttpError.
    QCoro::Task<HttpResponse> send(HttpRequest request);

    QCoro::Task<HttpResponse> get(QString baseUrl, QString path, QueryParams query = {});

    // The address `request` goes to: its own base joined with the client's base,
    // the path appended, the query encoded.
    QUrl resolveUrl(const HttpRequest& request) const;

    // Base join of REST clients: an own base that is blank uses the shared base,
    // an absolute one is used as it is, a relative one is resolved against the
    // shared base.
    static QString joinBase(const QString& sharedBase, const QString& ownBase);

    // The manager of the reads; writes go through writeManager() (made at the first write).
    QNetworkAccessManager* manager() const { return _manager; }
    QNetworkAccessManager* writeManager();

  Q_SIGNALS:
    // Whether the last request reached a server: any answer, whatever its status, is
    // `serverAnswered`; a refused, dropped or timed-out connection is `serverUnreachable`.
    // Cancelled requests and certificate failures say neither.
    void serverAnswered();
    void serverUnreachable();

  protected:
    // Sends without interceptors.
    QCoro::Task<HttpResponse> transport(HttpRequest request, bool followRedirects);

  private:
    HttpOptions _options;
    QNetworkAccessManager* _manager;
    QNetworkAccessManager* _writeManager = nullptr;
    QList<std::shared_ptr<HttpInterceptor>> _interceptors;
};

}  // namespace foundation::net
