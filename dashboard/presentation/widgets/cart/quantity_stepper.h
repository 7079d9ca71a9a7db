#pragma once

#include <QAbstractButton>
#include <QWidget>
#include <optional>

#include "dashboard/data/models/cart/cart.h"
#include "user_interface/utils/relative_builder.h"

class QLineEdit;

namespace dashboard {

// A round minus or plus of the stepper, drawn at 40 % and inert while disabled.
class StepButton : public QAbstractButton {
    Q_OBJECT

  public:
    StepButton(bool plus, double diameter, QWidget* parent = nullptr);
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    bool _plus;
    double _diameter;
};

// The quantity stepper of the picker and of a cart line: a minus, a centred digits-only
// field (at most nine digits, widening with them) and a plus, within a product's bounds.
// - minus: active while the field is empty or above the lower bound; an empty field or
//   one below the bound becomes the bound, else it goes down by one;
// - plus: active without an upper bound or below it; an empty field becomes the lower
//   bound, else it goes up by one;
// - typing: a value below the lower bound becomes it, one above the upper bound becomes
//   that; an empty field stays empty.
class QuantityStepper : public QWidget {
    Q_OBJECT

  public:
    QuantityStepper(QuantityBounds bounds, std::optional<qint64> initial,
                    user_interface::Scale scale, QWidget* parent = nullptr);

    void setBounds(QuantityBounds bounds);
    const QuantityBounds& bounds() const { return _bounds; }
    // The field's value; none while it is empty.
    std::optional<qint64> value() const;
    void setValue(std::optional<qint64> value);
    bool hasEditFocus() const;

    QLineEdit* field() const { return _field; }
    StepButton* minusButton() const { return _minus; }
    StepButton* plusButton() const { return _plus; }

    void decrease();
    void increase();

  Q_SIGNALS:
    // A minus or plus tap, with the field's value after it.
    void stepped(qint64 value);
    // The agent typed: the value after its correction, or none for an empty field.
    void typed(std::optional<qint64> value);
    // The field lost the keyboard focus.
    void left();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void _onEdited(const QString& text);
    void _refresh();

    QuantityBounds _bounds;
    user_interface::Scale _scale;
    QLineEdit* _field = nullptr;
    StepButton* _minus = nullptr;
    StepButton* _plus = nullptr;
};

}  // namespace dashboard
