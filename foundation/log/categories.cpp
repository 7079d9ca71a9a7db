/*
 * Defines the logging categories that the header declares, each with QtInfoMsg as its threshold,
 * so a qCDebug line such as the Logger's fallback for plain records stays silent until a logging
 * rule enables it.
 */
#include "foundation/log/categories.h"

namespace foundation {
Q_LOGGING_CATEGORY(lcFoundation, "pelm.foundation", QtInfoMsg)
Q_LOGGING_CATEGORY(lcBloc, "pelm.bloc", QtInfoMsg)
Q_LOGGING_CATEGORY(lcLog, "pelm.log", QtInfoMsg)
Q_LOGGING_CATEGORY(lcCore, "pelm.core", QtInfoMsg)
Q_LOGGING_CATEGORY(lcUserInterface, "pelm.user_interface", QtInfoMsg)
Q_LOGGING_CATEGORY(lcAuth, "pelm.auth", QtInfoMsg)
Q_LOGGING_CATEGORY(lcChatting, "pelm.chatting", QtInfoMsg)
Q_LOGGING_CATEGORY(lcCalling, "pelm.calling", QtInfoMsg)
Q_LOGGING_CATEGORY(lcDashboard, "pelm.dashboard", QtInfoMsg)
Q_LOGGING_CATEGORY(lcNotifications, "pelm.notifications", QtInfoMsg)
Q_LOGGING_CATEGORY(lcMenu, "pelm.menu", QtInfoMsg)
Q_LOGGING_CATEGORY(lcShell, "pelm.shell", QtInfoMsg)
}  // namespace foundation
