#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <ranges>

namespace core {

struct MyHandler {
    // True when the ticket presets of both lists have the same ids, position by
    // position, up to the length of the shorter list: an empty list compares
    // true with any list, and only ids count (not names nor counts). Any
    // sized ranges of records with an `id` member.
    template <std::ranges::sized_range First, std::ranges::sized_range Second>
    static bool compareTicketPreset(const First& first, const Second& second) {
        const std::size_t n =
            std::min(std::size_t(std::ranges::size(first)), std::size_t(std::ranges::size(second)));
        auto a = std::ranges::begin(first);
        auto b = std::ranges::begin(second);
        for (std::size_t i = 0; i < n; ++i, ++a, ++b) {
            if (!(a->id == b->id)) return false;
        }
        return true;
    }
};

}  // namespace core
