/*
 * Searches a directory tree for a text in several encodings, and moves the process's home and data
 * directories below a root that can be searched this way.
 */
#include "testing/file_scan.h"

#include <QDirIterator>
#include <QFile>

namespace testing {

QStringList filesContaining(const QString& root, const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    const QByteArray utf16(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    // The last characters depend on the bytes that follow the text, so two are dropped in the
    // search: "pass" gives "cGFzcw", "pass1" gives "cGFzczE", and "cGFz" is found in both.
    const QByteArray base64 = utf8.toBase64(QByteArray::OmitTrailingEquals);
    QStringList found;
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) continue;
        const QByteArray bytes = file.readAll();
        if (bytes.contains(utf8) || bytes.contains(utf16) ||
            bytes.contains(base64.left(base64.size() - 2)))
            found.append(path);
    }
    return found;
}

void useHomeBelow(const QString& root) {
    qputenv("HOME", root.toUtf8());
    qputenv("XDG_CONFIG_HOME", (root + QStringLiteral("/config")).toUtf8());
    qputenv("XDG_DATA_HOME", (root + QStringLiteral("/share")).toUtf8());
    qputenv("PELM_DATA_DIR", (root + QStringLiteral("/data")).toUtf8());
}

}  // namespace testing
