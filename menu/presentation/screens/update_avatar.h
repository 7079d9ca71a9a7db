#pragma once

#include <QCoroTask>
#include <QImage>
#include <QTemporaryFile>
#include <functional>
#include <memory>

#include "menu/presentation/widgets/profile_header.h"

class QLabel;

namespace user_interface {
class BoxButton;
}

namespace menu {

class InputButtonCustom;

// The full name and a new picture, cut to a square, sent as a profile update. The
// picture is written to a private temporary file with an unpredictable name,
// which lives as long as the screen.
class UpdateAvatar : public MenuPage {
    Q_OBJECT

  public:
    // Asks the user for a picture file; "" when cancelled. Replaceable (tests).
    using ImagePicker = std::function<QString(QWidget* parent)>;
    static void setImagePicker(ImagePicker picker);

    explicit UpdateAvatar(QString fullName, QWidget* parent = nullptr);

    InputButtonCustom* fullNameField() const { return _fullName; }
    QLabel* preview() const { return _preview; }
    QString avatarPath() const { return _avatarFile ? _avatarFile->fileName() : QString(); }
    bool isSending() const { return _sending; }

    // The gallery, then the cropping screen (a square framed by the agent).
    void pickImage();
    void updateUserInformation();

  private:
    QCoro::Task<> _pickImage();
    QCoro::Task<> _send(QString fullName);

    InputButtonCustom* _fullName = nullptr;
    QLabel* _preview = nullptr;
    std::unique_ptr<QTemporaryFile> _avatarFile;
    bool _sending = false;
};

}  // namespace menu
