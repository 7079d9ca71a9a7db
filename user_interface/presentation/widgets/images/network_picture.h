#pragma once

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

namespace foundation {
class ImageRequest;
}

namespace user_interface {

// One picture at a network address, loaded through the process-wide image
// cache (downloaded once, kept on disk). Owners redraw on `changed`.
class NetworkPicture : public QObject {
    Q_OBJECT
  public:
    enum class Status { empty, loading, loaded, failed };

    explicit NetworkPicture(QObject* parent = nullptr);
    // Starts loading `url` (nothing happens for an empty address).
    void load(const QString& url);

    Status status() const { return _status; }
    const QImage& image() const { return _image; }
    QString url() const { return _url; }

    // The fallback text of a picture: the name's initial, else the address's
    // extension upper-cased, else "NONE".
    static QString placeholderText(const QString& url, const QString& name);

  Q_SIGNALS:
    void changed();

  private:
    QString _url;
    QImage _image;
    Status _status = Status::empty;
    QPointer<foundation::ImageRequest> _request;  // the load in flight, for this picture only
};

// Paints a picture covering `box` (centred, cropped), or the fallback text
// centred and scaled down to fit.
void paintCovering(class QPainter& p, const QRectF& box, const QImage& image);
void paintFallbackText(QPainter& p, const QRectF& box, const QString& text, double fontSize,
                       const QColor& colour);

}  // namespace user_interface
