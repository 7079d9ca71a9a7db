#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace user_interface {

// The desktop save dialog of the viewers. Yields the chosen path, or an empty
// text when the user cancels. Tests replace the chooser.
class SaveDialog {
  public:
    using Chooser =
        std::function<QString(QWidget* parent, const QString& title, const QString& suggestedName)>;
    static QString choose(QWidget* parent, const QString& title, const QString& suggestedName);
    // An empty chooser restores the system dialog.
    static void setChooser(Chooser chooser);
};

}  // namespace user_interface
