/*
 * Holds the process-wide interface language and resolves which language applies to a given object.
 * A pin is a dynamic property on a QObject; languageOf looks for one from the object upwards and
 * falls back to CurrentLanguage.
 */
#include "user_interface/presentation/localization/language.h"

#include <QVariant>
#include <stdexcept>

#include "core/base/localizations_delegate.h"

namespace user_interface {

namespace {

constexpr const char* kPinnedLanguage = "pelm_language";

}  // namespace

QString localeName(Language language) {
    return language == Language::vi ? QStringLiteral("vi") : QStringLiteral("en");
}

bool isSupportedLocale(const QString& locale) {
    return core::LocalizationsDelegate::isSupported(locale);
}

Language languageForLocale(const QString& locale, const char* table) {
    const auto code = core::languageCode(locale);
    if (code == u"vi") return Language::vi;
    if (code == u"en") return Language::en;
    // The two-argument arg fills both markers in one pass, so a percent sign in the locale is not
    // taken for a marker. For "fr" the message starts: ModuleLocalizationImp.delegate failed to
    // load unsupported locale "fr".
    throw std::invalid_argument(
        QStringLiteral("%1.delegate failed to load unsupported locale \"%2\". "
                       "This is likely an issue with the localizations generation tool.")
            .arg(QLatin1String(table), locale)
            .toStdString());
}

CurrentLanguage& CurrentLanguage::instance() {
    // Never deleted, so no destructor runs at exit and objects torn down late can still reach it.
    static CurrentLanguage* const language = new CurrentLanguage;  // lives as long as the process
    return *language;
}

void CurrentLanguage::setLanguage(Language language) {
    if (language == _language) return;
    // Stored before the signal goes out, because listeners such as followLanguage read the
    // language back through languageOf instead of using the argument.
    _language = language;
    Q_EMIT languageChanged(language);
}

// Setting a pin does not emit languageChanged, so a page under followLanguage takes it into
// account at the next language change.
void pinLanguage(QObject* root, Language language) {
    if (root) root->setProperty(kPinnedLanguage, static_cast<int>(language));
}

void unpinLanguage(QObject* root) {
    // An invalid QVariant removes the dynamic property, which makes languageOf carry on to the
    // parent again.
    if (root) root->setProperty(kPinnedLanguage, QVariant());
}

Language languageOf(const QObject* context) {
    for (auto* object = context; object; object = object->parent()) {
        const auto pinned = object->property(kPinnedLanguage);
        // Validity is tested before the value, since Language::vi is 0 and toInt on a missing
        // property would give 0 as well. The search starts at the object itself, so its own pin
        // beats an ancestor's.
        if (pinned.isValid()) return static_cast<Language>(pinned.toInt());
    }
    return CurrentLanguage::get();
}

}  // namespace user_interface

#include "moc_language.cpp"
