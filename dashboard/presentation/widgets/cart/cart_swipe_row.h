#pragma once

#include <QMargins>
#include <QWidget>
#include <functional>

#include "user_interface/utils/relative_builder.h"

namespace user_interface {
class Swipable;
}

namespace dashboard {

class MyCartInfoCard;

// A cart line's place in a list: the card can be swiped away either way, showing a pale
// red ground with a bin on the side it leaves bare; a release near either end calls
// `onRemoved`. A press and release without a drag is a tap on the card.
class CartSwipeRow : public QWidget {
  public:
    CartSwipeRow(MyCartInfoCard* card, std::function<void()> onRemoved,
                 const user_interface::Scale& s, QMargins margins, QWidget* parent);

    MyCartInfoCard* card() const { return _card; }
    user_interface::Swipable* swipable() const { return _swipe; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    user_interface::Scale _scale;
    MyCartInfoCard* _card = nullptr;
    user_interface::Swipable* _swipe = nullptr;
};

}  // namespace dashboard
