#include "user_interface/utils/open_file_dialog.h"

#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>

#include "user_interface/presentation/localization/user_interface_strings.h"

namespace user_interface {

namespace {

QStringList run(QWidget* parent, OpenFileDialog::Kind kind, const QString& filter, bool many) {
    const QStringList texts = OpenFileDialog::labels();
    QFileDialog dialog(parent, texts.at(3), OpenFileDialog::startFolder(kind), filter);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(many ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setLabelText(QFileDialog::LookIn, texts.at(0));
    dialog.setLabelText(QFileDialog::FileName, texts.at(1));
    dialog.setLabelText(QFileDialog::FileType, texts.at(2));
    dialog.setLabelText(QFileDialog::Accept, texts.at(3));
    dialog.setLabelText(QFileDialog::Reject, texts.at(4));
    if (dialog.exec() != QDialog::Accepted) return {};
    return dialog.selectedFiles();
}

}  // namespace

QString OpenFileDialog::startFolder(Kind kind) {
    const QStandardPaths::StandardLocation where =
        kind == Kind::picture ? QStandardPaths::PicturesLocation
        : kind == Kind::video ? QStandardPaths::MoviesLocation
                              : QStandardPaths::DocumentsLocation;
    const QString folder = QStandardPaths::writableLocation(where);
    return !folder.isEmpty() && QDir(folder).exists() ? folder : QDir::homePath();
}

QStringList OpenFileDialog::labels() {
    const auto& t = ModuleLocalization::of(nullptr);
    return {t.fileDialogLookIn, t.fileDialogFileName, t.fileDialogFileType, t.fileDialogOpen,
            t.cancel};
}

QString OpenFileDialog::filter(Kind kind, const QStringList& extensions) {
    const auto& t = ModuleLocalization::of(nullptr);
    const QString name = kind == Kind::picture ? t.images
                         : kind == Kind::video ? QStringLiteral("Video")
                                               : t.files;
    return name + QStringLiteral(" (*.") + extensions.join(QStringLiteral(" *.")) +
           QLatin1Char(')');
}

QString OpenFileDialog::chooseOne(QWidget* parent, Kind kind, const QString& filter) {
    const QStringList files = run(parent, kind, filter, false);
    return files.isEmpty() ? QString() : files.first();
}

QStringList OpenFileDialog::chooseMany(QWidget* parent, Kind kind, const QString& filter) {
    return run(parent, kind, filter, true);
}

}  // namespace user_interface
