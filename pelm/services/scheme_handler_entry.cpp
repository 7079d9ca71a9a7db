/*
 * Builds a desktop entry that declares the program as a handler for sip: links and writes it into
 * the applications folder of a data directory. writeForRunningExecutable supplies the user's data
 * location, label and executable to write, which gets its content from entryText.
 */
#include "pelm/services/scheme_handler_entry.h"

#include <QStandardPaths>

#include "pelm/presentation/auto_start_helper/auto_start_helper.h"

namespace pelm {

QString SchemeHandlerEntry::entryText(const QString& executable) {
    QString text;
    text += QStringLiteral("[Desktop Entry]\n");
    text += QStringLiteral("Type=Application\n");
    text += QStringLiteral("Name=PELM\n");
    // %u is the desktop entry code for a single URL: the launcher replaces it with the clicked
    // link.
    text += QStringLiteral("Exec=%1\n")
                .arg(AutoStartHelper::desktopExec(executable, QStringLiteral("%u")));
    text += QStringLiteral("Terminal=false\n");
    // Keeps the entry out of application menus while it stays usable as a handler.
    text += QStringLiteral("NoDisplay=true\n");
    text += QStringLiteral("MimeType=x-scheme-handler/sip;\n");
    return text;
}

bool SchemeHandlerEntry::write(const QString& dataDir, const QString& label,
                               const QString& executable) {
    return AutoStartHelper::writeWholeFile(dataDir + QStringLiteral("/applications"),
                                           label + QStringLiteral(".desktop"),
                                           entryText(executable));
}

bool SchemeHandlerEntry::writeForRunningExecutable() {
#if defined(Q_OS_LINUX)
    return write(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation),
                 AutoStartHelper::agentLabel(), AutoStartHelper::runningExecutable());
#else
    // Elsewhere nothing is written, and that counts as success.
    return true;
#endif
}

}  // namespace pelm
