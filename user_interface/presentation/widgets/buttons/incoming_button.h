#pragma once

#include <QWidget>
#include <functional>

#include "user_interface/utils/relative_builder.h"

namespace user_interface {

class Swipable;

// The slider of the incoming-call screens: the knob rests in the middle of a pill;
// released near the right end it answers, near the left end it declines.
class IncomingButton : public QWidget {
    Q_OBJECT

  public:
    enum class SwipeSide { none, left, right };

    IncomingButton(Scale scale, std::function<void()> onAnswer, std::function<void()> onDecline,
                   QWidget* parent = nullptr);

    double leftProgress() const { return _left; }
    double rightProgress() const { return _right; }
    SwipeSide side() const { return _side; }
    Swipable* swipable() const { return _swipe; }
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    Scale _s;
    double _left = 0;
    double _right = 0;
    SwipeSide _side = SwipeSide::none;
    Swipable* _swipe;
    QWidget* _knob;
};

}  // namespace user_interface
