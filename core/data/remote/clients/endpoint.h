#pragma once

#include <QCoroTask>
#include <QString>
#include <boost/json/object.hpp>
#include <memory>

#include "core/data/remote/clients/rest_call.h"
#include "foundation/net/multipart_body.h"
#include "foundation/net/query_params.h"

namespace core::rest {

// The server a REST client speaks to (the shared HTTP client and the base
// address), and the three kinds of request the clients send it. A client of one
// area derives from it and names its paths and answers only.
class Endpoint {
  public:
    Endpoint(std::shared_ptr<foundation::net::HttpClient> http, QString baseUrl)
        : _http(std::move(http)), _baseUrl(std::move(baseUrl)) {}

    const QString& baseUrl() const { return _baseUrl; }

  protected:
    template <class T>
    QCoro::Task<T> _get(const QString& path, foundation::net::QueryParams query = {}) const {
        return fetch<T>(_http, get(_baseUrl, path, std::move(query)));
    }
    template <class T>
    QCoro::Task<T> _postJson(const QString& path, const boost::json::object& body) const {
        return fetch<T>(_http, postJson(_baseUrl, path, body));
    }
    template <class T>
    QCoro::Task<T> _postForm(const QString& path, foundation::net::MultipartBody form) const {
        return fetch<T>(_http, postForm(_baseUrl, path, std::move(form)));
    }

    std::shared_ptr<foundation::net::HttpClient> _http;
    QString _baseUrl;
};

}  // namespace core::rest
