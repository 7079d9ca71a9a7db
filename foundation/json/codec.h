#pragma once

// The generic JSON codec of the project's models. A model is a plain struct with
// default member values, a defaulted operator== and one field table
// (PELM_JSON_MODEL / PELM_JSON_FIELD, see field.h). From that table alone:
//
//   decode<T>(value | bytes)  reads by the kind of each member:
//       QString, SlimString   a JSON string                      (else DecodeError)
//       integral              any number, truncated toward zero  (strings fail)
//       double                any number
//       bool                  true or false
//       std::optional<X>      X, or absent for null
//       Boxed<X>              like optional, for self-nesting records
//       std::vector<X>, SharedList<X>
//                             an array, every element by X's rule
//       OrderedMap<X>, std::map<QString, X>
//                             an object, every value by X's rule
//       boost::json::value    anything, kept as received (null when missing)
//       enums                 by name (jsonEnumNames hook) or by integer code
//       nested models         an object, by the model's own table
//     A missing key and a null are the same: the member keeps its default value
//     (unless the field is `required`). One bad value fails the whole record and
//     every container around it; no partial record is produced.
//   encode(x)          every field in declaration order, absent values as null,
//                      whole numbers as integers, reals as reals.
//   toText(x)          "Type(field: value, ...)", secret fields left out.
//   hashOf(x)          mixes the type and every field; equal records hash alike.

#include <QByteArray>
#include <QHash>
#include <QString>
#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <boost/json/string.hpp>
#include <boost/json/value.hpp>
#include <concepts>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "foundation/bloc/shared_list.h"
#include "foundation/json/boxed.h"
#include "foundation/json/decode_error.h"
#include "foundation/json/field.h"
#include "foundation/json/ordered_map.h"
#include "foundation/text/slim_string.h"

namespace foundation::json {

template <class T>
concept Model = requires {
    T::jsonFields();
    { T::jsonTypeName } -> std::convertible_to<std::string_view>;
};

// An enum with JSON names provides, next to it (found by argument-dependent lookup):
//   constexpr auto jsonEnumNames(LanguageType) {
//       return std::array{std::pair{LanguageType::vi, std::string_view("vi")}, ...};
//   }
// Any other enum travels as its integer code.
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
    jsonEnumNames(e);
};

template <class T>
inline constexpr auto fieldTable = T::jsonFields();

// Guards against runaway nesting of records decoded recursively (hand-written readers
// that recurse hold one too); past the limit it raises DecodeError.
class NestingGuard {
  public:
    NestingGuard();
    ~NestingGuard();
    NestingGuard(const NestingGuard&) = delete;
    NestingGuard& operator=(const NestingGuard&) = delete;
};

namespace detail {

template <class T>
struct IsOptional : std::false_type {};
template <class X>
struct IsOptional<std::optional<X>> : std::true_type {};
template <class T>
struct IsBoxed : std::false_type {};
template <class X>
struct IsBoxed<Boxed<X>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class X, class A>
struct IsVector<std::vector<X, A>> : std::true_type {};
template <class T>
struct IsOrderedMap : std::false_type {};
template <class X>
struct IsOrderedMap<OrderedMap<X>> : std::true_type {};
template <class T>
struct IsStdMap : std::false_type {};
template <class X, class C, class A>
struct IsStdMap<std::map<QString, X, C, A>> : std::true_type {};
template <class T>
struct IsSharedList : std::false_type {};
template <class X>
struct IsSharedList<SharedList<X>> : std::true_type {};
template <class>
inline constexpr bool alwaysFalse = false;

[[noreturn]] void throwWrongKind(std::string_view expected, const boost::json::value& got);
[[noreturn]] void throwMissing();
[[noreturn]] void throwOutOfRange(std::string_view what);

std::int64_t readWholeNumber(const boost::json::value& v);
double readReal(const boost::json::value& v);
QString readText(const boost::json::value& v);
SlimString readSlimText(const boost::json::value& v);
QByteArray readBytes(const boost::json::value& v);
QString keyText(std::string_view key);

boost::json::value writeText(const QString& s);
boost::json::value writeText(QStringView s);
boost::json::value writeBytes(const QByteArray& b);
void appendAnyText(QString& out, const boost::json::value& v);
void appendReal(QString& out, double d);

inline void mix(std::size_t& seed, std::size_t h) {
    seed ^= h + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2);
}

