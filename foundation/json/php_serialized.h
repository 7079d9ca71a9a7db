#pragma once

#include <boost/json/object.hpp>
#include <string_view>

namespace foundation::json {

// Reads the flat key-value body of a PHP-serialised array, as the call and campaign
// live events carry it. The text is scanned for string tokens (s:<n>:"...";, the
// content being the shortest run without a line break up to the first `";`), integer
// tokens (i:<digits>;) and null tokens (N;); everything else is skipped. A string with
// no key pending becomes the pending key; the next string, integer or null is stored
// under it (a string as text, an integer as a number, null as null). An integer with
// no key pending is skipped; a null clears the pending key. A key that comes again
// replaces its value; a key pending at the end is dropped.
//
// Runs in time linear in the text. Throws DecodeError only for an integer token that
// does not fit in 64 signed bits.
boost::json::object parsePhpSerializedString(std::string_view text);

}  // namespace foundation::json
