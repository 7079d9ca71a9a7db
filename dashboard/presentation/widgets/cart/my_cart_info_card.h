#pragma once

#include <QWidget>
#include <functional>

#include "dashboard/data/models/cart/cart.h"
#include "user_interface/utils/relative_builder.h"

class QCheckBox;
class QLabel;
class QPlainTextEdit;

namespace dashboard {

class QuantityStepper;

// One cart line: its picture (the name's initial), name, amount, quantity stepper and
// note, and, where its owner wants it, a check box. The card owns no data: it reports
// copies of its line with the quantity and note as edited.
// - `onPicked` (a check box is shown when it is given): a tap on the card or on the box;
//   an empty quantity (or one below 1) blocks it with the "fill in quantity" toast;
// - `onCommitted`: a step, or leaving a field, while checked or without a check box;
// - `onChanged`: every edit (steps, typing, note);
// - `onRemove`: the delete button, or the Del key while the card (not one of its text
//   fields) has the focus.
class MyCartInfoCard : public QWidget {
    Q_OBJECT

  public:
    struct Params {
        Cart cart;
        std::function<void(const Cart&, bool)> onPicked;
        std::function<void(const Cart&)> onCommitted;
        std::function<void(const Cart&)> onChanged;
        std::function<void()> onRemove;
        bool checked = false;
        user_interface::Scale scale = user_interface::Scale::current();
    };

    explicit MyCartInfoCard(Params params, QWidget* parent = nullptr);
    ~MyCartInfoCard() override;

    // The line as the card reports it: the owner's line with the card's quantity and note.
    Cart reported() const;
    const Cart& cart() const { return _p.cart; }
    // The owner's newer line: bounds, prices and the refill value follow it; the texts
    // follow it only where the agent is not editing.
    void setCart(const Cart& cart);
    bool isChecked() const { return _checked; }
    bool hasCheckBox() const { return bool(_p.onPicked); }
    // The owner's wish: a state other than the card's own is taken and reported.
    void setChecked(bool checked);
    // A tap on the card: the check state toggles (or the toast).
    void toggle();
    // The amount as the card shows it.
    QString amountText() const;

    QuantityStepper* stepper() const { return _stepper; }
    QPlainTextEdit* noteField() const { return _note; }
    QCheckBox* checkBox() const { return _box; }
    QWidget* removeButton() const { return _remove; }

    // As wide as its row lets it be; as tall as its content at its width.
    QSize sizeHint() const override;

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void _pick(bool checked);
    void _commit();
    void _leave();
    void _redraw();
    void _fitNote();

    Params _p;
    bool _checked = false;
    qint64 _quantity = 0;
    QLabel* _name = nullptr;
    QLabel* _amount = nullptr;
    QuantityStepper* _stepper = nullptr;
    QPlainTextEdit* _note = nullptr;
    QCheckBox* _box = nullptr;
    QWidget* _remove = nullptr;
};

}  // namespace dashboard
