/*
 * Converts between Boost.JSON values and Qt types, and parses and writes whole documents. The read
 * functions check a value's kind and report a mismatch as DecodeError through the throw helpers,
 * so decoding code has one exception type to handle. Parsing goes through parseWith, which sets
 * the depth limit that readsBack also applies to values about to be written. NestingGuard
 * separately limits how deep records nest, using a counter kept per thread.
 */
#include "foundation/json/codec.h"

#include <QByteArrayView>
#include <boost/json/monotonic_resource.hpp>
#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>
#include <cmath>
#include <limits>
#include <vector>

#include "foundation/json/reads_back.h"

namespace foundation::json {

namespace {

constexpr int kMaxRecordDepth = 128;
thread_local int t_recordDepth = 0;

// The three number kinds share one wording, since the messages are about what was expected and not
// how a number is stored.
const char* kindName(const boost::json::value& v) {
    switch (v.kind()) {
        case boost::json::kind::null:
            return "null";
        case boost::json::kind::bool_:
            return "a flag";
        case boost::json::kind::int64:
        case boost::json::kind::uint64:
        case boost::json::kind::double_:
            return "a number";
        case boost::json::kind::string:
            return "text";
        case boost::json::kind::array:
            return "a list";
        case boost::json::kind::object:
            return "an object";
    }
    return "a value";
}

}  // namespace

namespace detail {

void throwWrongKind(std::string_view expected, const boost::json::value& got) {
    // Reads, for example, "expected text, found a number".
    throw DecodeError("expected " + std::string(expected) + ", found " + kindName(got));
}

void throwMissing() { throw DecodeError("required value is missing"); }

void throwOutOfRange(std::string_view what) {
    throw DecodeError(std::string(what) + " out of range");
}

// Accepts any stored form of a number: 1e3 is held as a double and gives 1000, and -2.7 gives -2.
std::int64_t readWholeNumber(const boost::json::value& v) {
    switch (v.kind()) {
        case boost::json::kind::int64:
            return v.get_int64();
        case boost::json::kind::uint64:
            // Checked before the cast, which would turn 2^63 into a negative number.
            if (v.get_uint64() > std::uint64_t(std::numeric_limits<std::int64_t>::max()))
                throwOutOfRange("whole number");
            return std::int64_t(v.get_uint64());
        case boost::json::kind::double_: {
            // Truncated toward zero; int64 spans [-2^63, 2^63). NaN fails both tests.
            const double t = std::trunc(v.get_double());
            // The upper bound is exclusive because the largest int64, 2^63 - 1, has no double of
            // its own and rounds up to 2^63. The test must come before the cast, which is
            // undefined for values out of range.
            if (!(t >= -9223372036854775808.0 && t < 9223372036854775808.0))
                throwOutOfRange("whole number");
            return static_cast<std::int64_t>(t);
        }
        default:
            throwWrongKind("a number", v);
    }
}

// Whole numbers beyond 2^53 may lose their last digits: 9007199254740993 becomes 9007199254740992.
double readReal(const boost::json::value& v) {
    switch (v.kind()) {
        case boost::json::kind::int64:
            return double(v.get_int64());
        case boost::json::kind::uint64:
            return double(v.get_uint64());
        case boost::json::kind::double_:
            return v.get_double();
        default:
            throwWrongKind("a number", v);
    }
}

QString readText(const boost::json::value& v) {
    const boost::json::string* s = v.if_string();
    if (!s) throwWrongKind("text", v);
    // The length is passed explicitly, so text containing a zero character is not cut short there.
    return QString::fromUtf8(s->data(), qsizetype(s->size()));
}

SlimString readSlimText(const boost::json::value& v) {
    const boost::json::string* s = v.if_string();
    if (!s) throwWrongKind("text", v);
    const char* bytes = s->data();
    const std::size_t n = s->size();
    // Finds the first byte outside ASCII. For "café" the scan stops at index 3 and the whole text
    // is decoded as UTF-8; an empty text stops at 0 == n and takes the ASCII path.
    std::size_t i = 0;
    while (i < n && uchar(bytes[i]) < 0x80) ++i;
    if (i == n) return SlimString(QLatin1StringView(bytes, qsizetype(n)));  // ASCII: widened
    return SlimString(QStringView(QString::fromUtf8(bytes, qsizetype(n))));
}

QByteArray readBytes(const boost::json::value& v) {
    const boost::json::string* s = v.if_string();
    if (!s) throwWrongKind("base64 text", v);
    // Without the abort option Qt skips characters that are not base64 and returns whatever is
    // left, so damaged input would go unnoticed.
    auto result = QByteArray::fromBase64Encoding(QByteArray(s->data(), qsizetype(s->size())),
                                                 QByteArray::AbortOnBase64DecodingErrors);
    if (!result) throw DecodeError("invalid base64 text");
    return *result;
}

QString keyText(std::string_view key) {
    return QString::fromUtf8(key.data(), qsizetype(key.size()));
}

boost::json::value writeText(const QString& s) { return writeText(QStringView(s)); }

boost::json::value writeText(QStringView s) {
    const QByteArray utf8 = s.toUtf8();
    return boost::json::value(boost::json::string_view(utf8.constData(), std::size_t(utf8.size())));
}

boost::json::value writeBytes(const QByteArray& b) {
    const QByteArray text = b.toBase64();
    return boost::json::value(boost::json::string_view(text.constData(), std::size_t(text.size())));
}

// Text is added bare, without quotes or escapes, and anything else as its JSON form, so the string
// "5" and the number 5 append the same character.
void appendAnyText(QString& out, const boost::json::value& v) {
    if (const auto* s = v.if_string()) {
        out += QString::fromUtf8(s->data(), qsizetype(s->size()));
        return;
    }
    const std::string text = boost::json::serialize(v);
    out += QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// Goes through the JSON writer, so the number is spelled as Boost.JSON would write it in a
// document.
void appendReal(QString& out, double d) {
    const std::string text = boost::json::serialize(boost::json::value(d));
    out += QString::fromUtf8(text.data(), qsizetype(text.size()));
}

}  // namespace detail

NestingGuard::NestingGuard() {
    // The 128th nested guard on a thread still passes and the 129th throws. A constructor that
    // throws gets no destructor call, so the count has to be taken back by hand.
    if (++t_recordDepth > kMaxRecordDepth) {
        --t_recordDepth;
        throw DecodeError("records nested too deeply");
    }
}

NestingGuard::~NestingGuard() { --t_recordDepth; }

namespace {
boost::json::value parseWith(std::string_view bytes, boost::json::storage_ptr storage) {
    boost::json::parse_options options;
    // Replaces the library's own default limit. It has to agree with the one readsBack tests, or a
    // value approved there might not parse.
    options.max_depth = kMaxParseDepth;
    boost::system::error_code ec;
    // The overload taking an error code is used so that a syntax error surfaces as DecodeError and
    // not as a Boost exception.
    boost::json::value v = boost::json::parse(boost::json::string_view(bytes.data(), bytes.size()),
                                              ec, std::move(storage), options);
    if (ec) throw DecodeError("malformed JSON: " + ec.message());
    return v;
}
}  // namespace

// The empty storage argument means the default memory resource, so the result may be kept as long
// as needed.
boost::json::value parse(std::string_view bytes) { return parseWith(bytes, {}); }

// Allocates the document from an arena that is released as a whole with the last value using it.
// Its starting size follows the input but is at least 1024: 300 bytes of JSON ask for 1024, 5000
// bytes for 5000.
boost::json::value detail::parseTransient(std::string_view bytes) {
    // Values copied out of the document into models take their own storage, so
    // nothing outlives the arena.
    return parseWith(bytes, boost::json::make_shared_resource<boost::json::monotonic_resource>(
                                std::max<std::size_t>(1024, bytes.size())));
}

namespace {

// Calls fn(number) for every double in `root`, without recursion.
template <class Value, class Fn>
void forEachDouble(Value& root, Fn fn) {
    // Holds pointers into the tree, so fn may replace the number it is given but must not add or
    // remove elements of a container. The visiting order is not document order.
    std::vector<Value*> stack{&root};
    while (!stack.empty()) {
        Value* v = stack.back();
        stack.pop_back();
        if (v->is_double()) {
            fn(*v);
        } else if (auto* array = v->if_array()) {
            for (auto& item : *array) stack.push_back(&item);
        } else if (auto* object = v->if_object()) {
            for (auto& member : *object) stack.push_back(&member.value());
        }
    }
}

}  // namespace

// outerDepth is the number of containers that will surround root. With 0, the outer list of [[1]]
// has depth 1 and the inner one 2; the number adds nothing.
bool readsBack(const boost::json::value& root, std::size_t outerDepth) {
    const auto validText = [](boost::json::string_view text) {
        return QByteArrayView(text.data(), qsizetype(text.size())).isValidUtf8();
    };
    // Each container with its depth (the outermost one is 1), without recursion.
    std::vector<std::pair<const boost::json::value*, std::size_t>> stack{{&root, outerDepth}};
    while (!stack.empty()) {
        const auto [v, parentDepth] = stack.back();
        stack.pop_back();
        if (const auto* text = v->if_string()) {
            // The parser rejects invalid UTF-8, so one bad string or object key makes the whole
            // value unreadable.
            if (!validText(*text)) return false;
        } else if (const auto* array = v->if_array()) {
            const std::size_t depth = parentDepth + 1;
            if (depth > kMaxParseDepth) return false;
            for (const auto& item : *array) stack.emplace_back(&item, depth);
        } else if (const auto* object = v->if_object()) {
            const std::size_t depth = parentDepth + 1;
            if (depth > kMaxParseDepth) return false;
            for (const auto& member : *object) {
                if (!validText(member.key())) return false;
                stack.emplace_back(&member.value(), depth);
            }
        }
    }
    return true;
}

std::string serialize(const boost::json::value& v) {
    bool finite = true;
    forEachDouble(
        v, [&](const boost::json::value& d) { finite = finite && std::isfinite(d.get_double()); });
    // The usual case: with finite numbers throughout, the value is written directly and no copy is
    // made.
    if (finite) return boost::json::serialize(v);
    // JSON has no word for these: an overflowing number (1e400 reads as infinity)
    // is written as the largest double of its sign, NaN as null, so the text
    // always reads back.
    boost::json::value copy = v;
    // Works on the copy, since the caller's value is const. copysign keeps the direction, so
    // negative infinity becomes the lowest finite double.
    forEachDouble(copy, [](boost::json::value& d) {
        const double x = d.get_double();
        if (std::isnan(x))
            d = nullptr;
        else if (std::isinf(x))
            d = std::copysign(std::numeric_limits<double>::max(), x);
    });
    return boost::json::serialize(copy);
}

}  // namespace foundation::json
