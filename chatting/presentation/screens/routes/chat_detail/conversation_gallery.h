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
// panel then closes and the composer takes the focus (taking back the last choice closes it
// too, sending nothing).
// This widget is the band the panel takes in its screen's layout; the panel itself lies
// over the screen from the band's bottom edge up, so that dragged taller it covers the
// conversation above (and its Send row stays in sight) instead of being cut to the band.
// Its camera cell opens the camera sheet.
class ConversationGallery : public QWidget {
    Q_OBJECT
  public:
    explicit ConversationGallery(std::function<void(QStringList files)> onPicked,
                                 QWidget* parent = nullptr);
    ~ConversationGallery() override;

    // Shown while the user wants it and the library has something to show.
    bool isOpen() const { return _open; }
    void setOpen(bool open);
    void toggle() { setOpen(!_open); }

    // The folder read (the Pictures folder unless set); setting it reads it again.
    void setFolder(const QString& folder);
    PhotoLibrary* library();
    ImagePickerBottomsheet* panel() const;
    // The line shown in the panel's place while the folder has nothing to pick.
    QLabel* emptyNotice() const { return _empty; }

  Q_SIGNALS:
    void openChanged(bool open);
    void picked();

  protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void _showLists();
    // The panel goes with the view this band lies in, over its bottom edge.
    void _followHost();
    void _placePanel();

    std::function<void(QStringList)> _onPicked;
    PhotoLibrary* _library = nullptr;
    QPointer<ImagePickerBottomsheet> _panel;
    QPointer<QWidget> _host;
    bool _showsPanel = false;
    QLabel* _empty = nullptr;
    QString _folder;
    bool _open = false;
};

}  // namespace chatting
