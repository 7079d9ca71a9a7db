#pragma once

#include <QUrl>
#include <QWidget>

#include "auth/data/models/hide_phone_number_options.h"
#include "calling/data/models/my_call.h"

class QLabel;
class QPushButton;

namespace user_interface {
class AudioPlayback;
class MyAudioPlayer;
}  // namespace user_interface

namespace calling {

// The details of one call of the log: the day with a dot that tells whether the
// recording can be reached, time and outcome, talk time in words, the company
// number it passed through, the agent's own number, the number dialled (alias),
// the recording's player and a call back. Numbers stay masked here as everywhere.
class CallLogCard : public QWidget {
    Q_OBJECT
  public:
    CallLogCard(MyCall call, auth::HidePhoneNumberOptions hide, QWidget* parent = nullptr);

    // The recording's address when it may be played: http or https with a host;
    // anything else from the server is never handed to the player.
    static std::optional<QUrl> playableRecording(const QString& record);

    QLabel* titleLabel() const { return _title; }
    QLabel* dayLabel() const { return _day; }
    QLabel* detailsLabel() const { return _details; }
    // The recording's player: null without a playable recording.
    user_interface::MyAudioPlayer* player() const { return _player; }
    QLabel* recordingNote() const { return _recordingNote; }
    QPushButton* callBackButton() const { return _callBack; }
    // The recording could be loaded (the dot is green).
    bool recordingReachable() const { return _reachable; }

  Q_SIGNALS:
    void callBackRequested(const calling::MyCall& call);
    // The recording was tried: `reachable` as the dot now shows it.
    void recordingChecked(bool reachable);

  private:
    void _probe(const QUrl& url);
    void _setReachable(bool reachable);
    void _probeAnswered(bool reachable);

    MyCall _call;
    QLabel* _title = nullptr;
    QLabel* _day = nullptr;
    QWidget* _reachDot = nullptr;
    bool _reachable = false;
    bool _probed = false;
    QLabel* _details = nullptr;
    user_interface::MyAudioPlayer* _player = nullptr;
    user_interface::AudioPlayback* _probePlayer = nullptr;
    QLabel* _recordingNote = nullptr;
    QPushButton* _callBack = nullptr;
};

}  // namespace calling
