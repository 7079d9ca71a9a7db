#pragma once

#include <QCoro/QCoroTask>

namespace foundation {

// Starts a coroutine nobody awaits. Whatever escapes it is caught and handed to
// the process-wide Logger as "Uncaught app exception"; nothing crosses the event
// loop. The coroutine runs on until it finishes; its frame then frees itself.
//
//     foundation::spawn(sendReport(report));   // sendReport takes its parameters by value
void spawn(QCoro::Task<> task);

}  // namespace foundation
