/*
 * Builds the text table of both chats from one row list and adds small functions that complete
 * pattern rows. A view gets the table through chatting::ModuleLocalization, reads a plain row as a
 * field and calls a function where a name or word has to go into the sentence. These functions are
 * const and read just their own pattern row, so they can be called in any order. What they return
 * is a finished string in the language of the table they were called on, so a text already built
 * does not follow a later change of language.
 */
#pragma once

#include "user_interface/presentation/localization/strings_table.h"

namespace user_interface {

// Texts of both chats: lists, conversations and composer, in the order the table declares them.
// Rows that embed values hold a pattern (%1, %2 ...) and have a method that fills it.
#define PELM_CHATTING_STRINGS(ROW)             \
    ROW(id)                                    \
    ROW(action)                                \
    ROW(addNewPeople)                          \
    ROW(address)                               \
    ROW(assignThisChatToCustomer)              \
    ROW(blockOrUnblockThisChat)                \
    ROW(blockThisChat)                         \
    ROW(blockedMessagesFromPattern)            \
    ROW(blockedUnblockedMessagesFromPattern)   \
    ROW(call)                                  \
    ROW(campaign)                              \
    ROW(canContinueToSendZnsMessages)          \
    ROW(cancel)                                \
    ROW(cancelShort)                           \
    ROW(cancelLinkWithCustomer)                \
    ROW(cannotBlockMessagesFromPattern)        \
    ROW(cannotBlockUnblockMessagesFromPattern) \
    ROW(cannotCopyMessage)                     \
    ROW(cannotCreateTheChat)                   \
    ROW(cannotLoadData)                        \
    ROW(conversationNotFound)                  \
    ROW(cannotLoadTheImage)                    \
    ROW(cannotSendTheImage)                    \
    ROW(cannotUpdateChat)                      \
    ROW(chatMessage)                           \
    ROW(chat)                                  \
    ROW(chatName)                              \
    ROW(chooseMembers)                         \
    ROW(chooseType)                            \
    ROW(clickToDownload)                       \
    ROW(closeCaseFailure)                      \
    ROW(closeThisCase)                         \
    ROW(closeThisCaseButNotHandle)             \
    ROW(closeThisCaseInSilent)                 \
    ROW(configurationError)                    \
    ROW(confirm)                               \
    ROW(copiedMessage)                         \
    ROW(copy)                                  \
    ROW(create)                                \
    ROW(createAndLinkWithCustomers)            \
    ROW(customerName)                          \
    ROW(customerSentZnsConnection)             \
    ROW(deleteLabel)                           \
    ROW(deletePhoneNumber)                     \
    ROW(deleteThisMessage)                     \
    ROW(detail)                                \
    ROW(doYouWantToAssociateCustomer)          \
    ROW(done)                                  \
    ROW(download)                              \
    ROW(edit)                                  \
    ROW(editShort)                             \
    ROW(edited)                                \
    ROW(email)                                 \
    ROW(employeeName)                          \
    ROW(enterYourSearch)                       \
    ROW(error)                                 \
    ROW(tapToResend)                           \
    ROW(failed)                                \
    ROW(file)                                  \
    ROW(forward)                               \
    ROW(forwardThisChatTo)                     \
    ROW(group)                                 \
    ROW(image)                                 \
    ROW(images)                                \
    ROW(inputChatName)                         \
    ROW(inputNote)                             \
    ROW(inputPhoneNumber)                      \
    ROW(inputSearchKeywords)                   \
    ROW(leader)                                \
    ROW(letsStartTheChat)                      \
    ROW(listOfNotes)                           \
    ROW(lostSwitchboardConnection)             \
    ROW(makeAnotherCall)                       \
    ROW(member)                                \
    ROW(members)                               \
    ROW(messageFrom)                           \
    ROW(messageFromUnknownSender)              \
    ROW(no)                                    \
    ROW(noChangeNoticed)                       \
    ROW(noData)                                \
    ROW(noInformation)                         \
    ROW(noMember)                              \
    ROW(noMemberFound)                         \
    ROW(noMessage)                             \
    ROW(noMessageFound)                        \
    ROW(noPhoneNumber)                         \
    ROW(noSwitchboardConfiguration)            \
    ROW(notReply)                              \
    ROW(notes)                                 \
    ROW(notifications)                         \
    ROW(organization)                          \
    ROW(phoneNumber)                           \
    ROW(phoneNumberAssignedSuccessfully)       \
    ROW(pin)                                   \
    ROW(pinList)                               \
    ROW(pinnedMessage)                         \
    ROW(pleaseAssignThePhoneNumber)            \
    ROW(pleaseCompletelyFillInTheRequired)     \
    ROW(pleaseSelect)                          \
    ROW(processing)                            \
    ROW(quickReply)                            \
    ROW(reduce)                                \
    ROW(reload)                                \
    ROW(reply)                                 \
    ROW(replyingToPattern)                     \
    ROW(revokeThisChat)                        \
    ROW(role)                                  \
    ROW(save)                                  \
    ROW(saveFailed)                            \
    ROW(savedSuccessfully)                     \
    ROW(seeMore)                               \
    ROW(selectAtMost10Media)                   \
    ROW(selectCustomer)                        \
    ROW(selectUser)                            \
    ROW(send)                                  \
    ROW(sender)                                \
    ROW(sending)                               \
    ROW(success)                               \
    ROW(successfullyClosedCase)                \
    ROW(successfullyUnassigned)                \
    ROW(taskCreating)                          \
    ROW(theNumberOfMessages)                   \
    ROW(blockToggleExplanation)                \
    ROW(chatRemovalWarning)                    \
    ROW(thisPerson)                            \
    ROW(ticketCreating)                        \
    ROW(total)                                 \
    ROW(transferFailed)                        \
    ROW(transferSuccess)                       \
    ROW(type)                                  \
    ROW(unableToLoadChatResource)              \
    ROW(unassignFailure)                       \
    ROW(unassignPhoneNumber)                   \
    ROW(unit)                                  \
    ROW(unread)                                \
    ROW(updatedChat)                           \
    ROW(updated)                               \
    ROW(userGroups)                            \
    ROW(video)                                 \
    ROW(withWord)                              \
    ROW(yes)                                   \
    ROW(you)                                   \
    ROW(noPermission)                          \
    ROW(ongoingCallWarning)                    \
    ROW(znsLimitReached)                       \
    ROW(accountNotConfigured)                  \
    ROW(yourself)                              \
    ROW(whoUpdatedPattern)                     \
    ROW(username)                              \
    ROW(request)                               \
    ROW(branch)                                \
    ROW(status)                                \
    ROW(add)                                   \
    ROW(name)                                  \
    ROW(welcomeToPelm)                         \
    ROW(conversationNotInThisVersion)          \
    ROW(allGroupName)                          \
    ROW(groupNotFound)                         \
    ROW(refreshF5)                             \
    ROW(createGroupChat)                       \
    ROW(gallery)                               \
    ROW(galleryEmptyPattern)                   \
    ROW(reactionsAll)                          \
    ROW(tapToRemove)                           \
    ROW(caseTake)                              \
    ROW(caseTransfer)                          \
    ROW(caseAssign)                            \
    ROW(caseBlock)                             \
    ROW(caseMore)                              \
    ROW(caseCustomer)                          \
    ROW(caseLock)                              \
    ROW(caseUnlock)                            \
    ROW(handledByPattern)                      \
    ROW(makeCall)                              \
    ROW(cannotOpenThePicture)                  \
    ROW(cannotSaveThePicture)                  \
    ROW(back)                                  \
    ROW(notifyEveryone)                        \
    ROW(resendMissingFilePattern)              \
    ROW(resendWordImage)                       \
    ROW(resendWordVideo)                       \
    ROW(resendWordFile)                        \
    ROW(sendMessageFailedPrefix)               \
    ROW(serverTimedOut)                        \
    ROW(fileMissingPattern)                    \
    ROW(sendImageFailedPrefix)                 \
    ROW(sendFileFailedPrefix)                  \
    ROW(resendFileGone)                        \
    ROW(unachievable)                          \
    ROW(sendFailedShort)                       \
    ROW(allGroupsChip)

// A new text with a value needs a row with the Pattern ending and a const function without it, as
// whoUpdatedPattern and whoUpdated show. The functions below take one value and call arg once. For
// two values use arg(a, b), not arg(a).arg(b): with "%1: %2" and a first value of "%1", the first
// call of the chain gives "%1: %2" again, and the second puts its value where the first belongs.
struct ChattingStrings {
    // The fields have no written declaration; to find one, search for its ROW entry in the list
    // above. A name can stand in the list only once, since a struct cannot have two members with
    // the same name.
    PELM_STRINGS_TABLE(ChattingStrings, PELM_CHATTING_STRINGS)

