#pragma once

#include <QCoroTask>
#include <QString>
#include <boost/json/object.hpp>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

#include "chatting/domain/queries/chat_list_queries.h"
#include "chatting/domain/repositories/upload_types.h"
#include "core/data/remote/clients/endpoint.h"
#include "core/data/remote/clients/rest_call.h"
#include "foundation/net/http_client.h"
#include "foundation/net/multipart_body.h"
#include "foundation/net/query_params.h"

namespace chatting {

using core::rest::MissingDataError;

namespace rest {

// The query string of a parameter map, in the map's order: texts as they are,
// numbers in decimal, flags as true/false, null as the bare key, lists and objects
// as compact JSON.
foundation::net::QueryParams queryOf(const boost::json::object& params);

// "page" first, then what the query holds, in the server's order.
boost::json::object pageQuery(qint64 page, const InternalChatQuery& query);
boost::json::object pageQuery(qint64 page, const ConversationListQuery& query);

foundation::net::HttpRequest get(const QString& baseUrl, const QString& path,
                                 const boost::json::object& query = {});
foundation::net::HttpRequest postForm(const QString& baseUrl, const QString& path,
                                      foundation::net::MultipartBody form);

// The server of the chat clients: the core endpoint, with the chats' own requests
// (a query made from a parameter map; a JSON post that asks for JSON back).
class ChatEndpoint : public core::rest::Endpoint {
  public:
    using Params = boost::json::object;
    using Endpoint::Endpoint;

  protected:
    template <class T>
    QCoro::Task<T> _get(const char* path, const Params& query = {}) const {
        return core::rest::fetch<T>(
            _http, chatting::rest::get(_baseUrl, QString::fromLatin1(path), query));
    }
    template <class T>
    QCoro::Task<T> _post(const char* path, const Params& body) const {
        auto request = core::rest::postJson(_baseUrl, QString::fromLatin1(path), body);
        request.setHeader("Accept", "application/json");
        return core::rest::fetch<T>(_http, std::move(request));
    }
};

// The percentage reported for `sent` of `total`; 0 while the total is unknown.
double uploadPercent(qint64 sent, qint64 total);

// What the form tells the server about a file that is about to be uploaded.
struct UploadFile {
    QString path;
    QString fileName;        // the path's last segment
    QByteArray contentType;  // from the file's content, not its name
};

// Checks that `path` names a regular file that can be opened for reading now and
// detects its content type; UnreadableFileError otherwise.
UploadFile prepareUpload(const QString& path);

// Sends a request whose body carries a file part and reads the answer's object as
// T. Progress ends on 100 once the answer is in, even when the transport never
// told the body's length.
template <class T>
QCoro::Task<T> fetchUpload(std::shared_ptr<foundation::net::HttpClient> http,
                           foundation::net::HttpRequest request, ProgressCallback progress) {
    auto last = std::make_shared<double>(-1);
    if (progress) {
        request.uploadProgress = [progress, last](qint64 sent, qint64 total) {
            // The transport ends with a report of no total; that is no step back.
            if (total <= 0 && *last > 0) return;
            *last = uploadPercent(sent, total);
            progress(*last);
        };
    }
    const auto response = co_await http->send(std::move(request));
    if (progress && *last != 100.0) progress(100.0);
    co_return core::rest::decodeObject<T>(response);
}

using core::rest::dataOf;

// Debug lines of the chat data layers carry the operation, ids and sizes only.
void logAnswer(const char* operation, qint64 id, std::size_t items = 0);

}  // namespace rest
}  // namespace chatting
