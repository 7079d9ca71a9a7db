#include "foundation/json/decode_error.h"

namespace foundation::json {

DecodeError::DecodeError(std::string reason)
    : std::runtime_error("JSON decoding failed"), _reason(std::move(reason)) {
    rebuild();
}

void DecodeError::prependKey(std::string_view key) {
    if (_path.empty() || _path.front() == '[')
        _path.insert(0, key);
    else
        _path.insert(0, std::string(key) + '.');
    rebuild();
}

void DecodeError::prependIndex(std::size_t index) {
    std::string part = '[' + std::to_string(index) + ']';
    if (!_path.empty() && _path.front() != '[') part += '.';
    _path.insert(0, part);
    rebuild();
}

void DecodeError::rebuild() { _message = _path.empty() ? _reason : _path + ": " + _reason; }

}  // namespace foundation::json
