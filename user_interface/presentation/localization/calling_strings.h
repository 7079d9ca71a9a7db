/*
 * Declares the calling texts once as a row list and turns that list into a struct.
 * PELM_CALLING_STRINGS takes the name of another macro as ROW and applies it to each row, so one
 * list can serve every use that needs the row names. The order of rows matters to code that fills
 * the struct with designated initializers, since C++ accepts those only in declaration order.
 * Views reach the rows through calling::ModuleLocalization, and callFromThisAccount turns its
 * pattern row into a finished text.
 */
#pragma once

#include "user_interface/presentation/localization/strings_table.h"

namespace user_interface {

// Texts of the call screens, call log, phonebook and customer summary, in the order the table
// declares them. Rows that embed values hold a pattern (%1, %2 ...) and have a method that fills
// it.
#define PELM_CALLING_STRINGS(ROW)           \
    ROW(id)                                 \
    ROW(threeRecentOrders)                  \
    ROW(address)                            \
    ROW(all)                                \
    ROW(call)                               \
    ROW(callForwarding)                     \
    ROW(callForwardingContacts)             \
    ROW(callTransfer)                       \
    ROW(calling)                            \
    ROW(cancel)                             \
    ROW(canceledCall)                       \
    ROW(canceledInternalCall)               \
    ROW(cardCode13)                         \
    ROW(chat)                               \
    ROW(connecting)                         \
    ROW(contact)                            \
    ROW(customer)                           \
    ROW(customerInformation)                \
    ROW(dateLabel)                          \
    ROW(dialNumberAlias)                    \
    ROW(discountLabel)                      \
    ROW(doNotDisturb)                       \
    ROW(callFromThisAccountPattern)         \
    ROW(endCall)                            \
    ROW(ended)                              \
    ROW(ending)                             \
    ROW(finish)                             \
    ROW(firstOrderDate)                     \
    ROW(good)                               \
    ROW(howDoYouSeeTheCall)                 \
    ROW(incomingCall)                       \
    ROW(incomingCallRinging)                \
    ROW(incomingInternalCall)               \
    ROW(inputNameOrPhoneNumber)             \
    ROW(inputPhoneNumber)                   \
    ROW(inputSearchKeywords)                \
    ROW(internalNumber)                     \
    ROW(keyBoard)                           \
    ROW(latestOrderDetails)                 \
    ROW(lostSwitchboardConnection)          \
    ROW(makeACall)                          \
    ROW(makeAnotherCall)                    \
    ROW(membership)                         \
    ROW(missedCall)                         \
    ROW(missedCallShort)                    \
    ROW(missedInternalCall)                 \
    ROW(noCall)                             \
    ROW(noCallFound)                        \
    ROW(noChangeNoticed)                    \
    ROW(noContact)                          \
    ROW(noContactFound)                     \
    ROW(noData)                             \
    ROW(noSwitchboardConfiguration)         \
    ROW(notGood)                            \
    ROW(offMic)                             \
    ROW(orderCode)                          \
    ROW(other)                              \
    ROW(outgoingCall)                       \
    ROW(outgoingInternalCall)               \
    ROW(pause)                              \
    ROW(phonebook)                          \
    ROW(productCodeShort)                   \
    ROW(productCode)                        \
    ROW(productNameShort)                   \
    ROW(productName)                        \
    ROW(quantity)                           \
    ROW(recentPurchaseDate)                 \
    ROW(rejected)                           \
    ROW(rejectedCall)                       \
    ROW(rejectedInternalCall)               \
    ROW(reload)                             \
    ROW(staffInCharge)                      \
    ROW(status)                             \
    ROW(switchboard)                        \
    ROW(thankYouForYourRating)              \
    ROW(topSkusByQuantity)                  \
    ROW(topSkusBySales)                     \
    ROW(totalAmountLabel)                   \
    ROW(totalPrice)                         \
    ROW(unknown)                            \
    ROW(update)                             \
    ROW(updatedTheForwardingStatusForCalls) \
    ROW(value)                              \
    ROW(voucherName)                        \
    ROW(whenNotAnswered)                    \
    ROW(whenUnableToConnect)                \
    ROW(you)                                \
    ROW(ongoingCallWarning)                 \
    ROW(accountNotConfigured)               \
    ROW(unknownNumber)                      \
    ROW(phonebookLoadFailed)                \
    ROW(calls)                              \
    ROW(audioOutputSwitchFailed)            \
    ROW(back)                               \
    ROW(transferFailed)                     \
    ROW(talkTimeLabel)                      \
    ROW(playRecording)                      \
    ROW(pausePlayback)                      \
    ROW(invalidRecordingAddress)            \
    ROW(recordingCannotBePlayed)            \
    ROW(deviceCallNotOpened)                \
    ROW(loudspeaker)                        \
    ROW(headphones)                         \
    ROW(bluetooth)

// In the list above, a backslash joins each row to the next, so a row added at the end needs one
// on the row before it. A // comment between the rows would swallow the rest of the list, because
// lines are joined before comments are dropped. Names such as call, cancel and reload also stand
// in the chatting list; they are members of another struct, so a text changed for one table does
// not reach the other.
struct CallingStrings {
    // The fields come from this expansion, callFromThisAccountPattern among them. Renaming a row
    // therefore renames the member, and the compiler then reports the views and functions that
    // still use the old name.
    PELM_STRINGS_TABLE(CallingStrings, PELM_CALLING_STRINGS)

    QString callFromThisAccount(const QString& callee) const {
        // arg returns a new string and leaves the row as it was, so the same row can be filled
        // again for the next callee. If the row read "Call %1", a callee of "0123" would give
        // "Call 0123". The callee goes in exactly as given, so a number has to be formatted for
        // display beforehand, and an empty one leaves only the words around the marker.
        return callFromThisAccountPattern.arg(callee);
    }
};

}  // namespace user_interface

namespace calling {

// How the calling module's views read their texts: `ModuleLocalization::of(this).row`.
using ModuleLocalization = user_interface::LocalizationFacade<user_interface::CallingStrings>;

}  // namespace calling
