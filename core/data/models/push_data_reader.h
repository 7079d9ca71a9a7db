#pragma once

#include <QString>
#include <boost/json/object.hpp>
#include <boost/json/value.hpp>
#include <optional>
#include <string_view>

#include "foundation/json/decode_error.h"

namespace core {

// The lenient conversions of the push-message readers (ChatDetail::fromStringJson,
// ConversationDetail::fromStringJson), whose data maps carry mostly texts. A key that
// is absent or null is "missing" for every conversion.
class PushDataReader {
  public:
    explicit PushDataReader(const boost::json::object& data) : _data(data) {}

    // The value under a key, or nullptr when it is missing.
    const boost::json::value* get(std::string_view key) const;

    // The value's text form parsed as a whole number (decimal or 0x hexadecimal, with
    // an optional sign and surrounding blanks); the fallback when missing, unparsable
    // or too large. A number goes through its text form: 12 gives 12, 12.5 the fallback.
    qint64 number(std::string_view key, qint64 fallback) const;
    std::optional<qint64> optionalNumber(std::string_view key) const;
    // True only when the value's text form is exactly "true".
    bool exactFlag(std::string_view key) const;
    // True when the value's text form in lower case is "true" or "1".
    bool looseFlag(std::string_view key) const;
    // A text value unchanged, "" when missing; any other value fails.
    QString text(std::string_view key) const;
    // A text value, or absent when missing; any other value fails.
    std::optional<QString> optionalText(std::string_view key) const;

    // The JSON object held in a text value (the text must parse and give an object).
    static boost::json::value objectFromJsonText(const boost::json::value& text);

    // Runs a read of one key's value, naming the key in a failure it raises.
    template <class Fn>
    static auto atKey(std::string_view key, Fn fn) {
        try {
            return fn();
        } catch (foundation::json::DecodeError& e) {
            e.prependKey(key);
            throw;
        }
    }

  private:
    const boost::json::object& _data;
};

}  // namespace core
