#pragma once

#include <QMouseEvent>
#include <QPointF>
#include <QString>
#include <QWidget>
#include <functional>

class QLabel;
class QPainter;

// The pieces the contact result form's files share (result_contact*.cpp).
namespace dashboard::result_contact_parts {

// A widget (a row, the picture) that reports a press anywhere on it.
template <class Base>
class Tappable : public Base {
  public:
    explicit Tappable(std::function<void()> onTap, QWidget* parent = nullptr)
        : Base(parent), _onTap(std::move(onTap)) {
        this->setCursor(Qt::PointingHandCursor);
    }

  protected:
    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton && _onTap) _onTap();
    }

  private:
    std::function<void()> _onTap;
};
using TapRow = Tappable<QWidget>;

// A word-wrapped label in the bold of its font.
QLabel* bold(const QString& text, QWidget* parent);
// A camera drawn in strokes around `c`, 28 by 24 at `k` 1.
void drawCamera(QPainter& p, QPointF c, qreal k);

}  // namespace dashboard::result_contact_parts
