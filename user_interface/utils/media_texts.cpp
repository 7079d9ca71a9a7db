#include "user_interface/utils/media_texts.h"

#include <QLocale>

namespace user_interface {

bool mediaTextsVietnamese(const QObject*) {
    return QLocale().language() != QLocale::English;
}

}  // namespace user_interface
