/*
 * Resolves the data folder and creates it when missing, on each call, and returns the path even
 * when creation failed and only a warning was logged.
 */
#include "foundation/store/data_dir.h"

#include <sys/stat.h>
#include <sys/types.h>

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "foundation/store/store_log.h"

namespace foundation {

QString dataDir() {
    QString path = qEnvironmentVariable("PELM_DATA_DIR");
    // An empty PELM_DATA_DIR counts as unset.
    if (path.isEmpty()) path = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // A relative override is resolved against the working directory of the moment.
    path = QDir::cleanPath(QDir(path).absolutePath());

    if (!QFileInfo(path).isDir()) {
        // mkdir creates a single level, so missing parents are made first.
        const QString parent = QFileInfo(path).absolutePath();
        if (!QDir().mkpath(parent))
            qCWarning(lcStore) << "cannot create the parent of the data folder" << parent;
        // Made 0700 at once, never world-readable for a moment.
        if (::mkdir(QFile::encodeName(path).constData(), S_IRWXU) != 0 && !QFileInfo(path).isDir())
            qCWarning(lcStore) << "cannot create the data folder" << path;
    }
    return path;
}

}  // namespace foundation
