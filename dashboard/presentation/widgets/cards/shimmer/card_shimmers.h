#pragma once

#include <functional>

#include "user_interface/presentation/widgets/shimmer/shimmer.h"

namespace dashboard {

// The placeholder cards the dashboard lists show while a page of theirs is on its way,
// each of its card's outline (bars from light grey shimmering to white).

// The order card: a half bar, two bars of 80 and 85 %, two of 65 and 60 %.
class OrderShimmer : public user_interface::ShimmerCard {
    Q_OBJECT
  public:
    explicit OrderShimmer(QWidget* parent = nullptr);
};

// The campaign card's five sections: 50 | 80, 85 | 60 | 100, 65 | 60 %.
class CampaignShimmer : public user_interface::ShimmerCard {
    Q_OBJECT
  public:
    explicit CampaignShimmer(QWidget* parent = nullptr);
};

// The reservation card: 50 | 80, 85 | 60, 70, 60 | 50 | 100 %.
class BookingShimmer : public user_interface::ShimmerCard {
    Q_OBJECT
  public:
    explicit BookingShimmer(QWidget* parent = nullptr);
};

// The contract card: a half header bar; a block 60 high and a bar of 60 %; a full bar;
// bars of 80 and 85 %; bars of 65 and 60 %; a block 40 high.
class ContractShimmer : public user_interface::ShimmerCard {
    Q_OBJECT
  public:
    explicit ContractShimmer(QWidget* parent = nullptr);
};

// The customer card: a half bar; bars of 80 and 85 %; a block 96 high; a block 60 high.
class CustomerShimmer : public user_interface::ShimmerCard {
    Q_OBJECT
  public:
    explicit CustomerShimmer(QWidget* parent = nullptr);
};

// The check-in row: the 120 square picture holding the first letter of the screen's
// `title`, and beside it bars of 60 and 80 % at the top and a full one at the bottom.
class CheckInShimmer : public user_interface::ShimmerCard {
    Q_OBJECT
  public:
    explicit CheckInShimmer(std::function<QString()> title, QWidget* parent = nullptr);
    QString letter() const;
    QSize sizeHint() const override;

  protected:
    void paintShimmer(QPainter& p, const QBrush& shine) override;

  private:
    std::function<QString()> _title;
};

}  // namespace dashboard
