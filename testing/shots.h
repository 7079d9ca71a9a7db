#pragma once

#include <QDir>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

namespace testing {

// Where a test saves the pictures it grabs to be looked at: the folder named by
// PELM_SHOTS_DIR when set (kept after the run), else a folder of this run's own
// that goes with the process. Never a fixed path two runs of the tree could share.
inline QString shotDir() {
    const QString chosen = qEnvironmentVariable("PELM_SHOTS_DIR");
    if (!chosen.isEmpty()) {
        QDir().mkpath(chosen);
        return chosen;
    }
    static QTemporaryDir own(QDir::temp().filePath(QStringLiteral("pelm-shots-XXXXXX")));
    return own.path();
}

// The path of the picture `name` (with its extension) in shotDir(); folders in
// the name are made.
inline QString shotPath(const QString& name) {
    const QString path = QDir(shotDir()).filePath(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    return path;
}

}  // namespace testing
