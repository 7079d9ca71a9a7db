#pragma once

#include <QCoroTask>
#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <functional>
#include <optional>

#include "core/data/models/chat_info.h"

class QLabel;
class QToolButton;

namespace user_interface {
class NormalTextField;
}

namespace chatting {

// A chat picture in a disc of `side` pixels, covering it; nothing when it cannot be read.
QPixmap chatPictureDisc(const QImage& image, int side);
// Asks for one picture file; "" when the user cancels. The system dialog unless replaced.
using ChatImageChooser = std::function<QString(QWidget* parent)>;
QString chooseChatImage(QWidget* parent);
// Replaces the picture dialog of the chat editors (tests); an empty chooser restores it.
void setChatImageChooser(ChatImageChooser chooser);

// Changes a group's name and picture. The picture is cropped square and kept in a
// private temporary file until the page goes. The server's answer is handed to
// `onUpdated` before the page closes itself.
class ChatUpdate : public QWidget {
    Q_OBJECT
  public:
    struct Params {
        core::ChatInfo chatInfo;
        std::function<void(const core::ChatInfo&)> onUpdated;
    };
    ChatUpdate(Params params, QWidget* parent);
    ~ChatUpdate() override;

    const QString& name() const { return _name; }
    const QString& imagePath() const { return _image; }
    user_interface::NormalTextField* nameField() const { return _nameField; }
    QToolButton* doneButton() const { return _done; }
    QToolButton* cancelButton() const { return _cancel; }

    QCoro::Task<> _pickImage();
    void _startUpdating();

  private:
    QCoro::Task<> _update();
    void _renderAvatar();
    void _renderNameField();
    bool eventFilter(QObject* watched, QEvent* event) override;

    Params _p;
    QString _name;
    bool _submitted = false;
    QString _image;           // our own temporary file, "" for none
    bool _uploading = false;  // the file is being sent: the request lets it go
    QLabel* _avatar = nullptr;
    QToolButton* _done = nullptr;
    QToolButton* _cancel = nullptr;
    user_interface::NormalTextField* _nameField = nullptr;
};

// The top row of both editors: "Cancel" and "Done" over the chat background.
QWidget* chatEditorTopRow(QWidget* page, QToolButton** cancel, QToolButton** done);

}  // namespace chatting
