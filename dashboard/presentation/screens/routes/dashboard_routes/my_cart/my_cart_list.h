#pragma once

#include <QHash>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "dashboard/data/models/cart/cart.h"
#include "user_interface/presentation/widgets/buttons/my_icon_button.h"
#include "user_interface/utils/relative_builder.h"

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace user_interface {
class AppbarCustom1;
class BoxButton;
class ErrorView;
}  // namespace user_interface

namespace dashboard {

class BoxButtonSlot;
class MyCartInfoCard;
class MyCartsBloc;

// The signed-in agent's saved cart on this server: editable lines (quantity, note), each
// removable by a sideways swipe, its delete button or the Del key; check boxes, the
// totals of the checked lines per currency, and a button for them.
// - page (no `onCartsChosen`): a title bar with a check-all button; "Order creating"
//   opens the order form with the checked lines (see setOrderFormOpener);
// - sheet (`asSheet`, given by an open order form): no title bar; the lines the form
//   already holds (`usedProductIds`) start checked; "Add" hands back the checked lines
//   the form does not hold yet, with their product ids, to `onCartsChosen`.
// The list follows the saved carts as they change (an order that removed lines, a line
// saved from the catalogue); every edit and removal is saved at once.
class MyCartList : public QWidget {
    Q_OBJECT

  public:
    using CartsChosen =
        std::function<void(const std::vector<Cart>& lines, const std::vector<qint64>& ids)>;
    struct Params {
        bool asSheet = false;
        CartsChosen onCartsChosen;
        std::optional<std::vector<qint64>> usedProductIds;
        user_interface::Scale scale = user_interface::Scale::current();
    };

    explicit MyCartList(Params params, QWidget* parent = nullptr);
    ~MyCartList() override;

    // The lines shown, in the saved cart's order.
    const std::vector<Cart>& lines() const { return _lines; }
    // The checked lines in the order they were last checked or committed.
    const std::vector<Cart>& checkedLines() const { return _checked; }
    QString totalsText() const;
    bool allChecked() const;
    // The card of a line once it is built: cards are built as their lines come near the
    // shown part of the list (a long cart opens at once), null before.
    MyCartInfoCard* cardOf(qint64 idProduct) const;
    int builtCards() const { return int(_cards.size()); }

    // The bottom button's action (active while a line is checked).
    void submit();
    void checkAll();
    void removeLine(qint64 idProduct);

    QLabel* totalsLabel() const { return _totals; }
    user_interface::BoxButton* button() const;
    QWidget* checkAllButton() const { return _checkAll; }
    user_interface::ErrorView* emptyView() const { return _empty; }
    QScrollArea* scrollArea() const { return _scroll; }

    void scrollToTop();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void _follow();
    MyCartInfoCard* _makeCard(const Cart& line);
    // Builds the cards of the lines whose places come within reach of the view.
    void _buildNearby();
    bool _isChecked(qint64 idProduct) const;
    void _pick(const Cart& line, bool checked);
    void _committed(const Cart& line);
    void _changed(const Cart& line);
    void _removeChecked(qint64 idProduct);
    void _save(std::vector<Cart> lines);
    void _redraw();
    void _setButton();
    qint64 _userId() const;
    bool _used(qint64 idProduct) const;

    Params _p;
    QPointer<MyCartsBloc> _store;
    std::vector<Cart> _lines;
    bool _hasEntry = false;
    std::vector<Cart> _checked;
    QHash<qint64, QWidget*> _rows;  // the swipe wrapper of each line's card, or its stand-in
    QHash<qint64, MyCartInfoCard*> _cards;
    user_interface::AppbarCustom1* _bar = nullptr;
    user_interface::MyIconButton* _checkAll = nullptr;
    std::optional<bool> _checkAllFace;
    QScrollArea* _scroll = nullptr;
    QWidget* _listBody = nullptr;
    QVBoxLayout* _listColumn = nullptr;
    user_interface::ErrorView* _empty = nullptr;
    QLabel* _totals = nullptr;
    BoxButtonSlot* _button = nullptr;
    int _rowEstimate = 0;  // the height of a stand-in: the first built row's
};

}  // namespace dashboard
