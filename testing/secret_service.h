#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <optional>

namespace testing {

class KeyringPrompter;

// A private D-Bus session bus with a gnome-keyring Secret Service on it, for tests of
// the OS credential store. start() points this process's DBUS_SESSION_BUS_ADDRESS at
// the private bus: call it before anything in the process has used the session bus.
// Both daemons are stopped by their process ids when the fixture is destroyed; the
// keyring lives in a temporary folder.
//
// The keyring's questions (unlock, a new keyring's password) are answered by a
// prompter of this fixture on the same bus, in this process: it answers as told by
// answerPrompts() and counts what it was asked. It answers while this process runs
// its event loop (QCoro::waitFor, QTRY_*).
class SecretService {
  public:
    enum class Keyring {
        unlockedLogin,  // a "login" keyring made and unlocked at the start, as a desktop login does
        none,           // no keyring at all: the first write makes one, at a prompt
    };

    explicit SecretService(Keyring keyring = Keyring::unlockedLogin);
    ~SecretService();

    // False, with the reason in error(), when the daemons are missing or do not
    // come up.
    bool start();
    // The keyring daemon stops and starts again over the same files, as at the next
    // login: every keyring made at a prompt is locked now.
    bool restart();
    QString error() const { return _error; }
    QString busAddress() const { return _busAddress; }
    QString folder() const { return _dir.path(); }

    // What the agent answers to every following question: the password typed, or
    // none to cancel. Until told, every question is cancelled.
    void answerPrompts(std::optional<QString> password);
    // The questions shown so far (a password asked again after a wrong one counts
    // again).
    int promptsShown() const;

    SecretService(const SecretService&) = delete;
    SecretService& operator=(const SecretService&) = delete;

  private:
    bool fail(const QString& why);
    bool startKeyring(bool unlockLogin);

    Keyring _keyringKind;
    QTemporaryDir _dir;
    QProcess _bus;
    QProcess _keyring;
    QString _busAddress;
    QString _error;
    std::unique_ptr<KeyringPrompter> _prompter;
};

}  // namespace testing
