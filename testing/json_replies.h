#pragma once

#include <QByteArray>
#include <boost/json.hpp>

#include "testing/fake_backend.h"

namespace testing {

// The text of a JSON value, for a reply's body.
inline QByteArray serialized(const boost::json::value& v) {
    return QByteArray::fromStdString(boost::json::serialize(v));
}

// A list answer as the backend wraps it: {success: true, errors: [], data: [...]}.
inline FakeReply listOf(boost::json::array data) {
    return FakeReply::json(serialized(boost::json::object{
        {"success", true}, {"errors", boost::json::array{}}, {"data", std::move(data)}}));
}

}  // namespace testing
