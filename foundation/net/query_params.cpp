/*
 * Collects query pairs in insertion order, duplicates included, and turns them into the bytes of a
 * query string. The adders return the object itself so that calls chain. encoded() walks the list
 * and passes key and value separately through percentEncodeComponent, so the joining & and = stay
 * literal.
 */
#include "foundation/net/query_params.h"

namespace foundation::net {

QueryParams& QueryParams::add(const QString& key, const QString& value) {
    _pairs.append({key, value});
    return *this;
}

QueryParams& QueryParams::add(const QString& key, qint64 value) {
    return add(key, QString::number(value));
}

QueryParams& QueryParams::addFormText(const QString& key, const QString& value) {
    _pairs.append({key, value, true});
    return *this;
}

QueryParams& QueryParams::addBare(const QString& key) {
    _pairs.append({key, std::nullopt});
    return *this;
}

QueryParams& QueryParams::addAll(const QList<Pair>& pairs) {
    _pairs.append(pairs);
    return *this;
}

QueryParams& QueryParams::addList(const QString& key, const QStringList& values) {
    for (const QString& v : values) _pairs.append({key, v});
    return *this;
}

// The first pair with the key decides, even a bare one: after addBare("a") and add("a", "1") the
// result is nullopt, the same as for an absent key.
std::optional<QString> QueryParams::value(const QString& key) const {
    for (const Pair& p : _pairs)
        if (p.key == key) return p.value;
    return std::nullopt;
}

QByteArray percentEncodeComponent(const QString& text, bool spaceAsPlus) {
    static const char hex[] = "0123456789ABCDEF";
    const QByteArray utf8 = text.toUtf8();
    QByteArray out;
    out.reserve(utf8.size() * 3);
    for (char ch : utf8) {
        // Plain char may be signed; without the cast a byte such as 0xC3 could be negative and
        // index outside hex.
        const auto c = static_cast<unsigned char>(ch);
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                                (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' ||
                                c == '~';
        if (unreserved) {
            out.append(static_cast<char>(c));
        } else if (spaceAsPlus && c == ' ') {
            out.append('+');
        } else {
            out.append('%');
            // High half first: 0xC3 gives 12 and 3, written %C3, so é (C3 A9 in UTF-8) becomes
            // %C3%A9.
            out.append(hex[c >> 4]);
            out.append(hex[c & 0x0F]);
        }
    }
    return out;
}

QByteArray QueryParams::encoded() const {
    QByteArray out;
    bool first = true;
    for (const Pair& p : _pairs) {
        if (!first) out.append('&');
        first = false;
        // Keys take the default, so a space in a key is %20 even in a form-encoded pair.
        out.append(percentEncodeComponent(p.key));
        if (p.value) {
            out.append('=');
            out.append(percentEncodeComponent(*p.value, p.spaceAsPlus));
        }
    }
    return out;
}

}  // namespace foundation::net
