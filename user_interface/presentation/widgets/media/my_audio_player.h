#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

#include "user_interface/presentation/widgets/media/media_backend.h"

class QLabel;
class QToolButton;

namespace core {
class AppBloc;
}

namespace user_interface {

// Plays the recording of a call inside a call-log entry: a thin progress bar
// with the elapsed time, and back 5 s, play or pause, forward 5 s. Only one
// recording plays at a time: a player that starts posts StopCurrentAudio on
// the AppBloc of its scope, and every other player pauses when the bus answers
// CurrentAudioStopped for a player not its own; a player also pauses
// when it is hidden or the application goes to the background. The playback
// itself (and the multimedia libraries behind it) comes with the first press.
class MyAudioPlayer : public QWidget {
    Q_OBJECT
  public:
    using Scale = std::function<double(double)>;
    // The call's counters: `call_time` (seconds since the epoch) and `duration` (seconds).
    struct CallTime {
        qint64 callTime = 0;
        int duration = 0;
    };

    MyAudioPlayer(Scale sy, Scale sx, QString url, CallTime callTime, std::function<void()> onPlay,
                  QWidget* parent = nullptr);
    ~MyAudioPlayer() override;

    // Null until the first press (or when the media module is missing).
    AudioPlayback* player() const { return _player; }

    // Seek targets in milliseconds for a position in milliseconds.
    static qint64 previousTarget(qint64 positionMs);
    static qint64 nextTarget(qint64 positionMs);
    // The time label for a position and the call's start time.
    static QString timeLabel(qint64 positionMs, qint64 callTime);
    // The filled fraction of the bar.
    static double fillFraction(qint64 positionMs, int duration);

    void _play();
    void _seekToPrevious();
    void _seekToNext();
    void _forcePause();

  protected:
    void hideEvent(QHideEvent* event) override;

  private:
    void _listener(QObject* stoppedBy);
    void _render();
    qint64 _position() const;
    bool _isPlaying() const;
    AudioPlayback* _ensurePlayback();
    core::AppBloc* _appBloc();

    Scale _sy, _sx;
    QString _url;
    CallTime _callTime;
    std::function<void()> _onPlay;
    AudioPlayback* _player = nullptr;
    QWidget* _bar = nullptr;
    QLabel* _time = nullptr;
    QToolButton* _middle = nullptr;
    QPointer<core::AppBloc> _listenedBloc;
    int _ownAnnouncements = 0;  // posted on the bus, not yet answered
};

}  // namespace user_interface
