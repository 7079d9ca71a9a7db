/*
 * Draws a sheet's background with rounded top corners and clips the content to the same outline,
 * and supplies the small drag handle. Painting and clipping build the path from the same rectangle
 * and radius, so they agree at every size; the mask is rebuilt on each resize.
 */
#include "user_interface/presentation/widgets/bottom_sheet/sheet_card.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "user_interface/style/style.h"
#include "user_interface/utils/paint.h"

namespace user_interface {

SheetCard::SheetCard(QWidget* content, double topRadius, QMargins padding, QWidget* parent)
    : QWidget(parent), _content(content), _radius(topRadius) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(padding);
    layout->setSpacing(0);
    // The card becomes the parent and so deletes the content with itself.
    content->setParent(this);
    layout->addWidget(content);
}

void SheetCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(topRoundedPath(QRectF(rect()), _radius), _colour);
}

void SheetCard::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A hard edge: what the content draws in the rounded corners is cut away.
    if (_radius > 0)
        setMask(QRegion(topRoundedPath(QRectF(rect()), _radius).toFillPolygon().toPolygon()));
    else
        clearMask();
}

void SheetCard::setColour(const QColor& colour) {
    // The colour does not affect the mask, so a repaint is enough.
    _colour = colour;
    update();
}

namespace {
class Handle : public QWidget {
  public:
    explicit Handle(QWidget* parent) : QWidget(parent) { setFixedSize(45, 5); }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor::fromRgba(colors::black115));
        // 2.5 is half the height of 5, which makes both ends full half circles.
        p.drawRoundedRect(QRectF(rect()), 2.5, 2.5);
    }
};
}  // namespace

QWidget* dragHandle(QWidget* parent) { return new Handle(parent); }

}  // namespace user_interface

#include "moc_sheet_card.cpp"
