#pragma once

#include <QJsonObject>
#include <QLocalSocket>
#include <QObject>

#include "sip_agent.h"

// The engine's side of the channel: reads one JSON request per line from the
// app's socket, answers each with its id, and writes the agent's reports. The
// configuration ("getConfigs"/"setConfigs") lives here.
class EngineServer : public QObject {
    Q_OBJECT

  public:
    explicit EngineServer(QObject* parent = nullptr);
    ~EngineServer() override;

    // Connects to the app's socket; false when the agent or the socket fails.
    bool open(const QString& socketPath);

    static QJsonObject defaultConfigs();

  private:
    void _onReadyRead();
    void _handle(const QJsonObject& request);
    void _write(const QJsonObject& message);
    void _reply(long id, const QString& error, const QJsonValue& result);
    void _report(const EngineReport& report);
    void _applySettings();
    void _quit();

    QLocalSocket _socket;
    SipAgent _agent;
    QJsonObject _configs;
    bool _quitting = false;
};
