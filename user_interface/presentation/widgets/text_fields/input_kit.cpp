#include "user_interface/presentation/widgets/text_fields/input_kit.h"

#include "user_interface/presentation/localization/user_interface_strings.h"

#include <QWidget>

namespace user_interface {

bool kitIsVietnamese(const QWidget* view) {
    return ModuleLocalization::of(view).isVietnamese();
}

QFont interFont(double pixelSize, int weight, bool italic) {
    QFont f(QStringLiteral("Inter"));
    f.setPixelSize(qMax(1, qRound(pixelSize)));
    f.setWeight(QFont::Weight(weight));
    f.setItalic(italic);
    return f;
}

}  // namespace user_interface
