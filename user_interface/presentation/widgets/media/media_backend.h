#pragma once

// The app's seam to the system's multimedia (audio playback, cameras, audio
// devices). Its implementation links Qt Multimedia and lives in a module of its
// own (media_module/), mapped only when a player plays or a camera opens, so a
// start that never touches media maps none of those libraries.
//
// Pure virtual and header-only: the module shares nothing else with the app.
// Objects it makes are Qt objects owned by the parent they are given; they call
// back on the user-interface thread.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>
#include <QtPlugin>
#include <functional>

class QImage;
class QObject;
class QWidget;

namespace user_interface {

// One audio source played on the default output.
class AudioPlayback {
  public:
    enum class State { stopped, playing, paused };
    enum class Status { none, loading, loaded, stalled, buffering, buffered, ended, invalid };
    struct Listener {
        std::function<void()> changed;                      // position, state or status
        std::function<void(const QString& reason)> failed;  // the source cannot be played
    };

    virtual ~AudioPlayback() = default;

    // The Qt object behind it: its identity on the app-wide bus and its lifetime.
    virtual QObject* object() = 0;
    virtual void setListener(Listener listener) = 0;
    virtual void setSource(const QUrl& source) = 0;
    virtual QUrl source() const = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void stop() = 0;
    virtual qint64 position() const = 0;  // milliseconds
    virtual void setPosition(qint64 positionMs) = 0;
    virtual State state() const = 0;
    virtual Status status() const = 0;
    // The output device by its id (of `MediaBackend::audioOutputs`); an empty or
    // unknown id plays on the default output.
    virtual void setAudioOutput(const QByteArray& deviceId) = 0;
};

// A live camera picture.
class CameraPreview {
  public:
    virtual ~CameraPreview() = default;

    // The view showing the picture; deleting it ends the capture.
    virtual QWidget* widget() = 0;
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
    virtual void setErrorHandler(std::function<void(const QString& reason)> handler) = 0;
    // The captured frames as pictures, at most one per `intervalMs`.
    virtual void setFrameHandler(std::function<void(const QImage& frame)> handler,
                                 int intervalMs) = 0;
};

struct AudioDevice {
    QByteArray id;
    QString description;
};

class MediaBackend {
  public:
    virtual ~MediaBackend() = default;

    // Owned by `parent`.
    virtual AudioPlayback* createAudioPlayback(QObject* parent) = 0;
    virtual int cameraCount() const = 0;
    // The camera at `index` (the first one when out of range), owned by
    // `parent`; null when the system offers none.
    virtual CameraPreview* createCameraPreview(int index, QWidget* parent) = 0;
    virtual QList<AudioDevice> audioOutputs() const = 0;
    virtual AudioDevice defaultAudioOutput() const = 0;
    // Network sources are trusted by the authorities of the PEM file `bundle` (the
    // system's and the installation's own), as every other connection of the app.
    virtual void trustAuthorities(const QString& bundle) = 0;
};

// The media module, loaded on the first call (user-interface thread); null when
// it is not installed or does not load (the reason is logged once).
MediaBackend* mediaBackend();
// Whether the module is mapped (asking never loads it).
bool mediaBackendLoaded();

}  // namespace user_interface

#define PelmMediaBackend_iid "vn.pelm.desktop.MediaBackend/2"
Q_DECLARE_INTERFACE(user_interface::MediaBackend, PelmMediaBackend_iid)
