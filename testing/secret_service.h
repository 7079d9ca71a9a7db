#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace testing {

// A private D-Bus session bus with an unlocked gnome-keyring Secret Service on
// it, for tests of the OS credential store. start() points this process's
// DBUS_SESSION_BUS_ADDRESS at the private bus: call it before anything in the
// process has used the session bus. Both daemons are stopped by their process
// ids when the fixture is destroyed; the keyring lives in a temporary folder.
class SecretService {
  public:
    SecretService();
    ~SecretService();

    // False, with the reason in error(), when the daemons are missing or do not
    // come up.
    bool start();
    QString error() const { return _error; }
    QString busAddress() const { return _busAddress; }
    QString folder() const { return _dir.path(); }

    SecretService(const SecretService&) = delete;
    SecretService& operator=(const SecretService&) = delete;

  private:
    bool fail(const QString& why);

    QTemporaryDir _dir;
    QProcess _bus;
    QProcess _keyring;
    QString _busAddress;
    QString _error;
};

}  // namespace testing
