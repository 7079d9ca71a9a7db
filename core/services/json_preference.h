#pragma once

#include <QString>
#include <optional>
#include <stdexcept>

#include "foundation/json/codec.h"
#include "foundation/store/preferences.h"

namespace core {

// A record kept as JSON text under a preference: the offline copy of what a
// holder fetched last ("perDashboard", "emote").
template <class T>
void storeJsonPreference(const QString& key, const T& value) {
    if (!foundation::Preferences::instance().setString(
            key, QString::fromUtf8(foundation::json::encodeBytes(value))))
        throw std::runtime_error("the preference " + key.toStdString() + " could not be stored");
}

// The record under `key`, nothing when none is kept; a text that does not read throws.
template <class T>
std::optional<T> readJsonPreference(const QString& key) {
    const auto stored = foundation::Preferences::instance().getString(key);
    if (!stored) return std::nullopt;
    return foundation::json::decode<T>(stored->toUtf8());
}

}  // namespace core