    QString blockedMessagesFrom(const QString& name) const {
        // arg fills the lowest-numbered marker wherever it occurs, so one call is enough even when
        // a translation repeats it: "%1, %1" with "An" gives "An, An".
        return blockedMessagesFromPattern.arg(name);
    }
    QString blockedUnblockedMessagesFrom(const QString& name) const {
        // A translation without %1 still compiles. arg then returns the text without the name and
        // Qt prints a warning at run time, so the marker has to be checked by eye in each
        // language.
        return blockedUnblockedMessagesFromPattern.arg(name);
    }
    QString cannotBlockMessagesFrom(const QString& name) const {
        // The inserted name is not searched for markers again within the same call, so a chat that
        // is really named "%1" appears under that name.
        return cannotBlockMessagesFromPattern.arg(name);
    }
    QString cannotBlockUnblockMessagesFrom(const QString& name) const {
        // A marker is a percent sign with one or two digits. A translation must not put a digit
        // straight after %1, because "%10" is read as marker 10 and not as marker 1 followed by a
        // zero.
        return cannotBlockUnblockMessagesFromPattern.arg(name);
    }
    // An empty name is accepted and leaves the words and spaces around the marker, so a caller
    // that has no name should choose another text.
    QString replyingTo(const QString& name) const { return replyingToPattern.arg(name); }
    // Filling a marker, instead of joining strings with +, lets each language put the name where
    // its grammar wants it. Callers should keep to this function and not assemble the sentence
    // themselves.
    QString whoUpdated(const QString& name) const { return whoUpdatedPattern.arg(name); }
    // The name is neither trimmed nor escaped. A view that shows the result as rich text has to
    // escape the name before passing it, or characters such as < are read as markup.
    QString handledBy(const QString& name) const { return handledByPattern.arg(name); }
    // The kind is a word inside the sentence and is not translated here. The caller has to pass it
    // in the language of this same table, or the result mixes two languages.
    QString resendMissingFile(const QString& kind) const {
        return resendMissingFilePattern.arg(kind);
    }
    // The name is inserted whole. A path is not cut to its last part, so "a/b.png" appears as
    // "a/b.png", and a long name makes a long text that the view has to wrap or elide.
    QString fileMissing(const QString& name) const { return fileMissingPattern.arg(name); }
};

}  // namespace user_interface

namespace chatting {

// How the chatting module's views read their texts: `ModuleLocalization::of(this).row`.
using ModuleLocalization = user_interface::LocalizationFacade<user_interface::ChattingStrings>;

}  // namespace chatting
