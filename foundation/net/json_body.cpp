#include "foundation/net/json_body.h"

#include <boost/json/parse.hpp>

namespace foundation::net {

boost::json::object parseJsonObject(const QByteArray& bytes) {
    if (bytes.trimmed().isEmpty()) throw BadJsonBody("the answer has no body");
    boost::system::error_code ec;
    boost::json::value value =
        boost::json::parse(boost::json::string_view(bytes.constData(), bytes.size()), ec);
    if (ec) throw BadJsonBody("the answer is not JSON");
    if (!value.is_object()) throw BadJsonBody("the answer is not a JSON object");
    return std::move(value.as_object());
}

boost::json::object jsonObjectBody(const HttpResponse& response) {
    return parseJsonObject(response.body);
}

}  // namespace foundation::net
