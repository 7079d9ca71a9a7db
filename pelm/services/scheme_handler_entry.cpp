#include "pelm/services/scheme_handler_entry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include "foundation/log/logger.h"
#include "pelm/presentation/auto_start_helper/auto_start_helper.h"

namespace pelm {

QString SchemeHandlerEntry::entryText(const QString& executable) {
    QString text;
    text += QStringLiteral("[Desktop Entry]\n");
    text += QStringLiteral("Type=Application\n");
    text += QStringLiteral("Name=PELM\n");
    text += QStringLiteral("Exec=%1\n")
                .arg(AutoStartHelper::desktopExec(executable, QStringLiteral("%u")));
    text += QStringLiteral("Terminal=false\n");
    text += QStringLiteral("NoDisplay=true\n");
    text += QStringLiteral("MimeType=x-scheme-handler/sip;\n");
    return text;
}

bool SchemeHandlerEntry::write(const QString& dataDir, const QString& label,
                               const QString& executable) {
    const QString folder = dataDir + QStringLiteral("/applications");
    if (!QDir().mkpath(folder)) {
        foundation::Logger::instance().log(QStringLiteral("Cannot create %1").arg(folder));
        return false;
    }
    QSaveFile file(folder + QLatin1Char('/') + label + QStringLiteral(".desktop"));
    if (!file.open(QIODevice::WriteOnly)) {
        foundation::Logger::instance().log(QStringLiteral("Cannot write %1").arg(file.fileName()));
        return false;
    }
    file.write(entryText(executable).toUtf8());
    if (!file.commit()) {
        foundation::Logger::instance().log(QStringLiteral("Cannot write %1").arg(file.fileName()));
        return false;
    }
    return true;
}

bool SchemeHandlerEntry::writeForRunningExecutable() {
#if defined(Q_OS_LINUX)
    const QString path = QCoreApplication::applicationFilePath();
    const QString resolved = QFileInfo(path).canonicalFilePath();
    return write(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation),
                 AutoStartHelper::agentLabel(), resolved.isEmpty() ? path : resolved);
#else
    return true;
#endif
}

}  // namespace pelm
