#pragma once

#include <QObject>
#include <QString>

class QLocale;

namespace user_interface {

// The two interface languages. Vietnamese is the default.
enum class Language { vi, en };

// "vi" or "en".
QString localeName(Language language);

// The language of a locale name ("vi", "vi_VN", "en-GB", ...): only the language subtag
// counts. Throws std::invalid_argument for anything but Vietnamese or English; the message
// names the table that failed to load and the locale in double quotes.
Language languageForLocale(const QString& locale, const char* table = "ModuleLocalizationImp");
bool isSupportedLocale(const QString& locale);

// The process-wide interface language. The language state holder drives it; screens
// read their tables through the localization facades and re-render on `languageChanged`.
class CurrentLanguage : public QObject {
    Q_OBJECT

  public:
    static CurrentLanguage& instance();

    static Language get() { return instance()._language; }
    static void set(Language language) { instance().setLanguage(language); }

    Language language() const { return _language; }
    // Emits `languageChanged` only when the language really changes.
    void setLanguage(Language language);

    // Calls `onChange` with the new language on every change while `context` lives.
    template <class Fn>
    static QMetaObject::Connection listen(QObject* context, Fn onChange) {
        return QObject::connect(&instance(), &CurrentLanguage::languageChanged, context,
                                std::move(onChange));
    }

  Q_SIGNALS:
    void languageChanged(user_interface::Language language);

  private:
    CurrentLanguage() = default;

    Language _language = Language::vi;
};

// A widget subtree may be pinned to one language (a preview of the other language, a
// gallery rendering both): the nearest ancestor with a pinned language wins, otherwise
// the process-wide language applies.
void pinLanguage(QObject* root, Language language);
void unpinLanguage(QObject* root);
Language languageOf(const QObject* context);

}  // namespace user_interface
