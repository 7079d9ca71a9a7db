#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace user_interface {

// The picture picker for one picture (the app's file dialog). Yields the chosen path, or an
// empty text when the user cancels. Tests replace the chooser.
class PictureDialog {
  public:
    using Chooser = std::function<QString(QWidget* parent)>;
    static QString chooseOne(QWidget* parent);
    static void setChooser(Chooser chooser);
};

}  // namespace user_interface
