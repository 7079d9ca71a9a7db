#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>

class QTemporaryDir;

namespace user_interface {
class AudioPlayback;
}

namespace calling {

// The notice of a ringing incoming call, so that none goes unnoticed: a ring
// tone of our own on the output chosen for calls, looping until the call is
// answered, declined or over, and a desktop notification with the caller.
// One for the app; every step is skipped when its facility is missing (no
// media module, no notification server).
class IncomingCallAlert : public QObject {
    Q_OBJECT
  public:
    static IncomingCallAlert& instance();

    // `name` may be empty; `number` is the caller's as the engine reports it.
    void start(const QString& name, const QString& number);
    void stop();
    bool ringing() const { return _ringing; }

    // The ring tone: a WAV file of two mixed tones, 1 s on and 2 s off.
    static QByteArray ringTone();
    // The notification's title and body in the active language.
    static QString title();
    static QString body(const QString& name, const QString& number);

  Q_SIGNALS:
    // The tone was asked to play (the notification sent beside it).
    void rang();
    void stopped();

  private:
    explicit IncomingCallAlert(QObject* parent = nullptr);
    ~IncomingCallAlert() override;
    QString _tonePath();

    bool _ringing = false;
    user_interface::AudioPlayback* _player = nullptr;
    std::unique_ptr<QTemporaryDir> _dir;
};

}  // namespace calling
