#pragma once

#include <QFuture>
#include <QFutureWatcher>
#include <QImage>
#include <QObject>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <optional>

class QPainter;

namespace user_interface {

// A bitmap of the bundle drawn over a rectangle of its own aspect ratio (a page's background,
// scaled to cover the page), without holding up the frame that first shows it: the bitmap is
// decoded on a worker from the start, a paint at a size not met before draws it scaled on the
// fly (the part being painted only), and the picture of that size is made on a worker meanwhile;
// the paints after it draw that. Both ways give the same pixels (to a rounding).
class CoverPicture : public QObject {
    Q_OBJECT

  public:
    explicit CoverPicture(const QString& path, QObject* parent = nullptr);

    // The bitmap's own size (empty when it does not read).
    QSizeF naturalSize() const { return _natural; }
    // Draws the picture over `target` (logical pixels of the painter's device).
    void paint(QPainter& painter, const QRectF& target, qreal dpr);
    // The picture of that target is made (the paints draw it as it is).
    bool isPrepared(const QRectF& target, qreal dpr) const;

  Q_SIGNALS:
    void prepared();

  private:
    struct Placement {
        QRectF device;  // the target in device pixels
        QPoint origin;  // the device pixel the made picture starts at
        QSize pixels;
        qreal dpr = 1;
        bool operator==(const Placement&) const = default;
    };
    static Placement _placement(const QRectF& target, qreal dpr);
    void _makeWanted();

    QSizeF _natural;
    QFuture<QImage> _source;
    QImage _made;
    Placement _madeFor;
    QFutureWatcher<QImage> _making;
    std::optional<Placement> _makingFor;
    std::optional<Placement> _wanted;  // asked for while another was made
};

}  // namespace user_interface
