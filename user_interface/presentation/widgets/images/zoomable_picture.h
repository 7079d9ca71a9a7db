#pragma once

#include <QFutureWatcher>
#include <QImage>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

#include "user_interface/presentation/widgets/images/image_viewer_opener.h"

namespace user_interface {

class NetworkPicture;

// A picture that can be zoomed (wheel, pinch, double click) and dragged,
// with the viewers' loading indicator and unsupported-image icon.
class ZoomablePicture : public QWidget {
    Q_OBJECT
  public:
    enum class Status { loading, loaded, failed };
    struct Bounds {
        bool fitIsSmallest = false;           // the smallest scale fits the picture
        std::optional<double> maxPixelScale;  // largest scale, in picture pixels
    };

    ZoomablePicture(std::function<double(double)> sy, Bounds bounds, QWidget* parent = nullptr);

    void setSource(ImageViewType type, const QString& url, const QByteArray& data = {});
    Status status() const { return _status; }
    const QImage& image() const { return _image; }
    double scale() const { return _scale; }
    double fitScale() const;
    bool isAtFit() const;
    void zoomBy(double factor, QPointF around);
    void resetZoom();

  Q_SIGNALS:
    void statusChanged();

  protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void wheelEvent(QWheelEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;
    bool event(QEvent*) override;
    void timerEvent(QTimerEvent*) override;
    void showEvent(QShowEvent*) override;
    void hideEvent(QHideEvent*) override;

  private:
    // Decodes on a worker thread; a newer source drops the result.
    void _decodeOffThread(std::function<QImage()> decode);
    void _setImage(const QImage& image);
    void _setFailed();
    void _clampOffset();
    // The loading indicator turns only while it shows: loading, on screen.
    void _updateSpin();
    double _sy(double v) const { return _syFn ? _syFn(v) : v; }

    std::function<double(double)> _syFn;
    Bounds _bounds;
    QImage _image;
    Status _status = Status::loading;
    NetworkPicture* _network = nullptr;
    QPointer<QFutureWatcher<QImage>> _decoding;
    double _scale = 1;
    QPointF _offset;  // picture centre relative to the widget centre
    bool _fitted = true;
    QPointF _dragFrom;
    bool _dragging = false;
    int _spinTimer = 0;
    int _spin = 0;
    bool _shown = false;  // between a show and a hide (a minimised window's too)
};

}  // namespace user_interface
