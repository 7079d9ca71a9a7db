#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace user_interface {

// The file picker every "choose a file" button opens: the toolkit's own dialog, so its
// labels follow the app's language (the desktop's dialog speaks the desktop's), starting
// in the user's folder for the kind of file asked for, never in the folder the app was
// started from.
class OpenFileDialog {
  public:
    enum class Kind { picture, video, document };

    // The folder the dialog opens in for `kind`: Pictures, Videos or Documents, the home
    // folder when the desktop has none of these.
    static QString startFolder(Kind kind);
    // The dialog's own texts in the current language, in the order look in, file name,
    // file type, open, cancel.
    static QStringList labels();
    // The dialog's list of file types: the kind's name in the current language, then the
    // extensions, as "Hình ảnh (*.png *.jpg)".
    static QString filter(Kind kind, const QStringList& extensions);

    // One file (empty when the user cancels), or several.
    static QString chooseOne(QWidget* parent, Kind kind, const QString& filter);
    static QStringList chooseMany(QWidget* parent, Kind kind, const QString& filter);
};

}  // namespace user_interface
