#pragma once

#include <QLocalServer>
#include <QObject>
#include <QStringList>

namespace pelm {

// One running instance per user. The first launch listens on a local socket
// that only its user may open; a later launch hands it its arguments (the
// links it was started with) and ends. The running instance shows its window
// and handles the links.
class SingleInstance : public QObject {
    Q_OBJECT

  public:
    // `name`: the socket name; empty takes the per-user default.
    explicit SingleInstance(QString name = {}, QObject* parent = nullptr);
    ~SingleInstance() override;

    static QString defaultName();

    // Hands `arguments` to a running instance. True when one took them (this
    // process should then end); false when none runs.
    bool sendToRunning(const QStringList& arguments, int timeoutMs = 1000);
    // Starts listening; a stale socket of a crashed run is removed first. False
    // when listening failed (the instance then simply runs alone).
    bool listen();

    QString name() const { return _name; }

  Q_SIGNALS:
    // A later launch asked to be shown, with its arguments.
    void activated(const QStringList& arguments);

  private:
    void _onConnection();

    QString _name;
    QLocalServer _server;
};

}  // namespace pelm
