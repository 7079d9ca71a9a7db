/*
 * Shows one box button and puts a newly built one in its place when `setLook` brings a different
 * label, enabled or loading state.
 */
#include "dashboard/presentation/widgets/cart/box_button_slot.h"

#include <QVBoxLayout>

namespace dashboard {

BoxButtonSlot::BoxButtonSlot(user_interface::BoxButton::Params params, QWidget* parent)
    : QWidget(parent), _p(std::move(params)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    _make();
}

void BoxButtonSlot::setLook(const QString& label, bool enabled, bool loading) {
    if (label == _p.label && enabled == _p.enabled && loading == _p.loading) return;
    _p.label = label;
    _p.enabled = enabled;
    _p.loading = loading;
    _make();
}

void BoxButtonSlot::_make() {
    auto* next = new user_interface::BoxButton(_p, this);
    next->setObjectName(objectName().isEmpty() ? QStringLiteral("BoxButtonSlotButton")
                                               : objectName() + QStringLiteral("Button"));
    if (_button) {
        // The layout item that `replaceWidget` hands back belongs to the caller, so it is deleted
        // here. The old button goes by `deleteLater`, since a look can change from inside that
        // button's own tap.
        delete layout()->replaceWidget(_button, next);
        _button->deleteLater();
    } else {
        layout()->addWidget(next);
    }
    _button = next;
}

}  // namespace dashboard

#include "moc_box_button_slot.cpp"
