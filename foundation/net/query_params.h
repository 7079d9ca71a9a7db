#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace foundation::net {

// An ordered list of query pairs. A pair without a value is written as a bare
// key ("?flag"); a list is written as the same key repeated once per element.
class QueryParams {
  public:
    struct Pair {
        QString key;
        std::optional<QString> value;
        // Form-encoded: a space travels as "+" (a "+" itself as %2B).
        bool spaceAsPlus = false;
        bool operator==(const Pair&) const = default;
    };

    QueryParams() = default;

    QueryParams& add(const QString& key, const QString& value);
    QueryParams& add(const QString& key, qint64 value);
    // A text form-encoded, as a search box's words travel: "two words" as "two+words".
    QueryParams& addFormText(const QString& key, const QString& value);
    QueryParams& addBare(const QString& key);
    QueryParams& addList(const QString& key, const QStringList& values);
    // The pairs, in their order, after these.
    QueryParams& addAll(const QList<Pair>& pairs);

    bool isEmpty() const { return _pairs.isEmpty(); }
    const QList<Pair>& pairs() const { return _pairs; }
    // First value under `key`, if any.
    std::optional<QString> value(const QString& key) const;

    // "a=1&b=x%2By&flag&tag=1&tag=2": every byte outside A-Z a-z 0-9 - . _ ~ is
    // percent-encoded in keys and values (so "+", "&", "=", spaces and every
    // non-ASCII character travel encoded); a form-encoded value writes a space as "+".
    QByteArray encoded() const;

    bool operator==(const QueryParams&) const = default;

  private:
    QList<Pair> _pairs;
};

// Percent-encodes the UTF-8 bytes of `text`, leaving only the unreserved
// characters of RFC 3986 as they are; `spaceAsPlus` writes a space as "+".
QByteArray percentEncodeComponent(const QString& text, bool spaceAsPlus = false);

}  // namespace foundation::net
