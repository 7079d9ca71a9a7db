#include "user_interface/utils/dialog.h"

#include <QPainter>
#include <cmath>

#include "foundation/nav/navigator.h"
#include "user_interface/foundation/extensions/context_extensions.h"
#include "user_interface/presentation/widgets/buttons/three_bounce.h"
#include "user_interface/utils/color.h"
#include "user_interface/utils/relative_builder.h"

namespace user_interface {

namespace {

class LoaderBox : public QWidget {
  public:
    LoaderBox(const StaticRelativeBuilder& scale) {
        _radius = scale.sy(8);
        setFixedSize(int(std::ceil(scale.sy(60))), int(std::ceil(scale.sy(44))));
        auto* dots = new ThreeBounce(QColor::fromRgba(colors::brand), scale.sy(16), this);
        dots->resize(dots->sizeHint());
        dots->move((width() - dots->width()) / 2, (height() - dots->height()) / 2);
        setObjectName(QStringLiteral("loaderBox"));
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(rect()), _radius, _radius);
    }

  private:
    double _radius = 8;
};

}  // namespace

foundation::ModalRoute* MyDialog::showLoaderDialog(QWidget* context) {
    if (!foundation::Navigator::of(context)) return nullptr;
    foundation::ModalOptions options;
    options.barrierColor = defaultBarrierColor();
    options.barrierDismissible = false;
    options.canLeave = false;
    options.placement = foundation::PanelPlacement::center;
    return pushModal(context, false, new LoaderBox(StaticRelativeBuilder(context)), options,
                     {QStringLiteral("loader"), foundation::RouteKind::dialog});
}

}  // namespace user_interface
