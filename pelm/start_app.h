#pragma once

#include <QCoro/QCoroTask>

class QWidget;

namespace pelm {

// The start-up sequence: fills the module list of the selected environment,
// lets every module register its services (all at once), then shows `window`
// at 500 x 700, centred, no smaller than that. A failure ends the sequence
// there and reaches the caller (spawn logs it as "Uncaught app exception").
QCoro::Task<> startApp(QWidget* window);

// The window options of start-up: 500 x 700, centred on its screen, resizable,
// with that as its minimum size.
void prepareWindow(QWidget* window);

}  // namespace pelm
