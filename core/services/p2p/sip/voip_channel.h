#pragma once

#include <QCoro/QCoroTask>
#include <QJsonValue>
#include <QObject>
#include <QString>
#include <stdexcept>

namespace core {

// A request the VoIP engine refused or never answered.
class VoipChannelError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The method channel to the VoIP engine of TLS accounts: requests with a
// result, and the engine's reports ("registered", "incoming_call" …) as a signal.
class VoipChannel : public QObject {
    Q_OBJECT

  public:
    using QObject::QObject;

    // Opens the channel (starts the engine); does nothing when it is open.
    virtual void open() = 0;
    // Closes it; the engine ends on its own after a short, bounded wait in which
    // it unregisters.
    virtual void close() = 0;
    virtual bool isOpen() const = 0;

    // The engine's answer to `method`; throws VoipChannelError.
    virtual QCoro::Task<QJsonValue> invoke(QString method, QJsonValue args) = 0;

  Q_SIGNALS:
    void report(const QString& name, const QJsonValue& args);
    // The engine went away without being asked to (it crashed); a new one is
    // being started.
    void engineLost();
};

}  // namespace core
