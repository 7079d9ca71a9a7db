/*
 * Declares the menu texts from a single row list, which is expanded by the table macros here and
 * in the source file. The order of the list is binding, because the builders in the source file
 * initialise the fields by name in that order. Views reach a row through the ModuleLocalization
 * alias of the menu namespace, and use the two methods of the struct where a text embeds values.
 */
#pragma once

#include "user_interface/presentation/localization/strings_table.h"

namespace user_interface {

// Texts of the menu and profile screens, in the order the table declares them.
// Rows that embed values hold a pattern (%1, %2 ...) and have a method that fills it.
#define PELM_MENU_STRINGS(ROW)       \
    ROW(id)                          \
    ROW(callSettings)                \
    ROW(cancel)                      \
    ROW(changeUserInformation)       \
    ROW(chooseImage)                 \
    ROW(close)                       \
    ROW(confirmPassword)             \
    ROW(convertBase64ToImage)        \
    ROW(downloading)                 \
    ROW(error)                       \
    ROW(fontSize)                    \
    ROW(fullName)                    \
    ROW(goToTheApplication)          \
    ROW(language)                    \
    ROW(logout)                      \
    ROW(newPassword)                 \
    ROW(oldPassword)                 \
    ROW(passwordUpdatedSuccessfully) \
    ROW(passwordsDoNotMatch)         \
    ROW(pleaseConfirmThePassword)    \
    ROW(pleaseEnterANewPassword)     \
    ROW(pleaseEnterTheOldPassword)   \
    ROW(pleaseInput)                 \
    ROW(uploadCsvHint)               \
    ROW(scanning)                    \
    ROW(server)                      \
    ROW(successfulLanguageChange)    \
    ROW(imagesLoadedPattern)         \
    ROW(unachievable)                \
    ROW(update)                      \
    ROW(updateInformation)           \
    ROW(youWontBeAbleToMake)         \
    ROW(username)                    \
    ROW(request)                     \
    ROW(branch)                      \
    ROW(status)                      \
    ROW(call)                        \
    ROW(add)                         \
    ROW(name)                        \
    ROW(vietnameseLanguage)          \
    ROW(englishLanguage)             \
    ROW(increaseFontSize)            \
    ROW(largestFontSize)             \
    ROW(sendDebugLog)                \
    ROW(logSent)                     \
    ROW(logSentMessage)              \
    ROW(logNotSent)                  \
    ROW(signedOutServerNotConfirmed) \
    ROW(fileTooLarge)                \
    ROW(fileUnreadable)              \
    ROW(notAnImage)                  \
    ROW(email)                       \
    ROW(savedToPattern)

// Has to remain an aggregate, because the builders fill it with designated initialisers: a
// constructor or a private data member added here would stop them compiling.
struct MenuStrings {
    PELM_STRINGS_TABLE(MenuStrings, PELM_MENU_STRINGS)

    QString imagesLoaded(const QString& loaded, const QString& failed) const {
        // Both values go in with one call, so a marker inside the first value is not replaced by
        // the second, as could happen with chained arg calls. The counts arrive as strings, which
        // leaves number formatting to the caller.
        return imagesLoadedPattern.arg(loaded, failed);
    }
    // Inserts the folder as given, without changing separators: "reports" gives "Saved in reports"
    // in English.
    QString savedTo(const QString& folder) const { return savedToPattern.arg(folder); }
};

}  // namespace user_interface

namespace menu {

// How the menu module's views read their texts: `ModuleLocalization::of(this).row`.
using ModuleLocalization = user_interface::LocalizationFacade<user_interface::MenuStrings>;

}  // namespace menu
