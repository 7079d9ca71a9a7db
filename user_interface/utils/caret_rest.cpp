/*
 * Watches the whole application's events through a filter and restarts a single-shot timer at each
 * sign of use. When the timer runs out, the application-wide cursor flash time is saved and set to
 * 0; the next input, or the destructor, puts the saved period back.
 */
#include "user_interface/utils/caret_rest.h"

#include <QApplication>
#include <QEvent>

namespace user_interface {

CaretRest::CaretRest(QObject* parent, int restAfterMs) : QObject(parent) {
    _flashTime = QApplication::cursorFlashTime();
    _quiet.setSingleShot(true);
    _quiet.setInterval(restAfterMs);
    connect(&_quiet, &QTimer::timeout, this, &CaretRest::_rest);
    if (QCoreApplication::instance()) QCoreApplication::instance()->installEventFilter(this);
    _quiet.start();
}

CaretRest::~CaretRest() { _wake(); }

bool CaretRest::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::Wheel:
        case QEvent::InputMethod:
        case QEvent::TouchBegin:
        case QEvent::FocusIn:
        case QEvent::WindowActivate:
            _wake();
            _quiet.start();
            break;
        default:
            break;
    }
    // The filter only watches: the event goes on to its receiver, so the key or click that ends
    // the rest still does its work.
    return QObject::eventFilter(watched, event);
}

void CaretRest::_rest() {
    if (_resting) return;
    // A blink someone else turned off stays off.
    _flashTime = QApplication::cursorFlashTime();
    if (_flashTime <= 0) return;
    _resting = true;
    // The fields stop their blink timers and show the caret.
    QApplication::setCursorFlashTime(0);
}

void CaretRest::_wake() {
    // Without this check, ordinary input would keep writing an old period over one set elsewhere.
    if (!_resting) return;
    _resting = false;
    QApplication::setCursorFlashTime(_flashTime);
}

}  // namespace user_interface

#include "moc_caret_rest.cpp"
