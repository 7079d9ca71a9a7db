#pragma once

#include <QApplication>

namespace foundation {

// A QApplication whose event delivery never lets an exception escape into Qt: a
// throwing slot or event handler is logged as "Uncaught app exception" and the
// event counts as not handled.
class GuardedApplication : public QApplication {
    Q_OBJECT

  public:
    GuardedApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace foundation
