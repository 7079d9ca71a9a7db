/*
 * Checks form fields by returning a message for a bad value or nullopt for a good one, with the
 * blank test shared by both validators.
 */
#include "core/utils/validators.h"

#include "core/presentation/localization/core_texts.h"
#include "core/utils/string_extension.h"

namespace core {

namespace {

bool isBlank(const std::optional<QString>& value) { return !value || value->trimmed().isEmpty(); }

// The sign-in form's messages, Vietnamese in either language.
QString pleaseEnter() { return CoreTexts::vi().pleaseEnter; }

}  // namespace

std::optional<QString> emptyTextValidator(const std::optional<QString>& value) {
    if (isBlank(value)) return pleaseEnter();
    return std::nullopt;
}

std::optional<QString> urlValidator(const std::optional<QString>& value) {
    if (isBlank(value)) return pleaseEnter();
    // The blank test above has ruled out an absent value, so the dereference is valid here.
    if (!StringExtension::isUrl(*value)) return CoreTexts::vi().invalidUrl;
    return std::nullopt;
}

}  // namespace core
