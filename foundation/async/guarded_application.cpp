/*
 * Wraps Qt's event delivery in a catch-all: a throwing handler ends only its own event, and
 * control falls through to return false.
 */
#include "foundation/async/guarded_application.h"

#include "foundation/log/logger.h"

namespace foundation {

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        Logger::instance().uncaught(std::current_exception());
    }
    return false;
}

}  // namespace foundation

#include "moc_guarded_application.cpp"
