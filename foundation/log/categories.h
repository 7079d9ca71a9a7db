#pragma once

#include <QLoggingCategory>

// The logging categories of the modules, one per module folder. Every category
// of the app, these and the file-local ones, is defined with QtInfoMsg as its
// default level: info, warnings and errors are written, debug lines only when
// asked for with QT_LOGGING_RULES, e.g. "pelm.*.debug=true". Passwords, tokens and keys never go
// into any of them; texts that may carry outside input pass through
// foundation::redactSecrets first (the Logger does it for its records).
namespace foundation {
Q_DECLARE_LOGGING_CATEGORY(lcFoundation)     // "pelm.foundation"
Q_DECLARE_LOGGING_CATEGORY(lcBloc)           // "pelm.bloc"
Q_DECLARE_LOGGING_CATEGORY(lcLog)            // "pelm.log"
Q_DECLARE_LOGGING_CATEGORY(lcCore)           // "pelm.core"
Q_DECLARE_LOGGING_CATEGORY(lcUserInterface)  // "pelm.user_interface"
Q_DECLARE_LOGGING_CATEGORY(lcAuth)           // "pelm.auth"
Q_DECLARE_LOGGING_CATEGORY(lcChatting)       // "pelm.chatting"
Q_DECLARE_LOGGING_CATEGORY(lcCalling)        // "pelm.calling"
Q_DECLARE_LOGGING_CATEGORY(lcDashboard)      // "pelm.dashboard"
Q_DECLARE_LOGGING_CATEGORY(lcNotifications)  // "pelm.notifications"
Q_DECLARE_LOGGING_CATEGORY(lcMenu)           // "pelm.menu"
Q_DECLARE_LOGGING_CATEGORY(lcShell)          // "pelm.shell"
}  // namespace foundation
