#pragma once

#include <QCoroTask>
#include <QObject>

namespace foundation::net {

// Lets coroutines through one at a time, in arrival order.
//   co_await gate.enter(); ... gate.leave();
class SerialGate : public QObject {
    Q_OBJECT

  public:
    using QObject::QObject;

    QCoro::Task<void> enter();
    void leave();
    bool busy() const { return _busy; }

  Q_SIGNALS:
    void released();

  private:
    bool _busy = false;
};

// Leaves the gate when it goes out of scope (also when the holder throws).
class SerialGateHold {
  public:
    explicit SerialGateHold(SerialGate* gate) : _gate(gate) {}
    ~SerialGateHold() {
        if (_gate) _gate->leave();
    }
    SerialGateHold(const SerialGateHold&) = delete;
    SerialGateHold& operator=(const SerialGateHold&) = delete;

  private:
    SerialGate* _gate;
};

}  // namespace foundation::net
