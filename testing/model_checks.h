#pragma once

#include <QtTest>

#include "foundation/json/model.h"

// Checks every model test shares: printing models in QCOMPARE and the round trip.

namespace core {
// Lets QCOMPARE print models by their text form.
template <foundation::json::Model T>
char* toString(const T& x) {
    return qstrdup(foundation::json::toText(x).toUtf8().constData());
}
}  // namespace core

// Writes x, reads it back (as a value and as text) and checks that nothing changed:
// the same record, the same hash, every key of the table in its order.
template <class T>
void checkRoundTrip(const T& x) {
    namespace fj = foundation::json;
    const boost::json::value v = fj::encode(x);
    const T back = fj::decode<T>(v);
    QCOMPARE(back, x);
    QCOMPARE(fj::hashOf(back), fj::hashOf(x));
    QCOMPARE(fj::decode<T>(fj::encodeBytes(x)), x);
    if constexpr (fj::Model<T>) {
        QStringList expected;
        std::apply(
            [&](const auto&... f) {
                ((f.key.empty()
                      ? void()
                      : void(expected << QString::fromUtf8(f.key.data(), qsizetype(f.key.size())))),
                 ...);
            },
            fj::fieldTable<T>);
        QStringList written;
        for (const auto& kv : v.as_object())
            written << QString::fromUtf8(kv.key().data(), qsizetype(kv.key().size()));
        QCOMPARE(written, expected);
    }
}
