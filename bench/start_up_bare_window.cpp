// The bare window the start-up benchmark measures the app against: a Qt Widgets
// application that shows one 500 x 700 widget, with the same first-paint probe.
#include <QApplication>
#include <QWidget>

#include "foundation/launch/first_paint_probe.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.resize(500, 700);
    foundation::FirstPaintProbe::watch(&window);
    window.show();
    return QApplication::exec();
}
