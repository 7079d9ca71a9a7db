/*
 * Declares the table of texts that the interface kit's views show, together with the alias through
 * which they read it. The row list is a macro that takes another macro: applied in the struct it
 * makes a QString field per row, applied in the .cpp it makes the key and member pointer per row,
 * so the fields and `rows()` stay in step. A view calls `ModuleLocalization::of(this)`, which
 * picks the instance for its language. A new row goes into the list and, at the same place in the
 * order, into the initializers of both builders.
 */
#pragma once

#include "user_interface/presentation/localization/strings_table.h"

namespace user_interface {

// Texts of the interface kit's own views and the date helpers, in the order the table declares
// them. Rows that embed values hold a pattern (%1, %2 ...) and have a method that fills it.
#define PELM_USER_INTERFACE_STRINGS(ROW)  \
    ROW(id)                               \
    ROW(accept)                           \
    ROW(callForwarding)                   \
    ROW(cancel)                           \
    ROW(cannotConnectToSwitchboard)       \
    ROW(chose)                            \
    ROW(connecting)                       \
    ROW(doNotDisturb)                     \
    ROW(done)                             \
    ROW(failure)                          \
    ROW(files)                            \
    ROW(hour)                             \
    ROW(hours)                            \
    ROW(imageSaveError)                   \
    ROW(imageSavedSuccessfully)           \
    ROW(images)                           \
    ROW(inputSearchKeywords)              \
    ROW(justNow)                          \
    ROW(minute)                           \
    ROW(minutes)                          \
    ROW(noCameraFound)                    \
    ROW(noSelector)                       \
    ROW(noSelectorFound)                  \
    ROW(notConnected)                     \
    ROW(permissionHasNotBeenGranted)      \
    ROW(reconnecting)                     \
    ROW(recording)                        \
    ROW(registrationFailed)               \
    ROW(reject)                           \
    ROW(second)                           \
    ROW(seconds)                          \
    ROW(setting)                          \
    ROW(success)                          \
    ROW(switchboardActivePattern)         \
    ROW(tapToSpeak)                       \
    ROW(cameraErrorExplanation)           \
    ROW(today)                            \
    ROW(tomorrow)                         \
    ROW(yesterday)                        \
    ROW(fileDialogLookIn)                 \
    ROW(fileDialogFileName)               \
    ROW(fileDialogFileType)               \
    ROW(fileDialogOpen)                   \
    ROW(choose)                           \
    ROW(summaryRecentOrders)              \
    ROW(summaryLatestOrderDetails)        \
    ROW(summaryLatestOrderDetailsHeading) \
    ROW(summaryValue)                     \
    ROW(summaryDiscount)                  \
    ROW(summaryMembership)                \
    ROW(summaryCustomer)                  \
    ROW(summaryNoDataAtAll)               \
    ROW(summaryNoData)                    \
    ROW(summaryProductCodeShort)          \
    ROW(summaryProductCode)               \
    ROW(summaryCardCode)                  \
    ROW(summaryOrderCode)                 \
    ROW(summaryRecentPurchaseDate)        \
    ROW(summaryFirstOrderDate)            \
    ROW(summaryDate)                      \
    ROW(summaryDateLabel)                 \
    ROW(summaryStaffInCharge)             \
    ROW(summaryQuantity)                  \
    ROW(summaryPhoneNumber)               \
    ROW(summaryTotalPrice)                \
    ROW(summaryInformation)               \
    ROW(summaryEmail)                     \
    ROW(summaryTopSkusByQuantity)         \
    ROW(summaryTopSkusBySales)            \
    ROW(summaryStatus)                    \
    ROW(summaryProductNameShort)          \
    ROW(summaryProductName)               \
    ROW(summaryVoucherName)               \
    ROW(summaryTotalAmount)               \
    ROW(summaryTotalAmountLabel)          \
    ROW(summaryAddress)                   \
    ROW(summaryDongSuffix)                \
    ROW(summaryDong)                      \
    ROW(saveImageDialogTitle)             \
    ROW(imageSaveCancelled)               \
    ROW(imageDownloadInterrupted)         \
    ROW(imageDownloadNoServer)            \
    ROW(qrAimHint)                        \
    ROW(qrPickImage)                      \
    ROW(longDateDayWord)

// Must stay an aggregate, with no constructors, private fields or virtual methods, because the
// builders fill it with designated initializers. Plain member functions such as
// `switchboardActive()` do not affect that.
struct UserInterfaceStrings {
    // Puts `tableLanguage` ahead of the row fields and adds the static accessors. `forLanguage()`
    // gives `vi()` for Vietnamese and `en()` for anything else. This form of the macro sets
    // `kLookupName` to "ModuleLocalizationImp", which `lookup()` passes on when it resolves a
    // locale name.
    PELM_STRINGS_TABLE(UserInterfaceStrings, PELM_USER_INTERFACE_STRINGS)

    QString switchboardActive(const QString& protocol) const {
        // With "SIP" the English row gives "Switchboard is active with the SIP protocol", while
        // the Vietnamese row, a bare %1, gives just "SIP". A translation has to keep the %1:
        // without it `arg()` finds no place for the value, logs a warning and the protocol is not
        // shown.
        return switchboardActivePattern.arg(protocol);
    }
};

// How the kit's views read their texts: `ModuleLocalization::of(this).row`.
using ModuleLocalization = user_interface::LocalizationFacade<user_interface::UserInterfaceStrings>;

}  // namespace user_interface
