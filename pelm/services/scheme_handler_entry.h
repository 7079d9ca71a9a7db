#pragma once

#include <QString>

namespace pelm {

// On Linux the "sip" scheme is offered to the desktop by a desktop entry in
// $XDG_DATA_HOME/applications naming x-scheme-handler/sip; the link reaches
// the program as its argument (and a running instance through SingleInstance).
class SchemeHandlerEntry {
  public:
    static QString entryText(const QString& executable);
    // Writes the entry for `executable` under `dataDir`/applications. A failure
    // is logged and reported as false.
    static bool write(const QString& dataDir, const QString& label, const QString& executable);
    // The entry of the running executable in the user's data folder.
    static bool writeForRunningExecutable();
};

}  // namespace pelm
