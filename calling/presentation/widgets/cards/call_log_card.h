#pragma once

#include <QUrl>
#include <QWidget>

#include "auth/data/models/hide_phone_number_options.h"
#include "calling/data/models/my_call.h"

class QLabel;
class QPushButton;

namespace user_interface {
class AudioPlayback;
}

namespace calling {

// The details of one call of the log: date, outcome, talk time, the company
// number it passed through, the agent's own number, the recording and a call
// back. Numbers stay masked here as everywhere.
class CallLogCard : public QWidget {
    Q_OBJECT
  public:
    CallLogCard(MyCall call, auth::HidePhoneNumberOptions hide, QWidget* parent = nullptr);

    // The recording's address when it may be played: http or https with a host;
    // anything else from the server is never handed to the player.
    static std::optional<QUrl> playableRecording(const QString& record);

    QLabel* titleLabel() const { return _title; }
    QLabel* detailsLabel() const { return _details; }
    QPushButton* playButton() const { return _play; }
    QLabel* recordingNote() const { return _recordingNote; }
    QPushButton* callBackButton() const { return _callBack; }
    // Null until the recording is first played.
    user_interface::AudioPlayback* player() const { return _player; }

  Q_SIGNALS:
    void callBackRequested(const calling::MyCall& call);

  private:
    void _togglePlayback(const QUrl& url);
    // "▶ Nghe ghi âm" / "▶ Play recording"
    QString _playLabel() const;

    MyCall _call;
    QLabel* _title = nullptr;
    QLabel* _details = nullptr;
    QPushButton* _play = nullptr;
    QLabel* _recordingNote = nullptr;
    QPushButton* _callBack = nullptr;
    user_interface::AudioPlayback* _player = nullptr;
};

}  // namespace calling
