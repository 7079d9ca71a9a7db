#pragma once

#include <QCoroTask>
#include <QImage>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <vector>

#include "menu/utils/base64_images.h"

class QLabel;
class QListWidget;

namespace foundation {
class ModalRoute;
}

namespace menu {

// The importer of a CSV file of base64 pictures: the file is read and every row
// decoded off the interface thread, the preview shows each picture exactly as it
// will be saved (or "Not an image"), and saving writes the good ones into the
// pictures folder without overwriting anything, then reports how many were saved
// and how many failed.
class ConvertBase64 : public QWidget {
    Q_OBJECT

  public:
    // Asks the user for a CSV file; "" when cancelled. Replaceable (tests).
    using FilePicker = std::function<QString(QWidget* parent)>;
    static void setFilePicker(FilePicker picker);
    // Where the pictures are saved (tests point it elsewhere).
    static void setSaveDirectory(QString directory);

    struct Row {
        std::optional<Base64Images::Image> image;
        QImage thumbnail;
    };

    explicit ConvertBase64(QWidget* parent = nullptr);

    bool isScanning() const { return _isScanning; }
    bool isDownloading() const { return _isDownloading; }
    QString pickedFile() const { return _pickedFile; }
    const std::vector<Row>& rows() const { return _rows; }
    QListWidget* previewList() const { return _preview; }
    QLabel* stateLine() const { return _state; }
    QWidget* saveButton() const { return _save; }

    QCoro::Task<> pickFiles();
    void removeFile();
    QCoro::Task<> downloadFile();

  private:
    void _refresh();

    bool _isScanning = false;
    bool _isDownloading = false;
    QString _pickedFile;
    std::vector<Row> _rows;
    QWidget* _pick = nullptr;
    QWidget* _fileRow = nullptr;
    QLabel* _fileName = nullptr;
    QWidget* _remove = nullptr;
    QWidget* _save = nullptr;
    QLabel* _state = nullptr;
    QListWidget* _preview = nullptr;
};

struct MyMenuBottomSheet {
    // The importer in a bottom sheet over the navigator holding `context`.
    static foundation::ModalRoute* showConvertBase64(QWidget* context);
};

}  // namespace menu
