#include "user_interface/presentation/widgets/error_view.h"

#include <QLabel>
#include <QVBoxLayout>

#include "user_interface/gen/assets.h"
#include "user_interface/presentation/widgets/buttons/box_button.h"
#include "user_interface/presentation/widgets/dialog/dialog_frame.h"

namespace user_interface {

ErrorView::ErrorView(Params p, QWidget* parent) : QWidget(parent) {
    const auto& s = p.scale;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(int(s.sx(32)), 0, int(s.sx(32)), 0);
    layout->setSpacing(0);
    layout->addStretch(1);
    if (!p.icon.isEmpty()) {
        _icon = SvgGenImage{p.icon, {}, {}, false}.svg(s.sy(80), s.sy(80), Qt::black, this);
        layout->addWidget(_icon, 0, Qt::AlignHCenter);
        layout->addSpacing(int(s.sy(8)));
    }
    if (p.title && !p.title->isEmpty()) {
        _title = kitLabel(*p.title, s.sy(18), 700, this);
        layout->addWidget(_title);
    }
    _message = kitLabel(p.message, s.sy(16), 400, this, Qt::AlignCenter, true);
    layout->addWidget(_message);
    if (p.button) {
        p.button->setParent(this);
        layout->addWidget(p.button, 0, Qt::AlignHCenter);
    }
    layout->addStretch(1);
}

}  // namespace user_interface

#include "moc_error_view.cpp"
