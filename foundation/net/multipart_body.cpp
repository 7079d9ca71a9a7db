/*
 * Collects the text fields and files of a form and turns them into a QHttpMultiPart. Adding a part
 * stores only its names, value and path; files are opened in build(), which leaves the stored
 * parts unchanged and so can run again for a re-send. Names are cleaned at that point too, so
 * parts() still returns them as given.
 */
#include "foundation/net/multipart_body.h"

#include <QFile>
#include <QFileInfo>
#include <QHttpMultiPart>
#include <QHttpPart>
#include <QNetworkRequest>
#include <stdexcept>

namespace foundation::net {

MultipartBody& MultipartBody::addField(const QString& name, const QString& value) {
    _parts.append({name, value.toUtf8(), {}, {}, {}});
    return *this;
}

MultipartBody& MultipartBody::addFile(const QString& name, const QString& filePath,
                                      QString fileName, QByteArray contentType) {
    if (fileName.isEmpty()) fileName = QFileInfo(filePath).fileName();
    _parts.append({name, {}, filePath, fileName, std::move(contentType)});
    return *this;
}

QString safeDispositionValue(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        // Each replaced character becomes one "_", so the length stays the same. A forward slash
        // is kept here; safeFileName cuts paths.
        if (c == QLatin1Char('"') || c == QLatin1Char('\\') || c.unicode() < 0x20 ||
            c.unicode() == 0x7F || c == QChar(0x2028) || c == QChar(0x2029))
            out.append(QLatin1Char('_'));
        else
            out.append(c);
    }
    return out;
}

QString safeFileName(const QString& fileName) {
    QString name = fileName;
    // The path is cut before cleaning, which would turn a backslash into "_" and hide the
    // separator. The later of the two separators wins: "C:\docs/a.pdf" gives "a.pdf", and with
    // neither, the cut is -1 and the name stays whole.
    const qsizetype cut =
        std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
    if (cut >= 0) name = name.mid(cut + 1);
    name = safeDispositionValue(name);
    // "docs/" leaves an empty name after the cut and so becomes "file".
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        name = QStringLiteral("file");
    return name;
}

QHttpMultiPart* MultipartBody::build(QObject* parent) const {
    auto* multi = new QHttpMultiPart(QHttpMultiPart::FormDataType, parent);
    for (const Part& p : _parts) {
        QHttpPart part;
        QString disposition =
            QStringLiteral("form-data; name=\"%1\"").arg(safeDispositionValue(p.name));
        if (p.filePath.isEmpty()) {
            part.setRawHeader("Content-Disposition", disposition.toUtf8());
            part.setBody(p.value);
        } else {
            disposition += QStringLiteral("; filename=\"%1\"").arg(safeFileName(p.fileName));
            // UTF-8 names (Vietnamese file names) go as they are; the header itself
            // cannot be broken out of (see safeFileName).
            part.setRawHeader("Content-Disposition", disposition.toUtf8());
            part.setRawHeader("Content-Type", p.contentType);
            // QHttpPart does not own its device, so the file is parented to the multipart and
            // stays open for as long as that lives.
            auto* file = new QFile(p.filePath, multi);
            if (!file->open(QIODevice::ReadOnly)) {
                // Also closes and frees the files opened for earlier parts, as they are its
                // children.
                delete multi;
                throw std::runtime_error("cannot open the file of a multipart body");
            }
            part.setBodyDevice(file);
        }
        multi->append(part);
    }
    return multi;
}

}  // namespace foundation::net
