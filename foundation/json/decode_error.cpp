#include "foundation/json/decode_error.h"

namespace foundation::json {

DecodeError::DecodeError(std::string reason)
    : std::runtime_error("JSON decoding failed"), m_reason(std::move(reason)) {
    rebuild();
}

void DecodeError::prependKey(std::string_view key) {
    if (m_path.empty() || m_path.front() == '[')
        m_path.insert(0, key);
    else
        m_path.insert(0, std::string(key) + '.');
    rebuild();
}

void DecodeError::prependIndex(std::size_t index) {
    std::string part = '[' + std::to_string(index) + ']';
    if (!m_path.empty() && m_path.front() != '[') part += '.';
    m_path.insert(0, part);
    rebuild();
}

void DecodeError::rebuild() { m_message = m_path.empty() ? m_reason : m_path + ": " + m_reason; }

}  // namespace foundation::json
