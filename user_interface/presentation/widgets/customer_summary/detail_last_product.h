#pragma once

#include <QWidget>
#include <optional>

#include "core/data/customer_summary/customer_detail_model.h"
#include "user_interface/presentation/widgets/customer_summary/summary_cells.h"

class QVBoxLayout;
class QVariantAnimation;

namespace user_interface {

// The customer's most recent order: its date, total (with the amount before discount
// struck through when they differ), discount and staff member, then its lines, three at
// first and all of them behind an arrow.
class DetailLastProduct : public QWidget {
    Q_OBJECT
  public:
    static constexpr int foldedLines = 3;
    static constexpr int animationMs = 300;

    // The dashboard's copy may be given no order picture: it counts as no order.
    DetailLastProduct(std::optional<core::OrderInfo> orderInfo, CustomerTabOptions options,
                      QWidget* parent = nullptr);

    // A new order picture keeps the unfolded state.
    void setOrderInfo(std::optional<core::OrderInfo> orderInfo);
    bool unfolded() const { return _unfolded; }

    // The sums over every line of an order.
    static double amountBeforeDiscount(const core::LastThreeOrder& order);
    static double discount(const core::LastThreeOrder& order);

  private:
    const core::LastThreeOrder* _latest() const;
    void _rebuild();
    QWidget* _body();
    QWidget* _buildSummary(const core::LastThreeOrder& order, QWidget* parent);
    QWidget* _buildLines(const core::LastThreeOrder& order, QWidget* parent);
    void _toggle();

    std::optional<core::OrderInfo> _orderInfo;
    CustomerTabOptions _options;
    bool _unfolded = false;
    QVBoxLayout* _layout = nullptr;
    QWidget* _content = nullptr;
    QVariantAnimation* _resize = nullptr;
};

}  // namespace user_interface
