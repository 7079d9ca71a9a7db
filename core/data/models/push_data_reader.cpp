/*
 * Turns loosely typed push values into numbers, flags and texts. Keyed reads go through get, which
 * folds an absent key and a null into one nullptr, so each conversion tests for missing just once.
 * Numbers and flags then work on the value's text form and settle for a fallback or false, while
 * texts insist on a JSON string and throw.
 */
#include "core/data/models/push_data_reader.h"

#include "foundation/json/codec.h"
#include "foundation/json/lenient.h"

namespace fj = foundation::json;

namespace core {

namespace {
[[noreturn]] void failAt(std::string_view key, const char* reason) {
    fj::DecodeError e(reason);
    e.prependKey(key);
    throw e;
}
}  // namespace

const boost::json::value* PushDataReader::get(std::string_view key) const {
    const boost::json::value* v = _data.if_contains(key);
    return (v && !v->is_null()) ? v : nullptr;
}

qint64 PushDataReader::number(std::string_view key, qint64 fallback) const {
    // A parsed 0 is a result and is kept; the fallback stands in only for an absent one.
    return optionalNumber(key).value_or(fallback);
}

std::optional<qint64> PushDataReader::optionalNumber(std::string_view key) const {
    const boost::json::value* v = get(key);
    if (!v) return std::nullopt;
    const auto n = fj::parseInteger(fj::textForm(*v));
    return n ? std::optional<qint64>(*n) : std::nullopt;
}

bool PushDataReader::exactFlag(std::string_view key) const {
    const boost::json::value* v = get(key);
    return v && fj::textForm(*v) == "true";
}

bool PushDataReader::looseFlag(std::string_view key) const {
    const boost::json::value* v = get(key);
    if (!v) return false;
    const std::string t = fj::textForm(*v);
    const QString lower = QString::fromUtf8(t.data(), qsizetype(t.size())).toLower();
    return lower == QLatin1String("true") || lower == QLatin1String("1");
}

QString PushDataReader::text(std::string_view key) const {
    return optionalText(key).value_or(QString());
}

std::optional<QString> PushDataReader::optionalText(std::string_view key) const {
    const boost::json::value* v = get(key);
    if (!v) return std::nullopt;
    if (!v->is_string()) failAt(key, "expected text");
    const auto& s = v->get_string();
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

boost::json::value PushDataReader::objectFromJsonText(const boost::json::value& text) {
    const auto& s = text.as_string();
    boost::json::value v = fj::parse(std::string_view(s.data(), s.size()));
    // Text such as [1] parses but is refused here. The error carries no key, so a caller wanting
    // one runs this inside atKey.
    if (!v.is_object()) throw fj::DecodeError("JSON text does not hold an object");
    return v;
}

}  // namespace core
