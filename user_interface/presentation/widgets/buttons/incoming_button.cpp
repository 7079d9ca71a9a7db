/*
 * Builds a pill with a draggable knob and turns the drag into an answer or a decline. Swipable
 * moves the knob and reports through callbacks; these store the progress and side in the button
 * and ask both the pill and the knob to repaint. The pill fades the glyph on the side being
 * approached, while the knob takes on that side's colour. The knob keeps no swipe state of its own
 * and reads it from the button at each paint.
 */
#include "user_interface/presentation/widgets/buttons/incoming_button.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "user_interface/gen/assets.h"
#include "user_interface/presentation/widgets/container/swipable.h"
#include "user_interface/style/style.h"
#include "user_interface/utils/color.h"
#include "user_interface/utils/paint.h"

namespace user_interface {

namespace {
// Reads its owner through a raw pointer when painting, so it must not be painted after the owner
// is gone. A change in the owner's progress shows only once update() is called on the knob as
// well.
class Knob : public QWidget {
  public:
    Knob(IncomingButton* owner, const Scale& s) : QWidget(nullptr), _owner(owner), _s(s) {
        const int d = int(std::ceil(s.sy(80)));
        setFixedSize(d, d);
        setCursor(Qt::OpenHandCursor);
    }
    QSize sizeHint() const override { return size(); }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const double l = _owner->leftProgress();
        const double r = _owner->rightProgress();
        const QRectF c = QRectF(rect());
        const QColor red = QColor::fromRgba(colors::red);
        const QColor green = QColor::fromRgba(colors::green);
        auto glyph = [&](const QString& path, double size, QColor color) {
            p.drawPixmap(QPointF(c.center().x() - size / 2, c.center().y() - size / 2),
                         assetPixmap(path, QSizeF(size, size), color, devicePixelRatioF()));
        };
        switch (_owner->side()) {
            case IncomingButton::SwipeSide::none: {
                // With no side active the ring still takes its colour from progress that remains,
                // the left one first; the neutral colour appears only when both are zero.
                QColor border = l > 0   ? withOpacity(colors::red, l)
                                : r > 0 ? withOpacity(colors::green, r)
                                        : QColor::fromRgba(colors::white102);
                const double w = _s.sy(4);
                p.setPen(QPen(border, w));
                p.setBrush(Qt::NoBrush);
                // The pen is centred on the outline, so the ellipse is inset by half its width. At
                // a scale of 1 the 80-wide knob gets an ellipse of 76, and the 4-wide stroke ends
                // exactly at the widget's edge.
                p.drawEllipse(c.adjusted(w / 2, w / 2, -w / 2, -w / 2));
                glyph(glyphs::swipe, _s.sy(32), QColor::fromRgba(colors::white204));
                break;
            }
            case IncomingButton::SwipeSide::left:
            case IncomingButton::SwipeSide::right: {
                const bool left = _owner->side() == IncomingButton::SwipeSide::left;
                const double progress = left ? l : r;
                QColor fill = left ? red : green;
                fill.setAlphaF(progress);
                p.setPen(Qt::NoPen);
                p.setBrush(fill);
                p.drawEllipse(c);
                // Disc and glyph fade in together: a progress of 0.5 gives the glyph an alpha of
                // int(127.5) = 127.
                glyph(left ? glyphs::callEnd : glyphs::call, _s.sy(40),
                      withAlpha(colors::white, int(255 * progress)));
                break;
            }
        }
    }

  private:
    IncomingButton* _owner;
    Scale _s;
};
}  // namespace

IncomingButton::IncomingButton(Scale scale, std::function<void()> onAnswer,
                               std::function<void()> onDecline, QWidget* parent)
    : QWidget(parent), _s(std::move(scale)) {
    // Must come before the Swipable is set up, since its geometry below is taken from width() and
    // height().
    setFixedSize(sizeHint());
    _knob = new Knob(this, _s);
    Swipable::Params p;
    p.child = _knob;
    // The pill's width less the knob's: 320 - 80 = 240 at a scale of 1.
    p.maxOffset = _s.sx(320) - _s.sy(80);
    p.alignCenterHorizontal = true;
    // The handlers are captured by value and tested when called, so either may be empty.
    p.onSwipeRight = [onAnswer](QPointF) {
        if (onAnswer) onAnswer();
    };
    p.onSwipeLeft = [onDecline](QPointF) {
        if (onDecline) onDecline();
    };
    p.onSwipeRightChanged = [this](double v) {
        _right = v, _side = SwipeSide::right, update(), _knob->update();
    };
    p.onSwipeLeftChanged = [this](double v) {
        _left = v, _side = SwipeSide::left, update(), _knob->update();
    };
    // Only the side is reset; _left and _right keep the values last reported to them.
    p.onSwipeEnd = [this](QPointF) { _side = SwipeSide::none, update(), _knob->update(); };
    _swipe = new Swipable(std::move(p), this);
    _swipe->setGeometry(0, 0, width(), height());
    _swipe->setFixedHeight(height());
}

QSize IncomingButton::sizeHint() const {
    return QSize(int(std::ceil(_s.sx(320))), int(std::ceil(_s.sy(80))));
}

void IncomingButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF pill = QRectF(rect());
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgba(colors::white102));
    p.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
    const double box = _s.sx(80);
    const double g = _s.sy(40);
    // The nearer the knob, the fainter the glyph: a left progress of 0.25 draws it at 0.75.
    p.setOpacity(1 - _left);
    p.drawPixmap(QPointF(box / 2 - g / 2, pill.center().y() - g / 2),
                 assetPixmap(glyphs::callEnd, QSizeF(g, g), QColor::fromRgba(colors::red),
                             devicePixelRatioF()));
    // setOpacity replaces the earlier value rather than multiplying it, so the right glyph doesn't
    // inherit the left one's fade.
    p.setOpacity(1 - _right);
    p.drawPixmap(QPointF(pill.right() - box / 2 - g / 2, pill.center().y() - g / 2),
                 assetPixmap(glyphs::call, QSizeF(g, g), QColor::fromRgba(colors::green),
                             devicePixelRatioF()));
}

}  // namespace user_interface

#include "moc_incoming_button.cpp"