template <class M>
void readInto(const boost::json::value& v, M& out);

template <Model T>
void readRecord(const boost::json::value& v, T& out);

// The value under a key of a record's object. Servers write a record's keys in a
// steady order, mostly the table's own, so the entry after the last one found is
// tried first and the hashed lookup is the fallback; `next` follows the last entry
// found. Keys of a parsed object are unique, so both ways find the same entry.
inline const boost::json::value* findMember(const boost::json::object& obj, std::string_view key,
                                            std::size_t& next) {
    if (next < obj.size()) {
        const boost::json::key_value_pair& kv = obj.begin()[next];
        if (kv.key() == key) {
            ++next;
            return &kv.value();
        }
    }
    const auto it = obj.find(key);
    if (it == obj.end()) return nullptr;
    next = std::size_t(it - obj.begin()) + 1;
    return &it->value();
}

template <class F, class T>
inline void readField(const boost::json::object& obj, T& out, const F& f, std::size_t& next) {
    if (f.key.empty()) return;
    const boost::json::value* v = findMember(obj, f.key, next);
    if (!v || v->is_null()) {
        if (f.isRequired()) {
            try {
                throwMissing();
            } catch (DecodeError& e) {
                e.prependKey(f.key);
                throw;
            }
        }
        return;
    }
    try {
        using Conv = typename F::Converter;
        if constexpr (!std::is_void_v<Conv>)
            out.*(f.member) = Conv::fromJson(*v);
        else
            readInto(*v, out.*(f.member));
    } catch (DecodeError& e) {
        e.prependKey(f.key);
        throw;
    }
}

template <Model T>
void readRecordObject(const boost::json::object& obj, T& out) {
    NestingGuard guard;
    std::size_t next = 0;
    std::apply([&](const auto&... f) { (readField(obj, out, f, next), ...); }, fieldTable<T>);
}

template <Model T>
void readRecord(const boost::json::value& v, T& out) {
    const boost::json::object* obj = v.if_object();
    if (!obj) throwWrongKind("an object", v);
    readRecordObject(*obj, out);
}

