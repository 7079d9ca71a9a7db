/*
 * Reduces a password to whether one is set: a non-empty string or a stored true gives true, and
 * other kinds of JSON value throw.
 */
#include "calling/data/models/contact.h"

#include "foundation/json/decode_error.h"

namespace calling {

bool ContactSipAccount::PasswordPresence::fromJson(const boost::json::value& value) {
    if (const auto* text = value.if_string()) return !text->empty();
    if (const auto* flag = value.if_bool()) return *flag;  // as this app stores it
    throw foundation::json::DecodeError("expected a string");
}

boost::json::value ContactSipAccount::PasswordPresence::toJson(bool has) { return has; }

}  // namespace calling
