#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

class QHttpMultiPart;
class QObject;

namespace foundation::net {

// A multipart/form-data body. File parts are streamed from disk when the request
// is sent; the file is opened only then.
class MultipartBody {
  public:
    struct Part {
        QString name;
        QByteArray value;  // text fields
        QString filePath;  // file parts (empty for text fields)
        QString fileName;  // the name announced to the server
        QByteArray contentType;
        bool operator==(const Part&) const = default;
    };

    MultipartBody& addField(const QString& name, const QString& value);
    // `fileName` defaults to the file's own name.
    MultipartBody& addFile(const QString& name, const QString& filePath, QString fileName = {},
                           QByteArray contentType = "application/octet-stream");

    const QList<Part>& parts() const { return _parts; }
    bool isEmpty() const { return _parts.isEmpty(); }

    // Builds the Qt body, its files opened and parented to it. Throws
    // std::runtime_error when a file cannot be opened.
    QHttpMultiPart* build(QObject* parent) const;

    bool operator==(const MultipartBody&) const = default;

  private:
    QList<Part> _parts;
};

// The text put between the quotes of a Content-Disposition parameter: quotes,
// backslashes, CR, LF and other control characters become "_", and any path
// (either separator) is reduced to its last segment, so a name can neither end
// the header nor point into a folder. An empty result becomes "file".
QString safeDispositionValue(const QString& text);
QString safeFileName(const QString& fileName);

}  // namespace foundation::net
