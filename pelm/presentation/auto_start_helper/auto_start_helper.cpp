/*
 * Writes the file that makes the system start this program at login, in the form the current
 * platform reads. enableAutoStart takes the label and the path of the running executable and hands
 * them to the launch agent writer on macOS or the autostart writer elsewhere. Each writer builds
 * its text and passes it through writeWholeFile, which makes the folder, and writeWhole, which
 * touches the disk only when the content differs. The text builders only assemble strings and
 * carry no platform condition, so either format can be produced on any system.
 */
#include "pelm/presentation/auto_start_helper/auto_start_helper.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include "core/config/env.h"
#include "foundation/log/categories.h"
#include "foundation/log/logger.h"

namespace pelm {

namespace {

// The apostrophe is replaced after toHtmlEscaped, otherwise the & of "&apos;" would itself be
// escaped. So a&b's becomes a&amp;b&apos;s.
QString xmlEscaped(const QString& text) {
    QString out = text.toHtmlEscaped();  // & < > "
    out.replace(QLatin1Char('\''), QStringLiteral("&apos;"));
    return out;
}

bool writeWhole(const QString& path, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    // An entry that already reads so is kept: rewriting it changes nothing but costs
    // every start a flush to disk before the window is up.
    QFile current(path);
    // The sizes are compared first, so a file of another length is not read at all. A missing file
    // fails to open and falls through to the write.
    if (current.open(QIODevice::ReadOnly) && current.size() == bytes.size() &&
        current.readAll() == bytes)
        return true;
    current.close();
    // QSaveFile writes to a temporary file and commit renames it over the target, so a failure
    // halfway leaves the previous entry intact.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        foundation::Logger::instance().log(
            QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()));
        return false;
    }
    // The result needs no check here: QSaveFile remembers a failed write and commit then returns
    // false.
    file.write(bytes);
    if (!file.commit()) {
        foundation::Logger::instance().log(
            QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()));
        return false;
    }
    return true;
}

}  // namespace

QString AutoStartHelper::agentLabel() { return core::Env::appBundleId(); }

QString AutoStartHelper::plistText(const QString& label, const QString& executable) {
    QString text;
    text += QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
    text += QStringLiteral("<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\"\n");
    text += QStringLiteral(" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n");
    text += QStringLiteral("<plist version=\"1.0\">\n");
    text += QStringLiteral("<dict>\n");
    text += QStringLiteral("  <key>Label</key>\n");
    // Each arg call fills only its own fragment, so a "%1" inside the label or the path is not
    // mistaken for a later placeholder.
    text += QStringLiteral("  <string>%1</string>\n").arg(xmlEscaped(label));
    text += QStringLiteral("  <key>ProgramArguments</key>\n");
    text += QStringLiteral("  <array>\n");
    // One array element is one argument, so a path with spaces needs XML escaping but no shell
    // quoting.
    text += QStringLiteral("    <string>%1</string>\n").arg(xmlEscaped(executable));
    text += QStringLiteral("  </array>\n");
    text += QStringLiteral("  <key>RunAtLoad</key>\n");
    text += QStringLiteral("  <true/>\n");
    text += QStringLiteral("</dict>\n");
    text += QStringLiteral("</plist>\n");
    return text;
}

// Two passes whose order matters: first the Exec quoting, then the general string escapes. For
// /opt/a$b the first gives "/opt/a\$b" with its quotes and the second doubles the backslash,
// "/opt/a\\$b". A backslash in the path itself ends up as four.
QString AutoStartHelper::desktopExec(const QString& executable, const QString& fieldCodes) {
    // Quoting rule of the desktop entry Exec key: inside double quotes, ", `, $
    // and \ take a backslash; a literal % is doubled.
    QString quoted;
    for (const QChar c : executable) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') ||
            c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        if (c == QLatin1Char('%')) quoted += QLatin1Char('%');
        quoted += c;
    }
    QString value = QLatin1Char('"') + quoted + QLatin1Char('"');
    // Appended after the quoting loop, so the % of a field code stays single and is still expanded
    // by the launcher, while a % in the path was doubled.
    if (!fieldCodes.isEmpty()) value += QLatin1Char(' ') + fieldCodes;
    // Then the string escapes of every desktop entry value, applied on top.
    QString escaped;
    for (const QChar c : value) {
        if (c == QLatin1Char('\\'))
            escaped += QStringLiteral("\\\\");
        else if (c == QLatin1Char('\n'))
            escaped += QStringLiteral("\\n");
        else if (c == QLatin1Char('\t'))
            escaped += QStringLiteral("\\t");
        else if (c == QLatin1Char('\r'))
            escaped += QStringLiteral("\\r");
        else
            escaped += c;
    }
    return escaped;
}

QString AutoStartHelper::autostartEntryText(const QString& executable) {
    QString text;
    text += QStringLiteral("[Desktop Entry]\n");
    text += QStringLiteral("Type=Application\n");
    text += QStringLiteral("Name=PELM\n");
    text += QStringLiteral("Exec=%1\n").arg(desktopExec(executable));
    text += QStringLiteral("Terminal=false\n");
    text += QStringLiteral("X-GNOME-Autostart-enabled=true\n");
    return text;
}

bool AutoStartHelper::writeLaunchAgent(const QString& homeDir, const QString& label,
                                       const QString& executable) {
    return writeWholeFile(homeDir + QStringLiteral("/Library/LaunchAgents"),
                          label + QStringLiteral(".plist"), plistText(label, executable));
}

bool AutoStartHelper::writeAutostartEntry(const QString& configDir, const QString& label,
                                          const QString& executable) {
    return writeWholeFile(configDir + QStringLiteral("/autostart"),
                          label + QStringLiteral(".desktop"), autostartEntryText(executable));
}

bool AutoStartHelper::writeWholeFile(const QString& folder, const QString& fileName,
                                     const QString& text) {
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(folder)) {
        foundation::Logger::instance().log(QStringLiteral("Cannot create %1").arg(folder));
        return false;
    }
    return writeWhole(folder + QLatin1Char('/') + fileName, text);
}

QString AutoStartHelper::runningExecutable() {
    const QString path = QCoreApplication::applicationFilePath();
    // canonicalFilePath follows symbolic links and returns an empty string when the file does not
    // exist; the unresolved path is used then.
    const QString resolved = QFileInfo(path).canonicalFilePath();
    return resolved.isEmpty() ? path : resolved;
}

bool AutoStartHelper::enableAutoStart() {
#if defined(Q_OS_MACOS)
    return writeLaunchAgent(qEnvironmentVariable("HOME"), agentLabel(), runningExecutable());
#else
    return writeAutostartEntry(
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation), agentLabel(),
        runningExecutable());
#endif
}

}  // namespace pelm
