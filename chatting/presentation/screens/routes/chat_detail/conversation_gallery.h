#pragma once

#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>

class QLabel;
class QVBoxLayout;

namespace chatting {

class ImagePickerBottomsheet;
class PhotoLibrary;

// The gallery panel under a conversation's composer: the newest pictures and videos of
// the user's Pictures folder in a grid, in the place the keyboard takes on a phone. It
// opens from the composer's gallery button; its library is read only once it is first
// opened, a page at a time, again from the start when the folder changes; a folder with
// nothing to pick shows a line that says so. What the user picks goes to `onPicked`; the
// panel then closes and the composer takes the focus.
class ConversationGallery : public QWidget {
    Q_OBJECT
  public:
    explicit ConversationGallery(std::function<void(QStringList files)> onPicked,
                                 QWidget* parent = nullptr);

    // Shown while the user wants it and the library has something to show.
    bool isOpen() const { return _open; }
    void setOpen(bool open);
    void toggle() { setOpen(!_open); }

    // The folder read (the Pictures folder unless set); setting it reads it again.
    void setFolder(const QString& folder);
    PhotoLibrary* library();
    ImagePickerBottomsheet* panel() const { return _panel; }
    // The line shown in the panel's place while the folder has nothing to pick.
    QLabel* emptyNotice() const { return _empty; }

  Q_SIGNALS:
    void openChanged(bool open);
    void picked();

  private:
    void _showLists();

    std::function<void(QStringList)> _onPicked;
    PhotoLibrary* _library = nullptr;
    ImagePickerBottomsheet* _panel = nullptr;
    QLabel* _empty = nullptr;
    QString _folder;
    bool _open = false;
};

}  // namespace chatting
