#pragma once

#include <boost/json/value.hpp>
#include <cstddef>

namespace foundation::json {

// True when the text serialize() makes of `v` is read back by parse(): nesting
// within kMaxParseDepth, every string and key valid UTF-8. A walk of the value,
// far cheaper than parsing its text again. `outerDepth`: the containers around `v`
// in the document it is written into (a row of a stored list stands at 2).
bool readsBack(const boost::json::value& v, std::size_t outerDepth = 0);

}  // namespace foundation::json