template <class M>
void readInto(const boost::json::value& v, M& out) {
    if constexpr (std::is_same_v<M, boost::json::value>) {
        out = v;
    } else if constexpr (std::is_same_v<M, QString>) {
        out = readText(v);
    } else if constexpr (std::is_same_v<M, SlimString>) {
        out = readSlimText(v);
    } else if constexpr (std::is_same_v<M, bool>) {
        if (!v.is_bool()) throwWrongKind("true or false", v);
        out = v.get_bool();
    } else if constexpr (std::is_integral_v<M>) {
        const std::int64_t n = readWholeNumber(v);
        if constexpr (sizeof(M) < sizeof(std::int64_t) || std::is_unsigned_v<M>) {
            if constexpr (std::is_signed_v<M>) {
                if (n < std::int64_t(std::numeric_limits<M>::min()) ||
                    n > std::int64_t(std::numeric_limits<M>::max()))
                    throwOutOfRange("number");
            } else if (n < 0 || std::uint64_t(n) > std::uint64_t(std::numeric_limits<M>::max())) {
                throwOutOfRange("number");
            }
        }
        out = static_cast<M>(n);
    } else if constexpr (std::is_floating_point_v<M>) {
        out = static_cast<M>(readReal(v));
    } else if constexpr (NamedEnum<M>) {
        const auto* s = v.if_string();
        if (!s) throwWrongKind("a name", v);
        const std::string_view name(s->data(), s->size());
        for (const auto& [value, text] : jsonEnumNames(M{})) {
            if (text == name) {
                out = value;
                return;
            }
        }
        throw DecodeError("unknown name \"" + std::string(name.substr(0, 64)) + '"');
    } else if constexpr (std::is_enum_v<M>) {
        using U = std::underlying_type_t<M>;
        U code{};
        readInto(v, code);
        out = static_cast<M>(code);
    } else if constexpr (IsOptional<M>::value || IsBoxed<M>::value) {
        if (v.is_null()) {
            out.reset();
        } else {
            std::remove_cvref_t<decltype(*out)> x{};
            readInto(v, x);
            out = std::move(x);
        }
    } else if constexpr (IsVector<M>::value) {
        const boost::json::array* a = v.if_array();
        if (!a) throwWrongKind("a list", v);
        M result;
        result.resize(a->size());
        for (std::size_t i = 0; i < a->size(); ++i) {
            try {
                readInto((*a)[i], result[i]);
            } catch (DecodeError& e) {
                e.prependIndex(i);
                throw;
            }
        }
        out = std::move(result);
    } else if constexpr (IsSharedList<M>::value) {
        std::vector<typename M::value_type> items;
        readInto(v, items);
        out = std::move(items);
    } else if constexpr (IsOrderedMap<M>::value || IsStdMap<M>::value) {
        const boost::json::object* o = v.if_object();
        if (!o) throwWrongKind("an object", v);
        M result;
        if constexpr (IsOrderedMap<M>::value) result.reserve(o->size());
        for (const auto& kv : *o) {
            typename M::value_type::second_type x{};
            try {
                readInto(kv.value(), x);
            } catch (DecodeError& e) {
                e.prependKey(kv.key());
                throw;
            }
            if constexpr (IsOrderedMap<M>::value)
                result.insert(keyText(kv.key()), std::move(x));
            else
                result.insert_or_assign(keyText(kv.key()), std::move(x));
        }
        out = std::move(result);
    } else if constexpr (std::is_same_v<M, QByteArray>) {
        out = readBytes(v);
    } else if constexpr (Model<M>) {
        readRecord(v, out);
    } else {
        static_assert(alwaysFalse<M>, "no JSON rule for this member type");
    }
}

template <class M>
boost::json::value writeValue(const M& m);

template <Model T>
boost::json::object writeRecord(const T& r) {
    boost::json::object o;
    o.reserve(std::tuple_size_v<std::remove_cvref_t<decltype(fieldTable<T>)>>);
    std::apply(
        [&](const auto&... f) {
            (
                [&] {
                    if (f.key.empty()) return;
                    using Conv = typename std::remove_cvref_t<decltype(f)>::Converter;
                    if constexpr (!std::is_void_v<Conv>)
                        o.emplace(f.key, Conv::toJson(r.*(f.member)));
                    else
                        o.emplace(f.key, writeValue(r.*(f.member)));
                }(),
                ...);
        },
        fieldTable<T>);
    return o;
}

template <class M>
boost::json::value writeValue(const M& m) {
    if constexpr (std::is_same_v<M, boost::json::value>) {
        return m;
    } else if constexpr (std::is_same_v<M, QString>) {
        return writeText(m);
    } else if constexpr (std::is_same_v<M, SlimString>) {
        return writeText(m.view());
    } else if constexpr (std::is_same_v<M, bool>) {
        return boost::json::value(m);
    } else if constexpr (std::is_integral_v<M>) {
        return boost::json::value(static_cast<std::int64_t>(m));
    } else if constexpr (std::is_floating_point_v<M>) {
        return boost::json::value(static_cast<double>(m));
    } else if constexpr (NamedEnum<M>) {
        for (const auto& [value, text] : jsonEnumNames(M{}))
            if (value == m)
                return boost::json::value(boost::json::string_view(text.data(), text.size()));
        return boost::json::value(nullptr);
    } else if constexpr (std::is_enum_v<M>) {
        return writeValue(static_cast<std::underlying_type_t<M>>(m));
    } else if constexpr (IsOptional<M>::value || IsBoxed<M>::value) {
        if (!m) return boost::json::value(nullptr);
        return writeValue(*m);
    } else if constexpr (IsVector<M>::value) {
        boost::json::array a;
        a.reserve(m.size());
        for (const auto& x : m) a.push_back(writeValue(x));
        return a;
    } else if constexpr (IsSharedList<M>::value) {
        return writeValue(m.items());
    } else if constexpr (IsOrderedMap<M>::value || IsStdMap<M>::value) {
        boost::json::object o;
        o.reserve(m.size());
        for (const auto& [k, x] : m) {
            const QByteArray key = k.toUtf8();
            o.insert_or_assign(boost::json::string_view(key.constData(), std::size_t(key.size())),
                               writeValue(x));
        }
        return o;
    } else if constexpr (std::is_same_v<M, QByteArray>) {
        return writeBytes(m);
    } else if constexpr (Model<M>) {
        return writeRecord(m);
    } else {
        static_assert(alwaysFalse<M>, "no JSON rule for this member type");
    }
}

