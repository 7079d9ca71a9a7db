#pragma once

#include <QWidget>
#include <functional>

#include "user_interface/presentation/widgets/buttons/box_button.h"

namespace dashboard {

// Holds the kit's box button whose look (label, active, loading) follows a state: a
// change makes a new button in the same place; the same look keeps the button.
class BoxButtonSlot : public QWidget {
    Q_OBJECT

  public:
    // `params.onTap` stays the action of every button the slot makes.
    explicit BoxButtonSlot(user_interface::BoxButton::Params params, QWidget* parent = nullptr);

    void setLook(const QString& label, bool enabled, bool loading = false);
    user_interface::BoxButton* button() const { return _button; }

  private:
    void _make();

    user_interface::BoxButton::Params _p;
    user_interface::BoxButton* _button = nullptr;
};

}  // namespace dashboard
