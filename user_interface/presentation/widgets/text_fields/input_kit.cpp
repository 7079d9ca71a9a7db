#include "user_interface/presentation/widgets/text_fields/input_kit.h"

#include <QLocale>
#include <QWidget>

namespace user_interface {

bool kitIsVietnamese(const QWidget* view) {
    const QLocale locale = view ? view->locale() : QLocale();
    return locale.language() == QLocale::Vietnamese;
}

QFont interFont(double pixelSize, int weight, bool italic) {
    QFont f(QStringLiteral("Inter"));
    f.setPixelSize(qMax(1, qRound(pixelSize)));
    f.setWeight(QFont::Weight(weight));
    f.setItalic(italic);
    return f;
}

}  // namespace user_interface