template <class M>
void appendText(QString& out, const M& m);

template <Model T>
void appendRecordText(QString& out, const T& r) {
    out += QLatin1String(T::jsonTypeName.data(), qsizetype(T::jsonTypeName.size()));
    out += QLatin1Char('(');
    bool first = true;
    std::apply(
        [&](const auto&... f) {
            (
                [&] {
                    if (f.isSecret()) return;
                    if (!first) out += QLatin1String(", ");
                    first = false;
                    out += QLatin1String(f.name.data(), qsizetype(f.name.size()));
                    out += QLatin1String(": ");
                    appendText(out, r.*(f.member));
                }(),
                ...);
        },
        fieldTable<T>);
    out += QLatin1Char(')');
}

template <class M>
void appendText(QString& out, const M& m) {
    if constexpr (std::is_same_v<M, boost::json::value>) {
        appendAnyText(out, m);
    } else if constexpr (std::is_same_v<M, QString>) {
        out += m;
    } else if constexpr (std::is_same_v<M, SlimString>) {
        out += m.view();
    } else if constexpr (std::is_same_v<M, bool>) {
        out += m ? QLatin1String("true") : QLatin1String("false");
    } else if constexpr (std::is_integral_v<M>) {
        out += QString::number(static_cast<qint64>(m));
    } else if constexpr (std::is_floating_point_v<M>) {
        appendReal(out, double(m));
    } else if constexpr (NamedEnum<M>) {
        for (const auto& [value, text] : jsonEnumNames(M{}))
            if (value == m) out += QLatin1String(text.data(), qsizetype(text.size()));
    } else if constexpr (std::is_enum_v<M>) {
        out += QString::number(static_cast<qint64>(m));
    } else if constexpr (IsOptional<M>::value || IsBoxed<M>::value) {
        if (!m)
            out += QLatin1String("null");
        else
            appendText(out, *m);
    } else if constexpr (IsVector<M>::value) {
        out += QLatin1Char('[');
        bool first = true;
        for (const auto& x : m) {
            if (!first) out += QLatin1String(", ");
            first = false;
            appendText(out, x);
        }
        out += QLatin1Char(']');
    } else if constexpr (IsSharedList<M>::value) {
        appendText(out, m.items());
    } else if constexpr (IsOrderedMap<M>::value || IsStdMap<M>::value) {
        out += QLatin1Char('{');
        bool first = true;
        for (const auto& [k, x] : m) {
            if (!first) out += QLatin1String(", ");
            first = false;
            out += k;
            out += QLatin1String(": ");
            appendText(out, x);
        }
        out += QLatin1Char('}');
    } else if constexpr (std::is_same_v<M, QByteArray>) {
        out += QLatin1Char('[') + QString::number(m.size()) + QLatin1String(" bytes]");
    } else if constexpr (Model<M>) {
        appendRecordText(out, m);
    } else {
        static_assert(alwaysFalse<M>, "no text rule for this member type");
    }
}

