/*
 * Reduces a locale name to its language and tells whether a string table covers it.
 */
#include "core/base/localizations_delegate.h"

#include <QRegularExpression>

namespace core {

QString languageCode(const QString& locale) {
    static const QRegularExpression separator(QStringLiteral("[-_.@]"));
    const auto at = locale.indexOf(separator);
    // Cuts at the first separator: "en_US.UTF-8" gives "en", while "C" has none and becomes "c".
    return (at < 0 ? locale : locale.left(at)).trimmed().toLower();
}

bool LocalizationsDelegate::isSupported(const QString& locale) {
    const QString code = languageCode(locale);
    return code == u"vi" || code == u"en";
}

}  // namespace core
