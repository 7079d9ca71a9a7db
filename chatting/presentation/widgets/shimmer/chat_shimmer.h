#pragma once

#include "user_interface/presentation/widgets/shimmer/shimmer.h"

namespace chatting {

// The placeholder of a loading list: two rows of an avatar ("A", "B") and two
// bars, shimmering between light grey and white.
class ChatShimmer : public user_interface::Shimmer {
    Q_OBJECT

  public:
    explicit ChatShimmer(QWidget* parent = nullptr);
    QSize sizeHint() const override;

  protected:
    void paintShimmer(QPainter& p, const QBrush& shine) override;
};

}  // namespace chatting
