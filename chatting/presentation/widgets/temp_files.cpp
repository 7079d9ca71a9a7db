/*
 * Keeps the chat's temporary files in one folder owned by a function-local static, which creates
 * it on first use and removes it at exit. Writing and copying yield a path or an empty string, and
 * do not leave a partly written file behind when a write comes up short. Callers hand the path
 * back to release() when they are done.
 */
#include "chatting/presentation/widgets/temp_files.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <memory>

namespace chatting {

namespace {

// Runs the creation once, even with several threads. A failure is remembered too: each later call
// returns null without another try.
QTemporaryDir* dir() {
    static std::unique_ptr<QTemporaryDir> d = [] {
        auto t =
            std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/pelm-chat-XXXXXX"));
        if (t->isValid())
            QFile::setPermissions(t->path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                 QFileDevice::ExeOwner);
        return t;
    }();
    return d->isValid() ? d.get() : nullptr;
}

// The random number is written in base 36: prefix "p", time 5, random 35 and ".png" give
// "p5_z.png".
QString freshName(const QString& prefix, const QString& extension) {
    const quint64 r = QRandomGenerator::system()->generate64();
    return prefix + QString::number(QDateTime::currentMSecsSinceEpoch()) + QLatin1Char('_') +
           QString::number(r, 36) + extension;
}

}  // namespace

QString ChatTempFiles::folder() {
    QTemporaryDir* d = dir();
    return d ? d->path() : QString();
}

QString ChatTempFiles::write(const QString& prefix, const QString& extension,
                             const QByteArray& bytes) {
    const QString base = folder();
    if (base.isEmpty()) return {};
    // NewOnly refuses an existing file, so a name clash leads to another attempt with a fresh
    // name, four in all.
    for (int attempt = 0; attempt < 4; ++attempt) {
        const QString path = base + QLatin1Char('/') + freshName(prefix, extension);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) continue;
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        if (f.write(bytes) != bytes.size()) {
            f.close();
            QFile::remove(path);
            return {};
        }
        return path;
    }
    return {};
}

QString ChatTempFiles::copy(const QString& source, const QString& prefix) {
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) return {};
    // Only the last extension is kept: "a.tar.gz" gives ".gz".
    const QString suffix = QFileInfo(source).suffix();
    const QString base = folder();
    if (base.isEmpty()) return {};
    const QString path =
        base + QLatin1Char('/') +
        freshName(prefix, suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix);
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return {};
    while (!in.atEnd()) {
        // Copies in pieces of 1 MiB to bound memory use. An empty read before the end counts as a
        // failure, while an empty source skips the loop and yields an empty file.
        const QByteArray chunk = in.read(1 << 20);
        if (chunk.isEmpty() || out.write(chunk) != chunk.size()) {
            out.close();
            QFile::remove(path);
            return {};
        }
    }
    return path;
}

// Only files directly in the folder count, not those in a subfolder. The file need not exist.
bool ChatTempFiles::owns(const QString& path) {
    const QString base = folder();
    return !base.isEmpty() && QFileInfo(path).absolutePath() == QFileInfo(base).absoluteFilePath();
}

void ChatTempFiles::release(const QString& path) {
    if (owns(path)) QFile::remove(path);
}

}  // namespace chatting
