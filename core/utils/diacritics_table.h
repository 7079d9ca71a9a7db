/*
 * Declares a fixed array of 86 pairs of a base string and a UTF-16 letter string.
 */
#pragma once

#include <array>

namespace core::detail {

struct DiacriticsEntry {
    const char* base;
    const char16_t* letters;
};

const std::array<DiacriticsEntry, 86>& diacriticsTable();

}  // namespace core::detail
