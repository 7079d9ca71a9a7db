/*
 * Asks for one picture through a replaceable function kept in a process-wide slot, or through the
 * app's own file dialog while that slot is empty.
 */
#include "user_interface/utils/picture_dialog.h"

#include "user_interface/utils/open_file_dialog.h"

namespace user_interface {

namespace {
PictureDialog::Chooser& chooser() {
    static PictureDialog::Chooser c;
    return c;
}
}  // namespace

QString PictureDialog::chooseOne(QWidget* parent) {
    // An empty std::function tests false, so passing one to setChooser brings the app's dialog
    // back.
    if (chooser()) return chooser()(parent);
    // the app's own picker, in the app's language
    return OpenFileDialog::chooseOne(
        parent, OpenFileDialog::Kind::picture,
        OpenFileDialog::filter(
            OpenFileDialog::Kind::picture,
            {QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("jpeg"),
             QStringLiteral("gif"), QStringLiteral("bmp"), QStringLiteral("webp")}));
}

void PictureDialog::setChooser(Chooser c) { chooser() = std::move(c); }

}  // namespace user_interface
