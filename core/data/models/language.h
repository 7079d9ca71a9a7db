#pragma once

#include "foundation/json/model.h"

namespace core {

enum class LanguageType { vi, en };

constexpr auto jsonEnumNames(LanguageType) {
    return std::array{std::pair{LanguageType::vi, std::string_view("vi")},
                      std::pair{LanguageType::en, std::string_view("en")}};
}

// The chosen interface language; a name other than "vi" or "en" fails the read.
struct Language {
    LanguageType type = LanguageType::vi;

    bool operator==(const Language&) const = default;

    // clang-format off
    PELM_JSON_MODEL(Language, PELM_JSON_FIELD("type", type))
    // clang-format on
};

}  // namespace core