template <class M>
std::size_t hashValue(const M& m) {
    if constexpr (std::is_same_v<M, boost::json::value>) {
        return std::hash<boost::json::value>{}(m);
    } else if constexpr (std::is_same_v<M, QString> || std::is_same_v<M, QByteArray>) {
        return qHash(m);
    } else if constexpr (std::is_same_v<M, SlimString>) {
        return qHash(m.view());  // as the same text in a QString
    } else if constexpr (std::is_same_v<M, bool> || std::is_integral_v<M> || std::is_enum_v<M>) {
        return std::hash<M>{}(m);
    } else if constexpr (std::is_floating_point_v<M>) {
        return m == 0 ? 0 : std::hash<M>{}(m);  // 0.0 and -0.0 compare equal
    } else if constexpr (IsOptional<M>::value || IsBoxed<M>::value) {
        return m ? hashValue(*m) + 0x51ed27 : 0x2545f491u;
    } else if constexpr (IsVector<M>::value) {
        std::size_t seed = m.size();
        for (const auto& x : m) mix(seed, hashValue(x));
        return seed;
    } else if constexpr (IsSharedList<M>::value) {
        return hashValue(m.items());  // as the same rows in a vector
    } else if constexpr (IsOrderedMap<M>::value || IsStdMap<M>::value) {
        std::size_t sum = m.size();  // order-blind, as equality is
        for (const auto& [k, x] : m) {
            std::size_t h = qHash(k);
            mix(h, hashValue(x));
            sum += h;
        }
        return sum;
    } else if constexpr (Model<M>) {
        std::size_t seed = std::hash<std::string_view>{}(M::jsonTypeName);
        std::apply([&](const auto&... f) { (mix(seed, hashValue(m.*(f.member))), ...); },
                   fieldTable<M>);
        return seed;
    } else {
        static_assert(alwaysFalse<M>, "no hash rule for this member type");
    }
}

}  // namespace detail

// Deep enough for every document the backend sends, shallow enough that neither the
// parser nor the recursive readers can exhaust the stack. Answers and stored
// entries are read with the same bound.
inline constexpr std::size_t kMaxParseDepth = 64;

// Parses JSON text (UTF-8 checked, nesting bounded); malformed or truncated text,
// invalid UTF-8 and runaway nesting all raise DecodeError.
boost::json::value parse(std::string_view bytes);
inline boost::json::value parse(const char* bytes) { return parse(std::string_view(bytes)); }
inline boost::json::value parse(const std::string& bytes) { return parse(std::string_view(bytes)); }
inline boost::json::value parse(const QByteArray& bytes) {
    return parse(std::string_view(bytes.constData(), std::size_t(bytes.size())));
}

template <class T>
T decode(const boost::json::value& v) {
    T out{};
    detail::readInto(v, out);
    return out;
}
namespace detail {
// Parses into an arena released in one go: for a document that is decoded and dropped.
boost::json::value parseTransient(std::string_view bytes);
}  // namespace detail

template <class T>
T decode(std::string_view bytes) {
    return decode<T>(detail::parseTransient(bytes));
}
template <class T>
T decode(const char* bytes) {
    return decode<T>(std::string_view(bytes));
}
template <class T>
T decode(const std::string& bytes) {
    return decode<T>(std::string_view(bytes));
}
template <class T>
T decode(const QByteArray& bytes) {
    return decode<T>(std::string_view(bytes.constData(), std::size_t(bytes.size())));
}

// Reads a model from a JSON object already at hand.
template <Model T>
T decodeObject(const boost::json::object& obj) {
    T out{};
    detail::readRecordObject(obj, out);
    return out;
}

template <class T>
boost::json::value encode(const T& x) {
    return detail::writeValue(x);
}

// Compact JSON text of a value or model. Always JSON: a non-finite number is
// written as the largest double of its sign (NaN as null).
std::string serialize(const boost::json::value& v);
// The kernel's own calls are qualified: a file that also sees boost::json::serialize
// (found by argument lookup on a boost::json::value) must not make them ambiguous.
template <class T>
QByteArray encodeBytes(const T& x) {
    const std::string s = ::foundation::json::serialize(::foundation::json::encode(x));
    return QByteArray(s.data(), qsizetype(s.size()));
}

template <class T>
QString toText(const T& x) {
    QString out;
    detail::appendText(out, x);
    return out;
}

template <class T>
std::size_t hashOf(const T& x) {
    return detail::hashValue(x);
}

}  // namespace foundation::json

// Every model can key an unordered container.
template <foundation::json::Model T>
struct std::hash<T> {
    std::size_t operator()(const T& x) const { return foundation::json::hashOf(x); }
};
