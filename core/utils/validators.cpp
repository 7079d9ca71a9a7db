#include "core/utils/validators.h"

#include "core/utils/string_extension.h"

namespace core {

namespace {

bool isBlank(const std::optional<QString>& value) { return !value || value->trimmed().isEmpty(); }

QString pleaseEnter() { return QStringLiteral("Vui lòng nhập"); }

}  // namespace

std::optional<QString> emptyTextValidator(const std::optional<QString>& value) {
    if (isBlank(value)) return pleaseEnter();
    return std::nullopt;
}

std::optional<QString> urlValidator(const std::optional<QString>& value) {
    if (isBlank(value)) return pleaseEnter();
    if (!StringExtension::isUrl(*value)) return QStringLiteral("Url không hợp lệ");
    return std::nullopt;
}

}  // namespace core
