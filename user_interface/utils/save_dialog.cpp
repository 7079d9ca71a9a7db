#include "user_interface/utils/save_dialog.h"

#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>

namespace user_interface {

namespace {
SaveDialog::Chooser& chooser() {
    static SaveDialog::Chooser c;
    return c;
}
}  // namespace

QString SaveDialog::choose(QWidget* parent, const QString& title, const QString& suggestedName) {
    if (chooser()) return chooser()(parent, title, suggestedName);
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    // A save never replaces a file (it goes next to it under a fresh name), so
    // the dialog does not ask whether to replace one.
    return QFileDialog::getSaveFileName(parent, title, QDir(folder).filePath(suggestedName), {},
                                        nullptr, QFileDialog::DontConfirmOverwrite);
}

void SaveDialog::setChooser(Chooser c) { chooser() = std::move(c); }

}  // namespace user_interface
