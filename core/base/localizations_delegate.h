#pragma once

#include <QString>

namespace core {

// The language subtag of a locale name, lower-cased: "vi_VN", "vi-VN" and "vi" give "vi".
QString languageCode(const QString& locale);

// The string table a module contributes. The tables themselves are the interface kit's
// (`ModuleLocalization::of(view)` picks the one of the view's language, the kit's
// `LocalizationFacade::lookup` loads one by locale); a delegate names its module's table
// and tells which locales it loads: Vietnamese and English, whatever the country part.
class LocalizationsDelegate {
  public:
    // `table` names the module whose table this is ("core", "auth", ...).
    explicit LocalizationsDelegate(const char* table) : _table(table) {}

    const char* table() const { return _table; }

    // True exactly when the locale's language is "en" or "vi".
    static bool isSupported(const QString& locale);
    // A loaded table never changes.
    bool shouldReload() const { return false; }

  private:
    const char* _table;
};

}  // namespace core
