#pragma once

#include <qcoro/qcorotask.h>

#include <QPointer>
#include <QWidget>

#include "user_interface/presentation/widgets/media/mpv_player.h"

class QLabel;
class QSlider;
class QStackedLayout;
class QToolButton;

namespace user_interface {

class MpvVideoWidget;

// The full page that plays one video and saves it as MP4. Addresses other
// than http(s) and the app's own temporary files are refused before the
// player sees them.
class Video : public QWidget {
    Q_OBJECT
  public:
    explicit Video(const QString& url, QWidget* parent = nullptr);
    Video(const QString& url, MpvPlayer::Options options, QWidget* parent = nullptr);
    ~Video() override;

    QString url() const { return _url; }
    MpvPlayer* player() const { return _player; }
    bool downloading() const { return _downloading; }
    // The failure shown instead of the video ("" while there is none).
    QString failureText() const;

    void initDesktopVideoPlayer();

  Q_SIGNALS:
    // The close button was used; the page's opener pops it.
    void closeRequested();

  private:
    void _build();
    void _showFailure(const QString& text);
    void _closeVideo();
    QCoro::Task<> _downloadVideo();
    void _setDownloading(bool on);
    void _updateControls();

    QString _url;
    MpvPlayer::Options _options;
    QPointer<MpvPlayer> _player;
    MpvVideoWidget* _videoView = nullptr;
    bool _downloading = false;
    bool _started = false;
    bool _failed = false;
    QString _failureReason;
    QLabel* _playbackFailureLabel = nullptr;

    QStackedLayout* _pages = nullptr;
    QWidget* _spinnerPage = nullptr;
    QWidget* _failurePage = nullptr;
    QLabel* _failureLabel = nullptr;
    QWidget* _videoPage = nullptr;
    QToolButton* _closeButton = nullptr;
    QToolButton* _failureCloseButton = nullptr;
    QToolButton* _downloadButton = nullptr;
    QToolButton* _playButton = nullptr;
    QSlider* _seek = nullptr;
    QLabel* _time = nullptr;
};

}  // namespace user_interface
