#include "user_interface/utils/media_texts.h"

#include "user_interface/presentation/localization/language.h"

namespace user_interface {

bool mediaTextsVietnamese(const QObject* context) { return languageOf(context) == Language::vi; }

}  // namespace user_interface
