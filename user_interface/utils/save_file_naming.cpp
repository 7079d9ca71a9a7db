/*
 * Works out names for saved files and puts data under a name that was free. Writing and moving
 * both start in openNew, which creates the target or goes on to a timestamped sibling, and then
 * fill the file it opened. The result carries the path really used, which can differ from the
 * chosen one, or an error text.
 */
#include "user_interface/utils/save_file_naming.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

namespace user_interface {

namespace {

// Without a "/" lastIndexOf gives -1, so the whole text is returned; a text ending in "/" gives an
// empty one.
QString lastSegment(const QString& s) { return s.mid(s.lastIndexOf(u'/') + 1); }

qint64 now(const SaveFileNaming::Clock& clock) {
    return clock ? clock() : QDateTime::currentMSecsSinceEpoch();
}

// Opens a file that did not exist before, trying the chosen path and then
// timestamped siblings; the returned file is open for writing.
bool openNew(QFile& file, const QString& chosen, const QString& suggested, const QString& extension,
             const SaveFileNaming::Clock& clock, QString& error) {
    QString path = SaveFileNaming::withExtension(chosen, extension);
    const qint64 start = now(clock);
    // Attempt 0 tries the chosen path, later ones a sibling: with start 1000, attempts 1 and 2 try
    // 1000 and 1001. Counting up from one clock reading gives new names even when the clock stands
    // still.
    for (int attempt = 0; attempt < 100; ++attempt) {
        file.setFileName(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return true;
        if (!QFileInfo::exists(path)) {
            error = file.errorString();
            return false;  // not a name clash: the folder is not writable or similar
        }
        path = SaveFileNaming::timestampedSibling(chosen, suggested, extension, start + attempt);
    }
    error = QStringLiteral("no free file name");
    return false;
}

}  // namespace

QString SaveFileNaming::_stem(const QString& name, const QString& fallback) {
    // Cuts at the first dot, not the last: "a.b.png" gives "a", and ".png" gives nothing, hence
    // the fallback.
    const QString stem = name.left(name.indexOf(u'.') < 0 ? name.size() : name.indexOf(u'.'));
    return stem.isEmpty() ? fallback : stem;
}

QString SaveFileNaming::suggestedImageName(const QString& source, bool network) {
    QString name = lastSegment(source);
    if (network) {
        name = name.left(name.indexOf(u'?') < 0 ? name.size() : name.indexOf(u'?'));
        // A network name keeps its own extension: "a.jpg?w=90" gives "a.jpg". One that starts with
        // a dot has an empty stem and becomes "image.png".
        return name.isEmpty() || name.startsWith(u'.')
                   ? _stem(name, QStringLiteral("image")) + QStringLiteral(".png")
                   : name;
    }
    // The size test turns away a bare ".png", which has no stem and becomes "image.png" below.
    if (name.endsWith(QLatin1String(".png"), Qt::CaseInsensitive) && name.size() > 4) return name;
    return _stem(name, QStringLiteral("image")) + QStringLiteral(".png");
}

QString SaveFileNaming::suggestedVideoName(const QString& address) {
    const QString name = lastSegment(address);
    if (name.endsWith(QLatin1String(".mp4"), Qt::CaseInsensitive) && name.size() > 4) return name;
    return _stem(name, QStringLiteral("video")) + QStringLiteral(".mp4");
}

QString SaveFileNaming::withExtension(const QString& chosen, const QString& extension) {
    return chosen.endsWith(extension, Qt::CaseInsensitive) ? chosen : chosen + extension;
}

QString SaveFileNaming::timestampedSibling(const QString& chosen, const QString& suggested,
                                           const QString& extension, qint64 millis) {
    // The folder keeps its final "/": "/d/a.png" with the suggestion "cat.png" and 1000 gives
    // "/d/cat_1000.png". Without a "/" it is empty and the name stays relative.
    const QString folder = chosen.left(chosen.lastIndexOf(u'/') + 1);
    const QString fallback =
        extension == QLatin1String(".mp4") ? QStringLiteral("video") : QStringLiteral("image");
    return folder + _stem(suggested, fallback) + u'_' + QString::number(millis) + extension;
}

SaveFileNaming::Saved SaveFileNaming::writeNew(const QString& chosen, const QString& suggested,
                                               const QString& extension, const QByteArray& bytes,
                                               const Clock& clock) {
    QFile file;
    QString error;
    if (!openNew(file, chosen, suggested, extension, clock, error)) return {{}, error};
    // Writes are buffered, so a full disk may show only at the flush. The error text is taken
    // before close() and remove(), which can change it.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        error = file.errorString();
        file.close();
        file.remove();
        return {{}, error};
    }
    file.close();
    return {file.fileName(), {}};
}

SaveFileNaming::Saved SaveFileNaming::moveNew(const QString& chosen, const QString& suggested,
                                              const QString& extension, const QString& source,
                                              const Clock& clock) {
    QFile in(source);
    // Opened before the target is created, so an unreadable source leaves no empty file behind.
    if (!in.open(QIODevice::ReadOnly)) return {{}, in.errorString()};
    QFile file;
    QString error;
    if (!openNew(file, chosen, suggested, extension, clock, error)) return {{}, error};
    // The empty file we just created reserves the name; replacing it by the
    // download is atomic on one file system.
    const QString target = file.fileName();
    // When the rename fails, as it does across file systems, control goes on to the copy loop
    // below, which reads from the already open source.
    if (std::rename(QFile::encodeName(source).constData(), QFile::encodeName(target).constData()) ==
        0) {
        // This handle still belongs to the empty file that was replaced, so closing it does not
        // touch the moved data.
        file.close();
        return {target, {}};
    }
    char buffer[1 << 16];
    for (;;) {
        // Gives 0 at the end of the source and -1 on an error, so the two are told apart below.
        const qint64 n = in.read(buffer, sizeof buffer);
        if (n < 0 || (n > 0 && file.write(buffer, n) != n)) {
            error = n < 0 ? in.errorString() : file.errorString();
            file.close();
            file.remove();
            return {{}, error};
        }
        if (n == 0) break;
    }
    file.close();
    in.close();
    in.remove();
    return {target, {}};
}

}  // namespace user_interface
