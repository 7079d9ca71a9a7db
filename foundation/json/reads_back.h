#pragma once

#include <boost/json/value.hpp>

namespace foundation::json {

// True when the text serialize() makes of `v` is read back by parse(): nesting
// within kMaxParseDepth, every string and key valid UTF-8. A walk of the value,
// far cheaper than parsing its text again.
bool readsBack(const boost::json::value& v);

}  // namespace foundation::json
