/*
 * Puts the process-wide variables back to their initial values; a new variable needs its line here
 * too.
 */
#include "core/constants/global_vars.h"

namespace core {

void GlobalVars::reset() {
    internalChatId = -1;
    socialChatId = -1;
    currentInternalChatId = -1;
    currentSocialChatId = -1;
    currentTargetName.reset();
    currentTargetPhone.reset();
    isCallAccepted = false;
    isCallRejected = false;
    cameras.clear();
}

}  // namespace core
