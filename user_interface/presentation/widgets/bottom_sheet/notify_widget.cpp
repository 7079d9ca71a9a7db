/*
 * Provides two sheet bodies: a fixed column with a picture, title and message, and a white panel
 * whose views scroll under a heading. The first draws its picture through a small private widget
 * and has no interaction of its own. In the second, the cross floats outside the layout, so it is
 * positioned at each resize, and its tap closes the enclosing route. Presses that land on the
 * panel clear the focus and pass on to the parent.
 */
#include "user_interface/presentation/widgets/bottom_sheet/notify_widget.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>
#include <cmath>

#include "foundation/nav/navigator.h"
#include "user_interface/gen/assets.h"
#include "user_interface/presentation/widgets/bottom_sheet/sheet_card.h"
#include "user_interface/presentation/widgets/buttons/my_icon_button.h"
#include "user_interface/presentation/widgets/dialog/dialog_frame.h"
#include "user_interface/style/style.h"
#include "user_interface/utils/paint.h"

namespace user_interface {

namespace {
class TintedCircle : public QWidget {
  public:
    TintedCircle(QString image, QColor accent, double height, double padding, QWidget* parent)
        : QWidget(parent),
          _image(std::move(image)),
          _accent(accent),
          _height(height),
          _padding(padding) {
        const QSizeF natural = assetSize(_image);
        // The width follows the picture's proportions: a 48 by 24 picture at height 100 becomes
        // 200 wide. An empty natural size is treated as square, which also avoids dividing by
        // zero.
        _width = natural.isEmpty() ? height : height * natural.width() / natural.height();
        // The diameter is the longer side plus the padding on both sides, so a 100 by 100 picture
        // with padding 20 gives 140. Rounding up keeps a fractional size from being cut.
        const int d = int(std::ceil(std::max(_width, _height) + 2 * padding));
        setFixedSize(d, d);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        QColor fill = _accent;
        // Only the copy is made translucent; the picture is tinted with the full accent.
        fill.setAlphaF(0.2);
        p.setBrush(fill);
        p.drawEllipse(QRectF(rect()));
        p.drawPixmap(QPointF((width() - _width) / 2, (height() - _height) / 2),
                     assetPixmap(_image, QSizeF(_width, _height), _accent, devicePixelRatioF()));
    }

  private:
    QString _image;
    QColor _accent;
    double _height, _padding, _width = 0;
};
}  // namespace

NotifyWidget::NotifyWidget(Scale s, const QString& title, const QString& message,
                           const QString& image, QColor accent, QWidget* parent)
    : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(dragHandle(this), 0, Qt::AlignHCenter);
    layout->addSpacing(int(s.sy(16)));
    layout->addWidget(new TintedCircle(image, accent, s.sy(100), s.sy(20), this), 0, Qt::AlignLeft);
    layout->addSpacing(int(s.sy(12)));
    layout->addWidget(kitLabel(title, s.sy(24), 600, this, Qt::AlignLeft));
    layout->addSpacing(int(s.sy(8)));
    layout->addWidget(kitLabel(message, s.sy(16), 400, this, Qt::AlignLeft, true,
                               QColor::fromRgba(colors::black153)));
}

BottomSheetBody::BottomSheetBody(const QString& title, QList<QWidget*> content, QWidget* parent)
    : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 0);
    layout->setSpacing(0);
    auto* heading = kitLabel(title, 18, 600, this);
    heading->setContentsMargins(24, 0, 24,
                                8);  // keeps clear of the cross; drawn 8 higher than its slot
    layout->addWidget(heading);
    // The heading already holds 8 of the gap in its own bottom margin, so both together make 16.
    layout->addSpacing(16 - 8);
    auto* area = new QScrollArea(this);
    area->setFrameShape(QFrame::NoFrame);
    // The column follows the viewport's width, so the views are fitted to it. That matters because
    // the horizontal scroll bar is switched off.
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* column = new QWidget;
    auto* columnLayout = new QVBoxLayout(column);
    columnLayout->setContentsMargins(0, 0, 0, 12);
    for (QWidget* w : content) columnLayout->addWidget(w);
    // The scroll area takes ownership of the column. Its layout is filled beforehand, as
    // QScrollArea expects the layout to be in place when the widget is set.
    area->setWidget(column);
    column->setAutoFillBackground(false);  // setWidget turns it on
    // The viewport must not fill its background either, or it would cover the panel painted by
    // paintEvent.
    area->viewport()->setAutoFillBackground(false);
    column->setAutoFillBackground(false);
    layout->addWidget(area, 1);
    // Left out of the layout on purpose: resizeEvent places it, and uses the pointer without a
    // check, so it must be set here.
    _close = new MyIconButton({.icon = glyphs::close,
                               .color = QColor(Qt::black),
                               .onTap = [this] { foundation::Navigator::closeRouteOf(this); },
                               .padding = 4,
                               .size = 24,
                               .noBackground = true},
                              this);
}

void BottomSheetBody::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    _close->resize(_close->sizeHint());
    // The two 4s match the button's padding, so the cross rather than its frame lines up with the
    // margins of 16 and 12. A button 32 wide in a panel of 400 lands at x 356, y 8.
    _close->move(width() - 16 - _close->width() + 4, 12 - 4);
    // Keeps the cross above the heading and the scroll area, which overlap its corner.
    _close->raise();
}

void BottomSheetBody::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(topRoundedPath(QRectF(rect()), 30), Qt::white);
}

void BottomSheetBody::mousePressEvent(QMouseEvent* event) {
    // Focus held by a widget outside this panel is left alone.
    if (QWidget* focused = QApplication::focusWidget(); focused && isAncestorOf(focused))
        focused->clearFocus();
    event->ignore();  // the sheet can still be dragged from here
}

}  // namespace user_interface

#include "moc_notify_widget.cpp"
