#pragma once

#include <QPushButton>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>

#include "core/data/customer_summary/customer_detail_model.h"
#include "user_interface/presentation/widgets/customer_summary/summary_cells.h"

class QVBoxLayout;
class QVariantAnimation;

namespace user_interface {

// One button of the summary's tab row.
class CustomTab : public QPushButton {
    Q_OBJECT
  public:
    CustomTab(const QString& title, bool isSelected, bool isFirst, bool isLast,
              const CustomerTabOptions& options, QWidget* parent = nullptr);
    bool isSelected() const { return _selected; }
    // The button's fill: amber when selected, the brand's orange otherwise; a
    // change of tab eases it over CustomerTabView::animationMs.
    QColor fill() const { return _fill; }
    void setFill(const QColor& fill);

  private:
    bool _selected;
    QColor _fill;
    QString _shape;  // the style sheet but for its fill
};

// The five tabs of a customer's order picture: recent orders, top products by sales and by
// quantity, vouchers and spa vouchers. Lists are shown ten rows at a time behind an arrow,
// and one opened row position is shared by the orders and the voucher tabs.
class CustomerTabView : public QWidget {
    Q_OBJECT
  public:
    explicit CustomerTabView(std::optional<core::OrderInfo> orderInfo, CustomerTabOptions options,
                             QWidget* parent = nullptr);

    // A new order picture keeps the selected tab, the show-all flags and the opened row.
    void setOrderInfo(std::optional<core::OrderInfo> orderInfo);
    int currentIndex() const { return _index; }
    void setCurrentIndex(int index);
    std::optional<int> expandedRow() const { return _expandedRow; }

    static QString formatMoney(double amount);
    static QStringList tabTitles(bool vietnamese);

    // A change of tab eases the two buttons' fills, and a change of the rows shown
    // (an order opened or closed, ten rows or all) the panel's height, over this.
    static constexpr int animationMs = 300;
    QVariantAnimation* fillAnimation() const { return _fade; }
    QVariantAnimation* heightAnimation() const { return _resize; }
    CustomTab* tab(int index) const;

  private:
    void _rebuild();
    void _animateFills(int from, int to);
    void _animateHeight(int from);
    int _shownPanelHeight() const;
    QWidget* _body();
    QWidget* _buildTabContent1(const std::vector<core::LastThreeOrder>* list);
    QWidget* _buildTabContent(const std::vector<core::SkuSales>* list, bool showAll,
                              std::function<void(bool)> setShowAll);
    QWidget* _buildVoucherContent(const std::vector<core::Voucher>* list, bool showAll,
                                  std::function<void(bool)> setShowAll, bool spa);
    QWidget* _noData();
    QWidget* _footer(std::size_t count, bool showAll, std::function<void(bool)> setShowAll);
    void _toggleRow(int position);

    std::optional<core::OrderInfo> _orderInfo;
    CustomerTabOptions _options;
    int _index = 0;
    bool _showAllTopSales = false;
    bool _showAllTopQuantity = false;
    bool _showAllVouchers = false;
    bool _showAllSpaVouchers = false;
    std::optional<int> _expandedRow;
    QVBoxLayout* _layout = nullptr;
    QWidget* _content = nullptr;
    QVariantAnimation* _fade = nullptr;
    QVariantAnimation* _resize = nullptr;
};

}  // namespace user_interface
