#pragma once

#include <QFileInfo>
#include <QMargins>
#include <QStringList>
#include <QWidget>
#include <functional>

#include "user_interface/presentation/widgets/text_fields/input_kit.h"

class QHBoxLayout;
class QVBoxLayout;
class QPushButton;

namespace user_interface {

class PressButton;

// The attachment field of the ticket and task forms: a file button, a picture box
// (pictures or the camera sheet), and the chosen pictures and files, each with a
// remove button. Every change hands the owner the whole list as local files.
class FilesAndImagesPicker : public QWidget {
    Q_OBJECT
  public:
    // The file dialog offers exactly these, in this order.
    static const QStringList& allowedFileExtensions();
    static const QStringList& imageExtensions();
    // Whether a path may be taken as a file or as a picture (by its extension, any case).
    static bool isAllowedFile(const QString& path);
    static bool isImage(const QString& path);
    // The name filter of the file dialog, e.g. "Files (*.pdf *.doc ...)".
    static QString fileDialogFilter();
    static QString imageDialogFilter();

    // The system dialogs; each returns the chosen paths, nothing when cancelled, and may
    // throw. Tests replace them.
    using Dialog = std::function<QStringList(QWidget* parent)>;

    struct Params {
        Scale scale = Scale::current();
        QMargins margin;
        std::function<void(const QList<QFileInfo>&)> onImagesChanged;
        std::function<void(const QList<QFileInfo>&)> onFilesChanged;
        Dialog pickImagesDialog;  // the system picture dialog when not given
        Dialog pickFilesDialog;   // the system file dialog when not given
    };

    explicit FilesAndImagesPicker(Params params, QWidget* parent = nullptr);

    const QStringList& images() const { return _images; }
    const QStringList& files() const { return _files; }
    bool imagesLoading() const { return _imagesLoading; }
    bool filesLoading() const { return _filesLoading; }
    // Side of each picture as laid out: full width by sy(300) for one, squares of
    // sy(240) for two or three, sy(200) from four on.
    QSize imageTileSize() const;
    bool showsImagesTitle() const;
    bool showsFilesTitle() const;

    void _pickImages();
    void _pickFiles();
    void _removeImage(const QString& image);
    void _removeFile(const QString& file);
    void _openCamera();

    QPushButton* fileButton() const { return _fileButton; }
    PressButton* imageButton() const { return _imageButton; }
    PressButton* cameraButton() const { return _cameraButton; }

  private:
    void onImagesChanged();
    void onFilesChanged();
    void _redraw();
    QWidget* _renderTitle(const QString& title);
    QWidget* _renderImages();
    QWidget* _renderImageField(const QString& image, QSize tile);
    QWidget* _renderFiles();
    QWidget* _renderFileField(const QString& file);
    double _sx(double v) const { return _p.scale.sx ? _p.scale.sx(v) : v; }
    double _sy(double v) const { return _p.scale.sy ? _p.scale.sy(v) : v; }

    Params _p;
    QStringList _images;
    QStringList _files;
    bool _imagesLoading = false;
    bool _filesLoading = false;

    QPushButton* _fileButton = nullptr;
    PressButton* _imageButton = nullptr;
    PressButton* _cameraButton = nullptr;
    QVBoxLayout* _lists = nullptr;
    QWidget* _imagesTitle = nullptr;
    QWidget* _filesTitle = nullptr;
};

}  // namespace user_interface
