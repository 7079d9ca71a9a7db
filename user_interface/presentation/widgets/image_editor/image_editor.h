#pragma once

#include <QByteArray>
#include <QColor>
#include <QCoroTask>
#include <QImage>
#include <QPointF>
#include <QPolygonF>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

class QLabel;

namespace user_interface {

// The picture operations of the image editor, each on a copy.
struct ImageEdits {
    enum class CropRatio { free, square, r4x3, r5x4, r7x5, r16x9 };
    enum class Filter { none, grayscale, sepia, invert, warm, cool };

    // The ratio as width / height (0 for free).
    static double ratioValue(CropRatio ratio);
    // The largest rectangle of the ratio centred in an image of `size` (the whole image
    // for free).
    static QRect cropRect(QSize size, CropRatio ratio);
    static QImage crop(const QImage& image, const QRect& rect);
    // Quarter turns clockwise (negative: anticlockwise).
    static QImage rotate(const QImage& image, int quarterTurns);
    static QImage flipHorizontal(const QImage& image);
    static QImage flipVertical(const QImage& image);
    static QImage blur(const QImage& image, int radius);
    // The eight brush colours.
    static const std::vector<QColor>& brushColours();
    static QImage brush(const QImage& image, const QPolygonF& stroke, const QColor& colour,
                        double width);
    static QImage text(const QImage& image, const QString& text, QPointF at, const QColor& colour,
                       double pixelSize);
    static QImage emoji(const QImage& image, const QString& emoji, QPointF at, double pixelSize);
    static QImage filter(const QImage& image, Filter filter);
    static QByteArray encodePng(const QImage& image);
};

// The image editor page: the picture with a tool bar (crop in six ratios, blur, brush in
// eight colours, emoji, filters, flip, rotate, text), undo, cancel and save. It yields the
// edited picture as PNG bytes, or nothing when left without saving.
//
// Given allowed crop ratios it is the cropping screen instead: a frame of the first
// ratio over the picture, dragged to where the picture is cut (the tool bar offers
// the other ratios given), and save yields the framed part.
class ImageEditorPage : public QWidget {
    Q_OBJECT
  public:
    explicit ImageEditorPage(const QByteArray& bytes, QWidget* parent = nullptr,
                             std::vector<ImageEdits::CropRatio> cropRatios = {});

    bool cropping() const { return !_cropRatios.empty(); }
    // The cropping screen's frame, in the picture's pixels.
    QRectF cropFrame() const { return _cropFrame; }
    // Moves the frame by `delta` picture pixels, kept inside the picture.
    void moveCropFrame(QPointF delta);
    void setCropRatio(ImageEdits::CropRatio ratio);

    bool valid() const { return !_image.isNull(); }
    const QImage& image() const { return _image; }
    // The operations as the tool bar runs them (tests call them directly).
    void apply(const QImage& next);
    void undo();
    void save();
    void cancel();
    void setBrushColour(const QColor& c) { _brushColour = c; }
    void setTool(int tool) { _tool = tool; }

    // Pushes the page on the navigator of `context` and waits for its answer; with
    // crop ratios, the cropping screen.
    static QCoro::Task<std::optional<QByteArray>> edit(
        QWidget* context, QByteArray bytes, std::vector<ImageEdits::CropRatio> cropRatios = {});
    // Replaces the page (tests): an empty editor restores it.
    using Editor = std::function<std::optional<QByteArray>(QWidget*, const QByteArray&)>;
    static void setEditor(Editor editor);

  Q_SIGNALS:
    void finished(const std::optional<QByteArray>& bytes);

  protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;

  private:
    QRectF _imageRect() const;
    QPointF _toImage(const QPointF& p) const;
    void _buildToolbar();

    QImage _image;
    std::vector<QImage> _history;
    QColor _brushColour = Qt::red;
    int _tool = 0;  // 0 none, 1 brush, 2 text, 3 emoji
    QPolygonF _stroke;
    std::vector<ImageEdits::CropRatio> _cropRatios;
    QRectF _cropFrame;
    std::optional<QPointF> _dragFrom;  // where a drag of the frame began, in picture pixels
    bool _done = false;
    QWidget* _toolbar = nullptr;
};

}  // namespace user_interface
