/*
 * Merges a holder's requests for dispatch and delivery into at most one queued call of each kind,
 * and closes the holder once.
 */
#include "foundation/bloc/bloc_base.h"

#include <QMetaObject>

#include "foundation/di/type_name.h"

namespace foundation {

BlocBase::BlocBase(EventHandling handling, QObject* parent)
    : QObject(parent), _handling(handling) {}

BlocBase::~BlocBase() = default;

QString BlocBase::debugName() const { return typeName(typeid(*this)); }

void BlocBase::close() {
    if (_closed) return;
    // Set before _onClose(), so a nested close() returns at once.
    _closed = true;
    _onClose();
}

void BlocBase::_scheduleDispatch() {
    if (_dispatchScheduled) return;
    _dispatchScheduled = true;
    // Queued with `this` as context: a holder destroyed before the turn comes is
    // never called.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before the call, so a request made inside _dispatch() queues another turn
            // instead of being swallowed.
            _dispatchScheduled = false;
            _dispatch();
        },
        Qt::QueuedConnection);
}

void BlocBase::_scheduleDelivery() {
    if (_deliveryScheduled) return;
    _deliveryScheduled = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            _deliveryScheduled = false;
            _deliver();
        },
        Qt::QueuedConnection);
}

}  // namespace foundation

#include "moc_bloc_base.cpp"
