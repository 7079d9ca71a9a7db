#include "user_interface/utils/picture_dialog.h"

#include <QFileDialog>
#include <QStandardPaths>

namespace user_interface {

namespace {
PictureDialog::Chooser& chooser() {
    static PictureDialog::Chooser c;
    return c;
}
}  // namespace

QString PictureDialog::chooseOne(QWidget* parent) {
    if (chooser()) return chooser()(parent);
    return QFileDialog::getOpenFileName(
        parent, QString(), QStandardPaths::writableLocation(QStandardPaths::PicturesLocation),
        QStringLiteral("Images (*.png *.jpg *.jpeg *.gif *.bmp *.webp)"));
}

void PictureDialog::setChooser(Chooser c) { chooser() = std::move(c); }

}  // namespace user_interface
