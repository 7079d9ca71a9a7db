#pragma once

#include <QString>
#include <optional>

namespace core {

// Form validators of the sign-in form: nullopt when the value is valid, else
// the message to show under the field (Vietnamese in both languages). An
// absent value counts as empty.

// "Vui lòng nhập" when the value, trimmed, is empty.
std::optional<QString> emptyTextValidator(const std::optional<QString>& value);

// "Vui lòng nhập" when the value, trimmed, is empty; "Url không hợp lệ" when
// StringExtension::isUrl of the value as given is false.
std::optional<QString> urlValidator(const std::optional<QString>& value);

}  // namespace core
