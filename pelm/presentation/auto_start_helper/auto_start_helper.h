#pragma once

#include <QString>

namespace pelm {

// Launch at login. On macOS a launch agent property list in
// ~/Library/LaunchAgents; on Linux the equivalent XDG autostart entry in
// $XDG_CONFIG_HOME/autostart. Both are rewritten whole at every start so the
// path of the running executable is always the one registered.
class AutoStartHelper {
  public:
    // The agent label, a reverse-domain identifier of three words: it names the
    // file and fills its "Label" entry.
    static QString agentLabel();

    // The property list text for `label` and `executable` (XML-escaped).
    static QString plistText(const QString& label, const QString& executable);
    // The XDG autostart entry text (the executable quoted in Exec).
    static QString autostartEntryText(const QString& executable);

    // Writes the entry of this platform for the running executable. A failure
    // is logged and reported as false; start-up goes on.
    static bool enableAutoStart();
    // The same with the folder and executable given (tests, both platforms).
    static bool writeLaunchAgent(const QString& homeDir, const QString& label,
                                 const QString& executable);
    static bool writeAutostartEntry(const QString& configDir, const QString& label,
                                    const QString& executable);

    // Exec value of a desktop entry: `executable` quoted as one argument, then
    // `fieldCodes` (e.g. "%u") unquoted.
    static QString desktopExec(const QString& executable, const QString& fieldCodes = {});

    // Writes `text` as the whole of `folder`/`fileName`, making the folder and
    // its parents first; a failure is logged and reported as false.
    static bool writeWholeFile(const QString& folder, const QString& fileName, const QString& text);
    // The resolved path of the running executable.
    static QString runningExecutable();
};

}  // namespace pelm
