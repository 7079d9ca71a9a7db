#include "foundation/log/categories.h"

namespace foundation {
Q_LOGGING_CATEGORY(lcFoundation, "pelm.foundation")
Q_LOGGING_CATEGORY(lcBloc, "pelm.bloc")
Q_LOGGING_CATEGORY(lcLog, "pelm.log")
Q_LOGGING_CATEGORY(lcCore, "pelm.core")
Q_LOGGING_CATEGORY(lcUserInterface, "pelm.user_interface")
Q_LOGGING_CATEGORY(lcAuth, "pelm.auth")
Q_LOGGING_CATEGORY(lcChatting, "pelm.chatting")
Q_LOGGING_CATEGORY(lcCalling, "pelm.calling")
Q_LOGGING_CATEGORY(lcDashboard, "pelm.dashboard")
Q_LOGGING_CATEGORY(lcNotifications, "pelm.notifications")
Q_LOGGING_CATEGORY(lcMenu, "pelm.menu")
Q_LOGGING_CATEGORY(lcShell, "pelm.shell")
}  // namespace foundation
