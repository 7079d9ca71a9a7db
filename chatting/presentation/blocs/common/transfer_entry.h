#pragma once

#include <QString>
#include <boost/json/object.hpp>
#include <boost/json/value.hpp>
#include <optional>
#include <string_view>
#include <variant>

#include "foundation/json/codec.h"

namespace chatting::stored {

// The entry both transfer lists keep: the initial state as an empty object, a
// loaded list as its own fields followed by its search text ("keyword", null
// when unfiltered), any other state not at all. An entry without the list
// reads back as the initial state; a keyword that is not a text is no search.

template <class Initial, class Loaded, class State, class Write>
std::optional<boost::json::value> writeTransferEntry(const State& state, Write write) {
    if (std::holds_alternative<Initial>(state)) return boost::json::object{};
    const auto* loaded = std::get_if<Loaded>(&state);
    if (!loaded) return std::nullopt;
    boost::json::object o;
    write(*loaded, o);
    if (loaded->keyword)
        o["keyword"] = loaded->keyword->toStdString();
    else
        o["keyword"] = nullptr;
    return o;
}

// `read(entry, list, loaded)` fills the loaded state from the entry and its list.
template <class Initial, class Loaded, class State, class Read>
std::optional<State> readTransferEntry(const boost::json::value& json, std::string_view listKey,
                                       Read read) {
    const auto* entry = json.if_object();
    const auto* list = entry ? entry->if_contains(listKey) : nullptr;
    if (!list) return Initial{};
    Loaded loaded;
    read(*entry, *list, loaded);
    if (const auto* keyword = entry->if_contains("keyword"); keyword && keyword->is_string())
        loaded.keyword = foundation::json::decode<QString>(*keyword);
    return loaded;
}

}  // namespace chatting::stored
