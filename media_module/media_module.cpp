// The app's multimedia on Qt Multimedia, loaded on first use
// (user_interface::mediaBackend()). It links Qt (and GLib's TLS, for the
// authorities of network sources) alone: nothing of the app comes with it but the
// interface header.

#include <gio/gio.h>

#include <QAudioDevice>
#include <QAudioOutput>
#include <QCamera>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QObject>
#include <QPointer>
#include <QVideoFrame>
#include <QVideoSink>
#include <QVideoWidget>

#include "user_interface/presentation/widgets/media/media_backend.h"

namespace {

using user_interface::AudioPlayback;

// Adapts a QMediaPlayer and its audio output to the AudioPlayback interface. Both are children of
// this object, so the QObject base deletes them after the destructor's body has run.
class Playback : public QObject, public AudioPlayback {
  public:
    explicit Playback(QObject* parent) : QObject(parent) {
        _player = new QMediaPlayer(this);
        _output = new QAudioOutput(this);
        _player->setAudioOutput(_output);
        // One callback stands for position, playback state and media status alike and carries no
        // value, so a listener reads position(), state() and status() afresh. The listener is
        // looked up at each signal, which lets setListener() replace it later.
        const auto changed = [this] {
            if (_listener.changed) _listener.changed();
        };
        connect(_player, &QMediaPlayer::positionChanged, this, changed);
        connect(_player, &QMediaPlayer::playbackStateChanged, this, changed);
        connect(_player, &QMediaPlayer::mediaStatusChanged, this, changed);
        connect(_player, &QMediaPlayer::errorOccurred, this,
                [this](QMediaPlayer::Error error, const QString& reason) {
                    if (error != QMediaPlayer::NoError && _listener.failed)
                        _listener.failed(reason);
                });
    }
    // Stopped here, while _listener still exists, because stopping can emit signals that call it.
    ~Playback() override { _player->stop(); }

    QObject* object() override { return this; }
    void setListener(Listener listener) override { _listener = std::move(listener); }
    void setSource(const QUrl& source) override { _player->setSource(source); }
    QUrl source() const override { return _player->source(); }
    void play() override { _player->play(); }
    void pause() override { _player->pause(); }
    void stop() override { _player->stop(); }
    qint64 position() const override { return _player->position(); }
    void setPosition(qint64 positionMs) override { _player->setPosition(positionMs); }
    void setAudioOutput(const QByteArray& deviceId) override {
        // An empty id, or one that matches no present device, leaves the default in place: the id
        // of a headset that is now unplugged selects the default output.
        QAudioDevice chosen = QMediaDevices::defaultAudioOutput();
        for (const QAudioDevice& d : QMediaDevices::audioOutputs())
            if (!deviceId.isEmpty() && d.id() == deviceId) chosen = d;
        if (_output->device() != chosen) _output->setDevice(chosen);
    }

    State state() const override {
        switch (_player->playbackState()) {
            case QMediaPlayer::PlayingState:
                return State::playing;
            case QMediaPlayer::PausedState:
                return State::paused;
            case QMediaPlayer::StoppedState:
                break;
        }
        // StoppedState and a value the switch does not name both end here.
        return State::stopped;
    }

    Status status() const override {
        switch (_player->mediaStatus()) {
            case QMediaPlayer::NoMedia:
                return Status::none;
            case QMediaPlayer::LoadingMedia:
                return Status::loading;
            case QMediaPlayer::LoadedMedia:
                return Status::loaded;
            case QMediaPlayer::StalledMedia:
                return Status::stalled;
            case QMediaPlayer::BufferingMedia:
                return Status::buffering;
            case QMediaPlayer::BufferedMedia:
                return Status::buffered;
            case QMediaPlayer::EndOfMedia:
                return Status::ended;
            case QMediaPlayer::InvalidMedia:
                break;
        }
        return Status::invalid;
    }

  private:
    QMediaPlayer* _player = nullptr;
    QAudioOutput* _output = nullptr;
    Listener _listener;
};

// A widget that is its own video output: frames go from the camera through the session to this
// widget's sink, which shows them and offers them to _onFrame. The camera stays off until start().
class Preview : public QVideoWidget, public user_interface::CameraPreview {
  public:
    Preview(const QCameraDevice& device, QWidget* parent) : QVideoWidget(parent) {
        _camera = new QCamera(device, this);
        _session = new QMediaCaptureSession(this);
        _session->setCamera(_camera);
        _session->setVideoOutput(this);
        connect(_camera, &QCamera::errorOccurred, this,
                [this](QCamera::Error error, const QString& reason) {
                    if (error != QCamera::NoError && _onError) _onError(reason);
                });
        // With this object as the context, the handler runs in the widget's thread even when a
        // frame is announced from another one.
        connect(videoSink(), &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame& f) {
            // Without a handler a frame costs no more than this test. Otherwise frames too close
            // to the last one delivered are dropped: at an interval of 200 ms and a frame each 33
            // ms, the one at 198 ms is dropped and the one at 231 ms passes.
            if (!_onFrame) return;
            // Converting every frame is wasteful; the handler asked for a pace.
            if (_lastFrame.isValid() && _lastFrame.elapsed() < _intervalMs) return;
            _lastFrame.restart();
            _onFrame(f.toImage());
        });
    }
    ~Preview() override { _camera->stop(); }

    QWidget* widget() override { return this; }
    void start() override { _camera->start(); }
    void stop() override { _camera->stop(); }
    bool isActive() const override { return _camera->isActive(); }
    void setErrorHandler(std::function<void(const QString&)> handler) override {
        _onError = std::move(handler);
    }
    // An interval of 0 passes every frame, and an empty handler turns delivery off. _lastFrame is
    // left alone, so a replacement handler may first wait out the rest of the interval.
    void setFrameHandler(std::function<void(const QImage&)> handler, int intervalMs) override {
        _onFrame = std::move(handler);
        _intervalMs = intervalMs;
    }

  private:
    QCamera* _camera = nullptr;
    QMediaCaptureSession* _session = nullptr;
    std::function<void(const QString&)> _onError;
    std::function<void(const QImage&)> _onFrame;
    int _intervalMs = 0;
    QElapsedTimer _lastFrame;
};

user_interface::AudioDevice deviceOf(const QAudioDevice& device) {
    return {device.id(), device.description()};
}

}  // namespace

// Q_INTERFACES is what lets qobject_cast find MediaBackend on the loaded plugin; without it the
// cast yields null.
class MediaModule : public QObject, public user_interface::MediaBackend {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PelmMediaBackend_iid)
    Q_INTERFACES(user_interface::MediaBackend)

  public:
    user_interface::AudioPlayback* createAudioPlayback(QObject* parent) override {
        return new Playback(parent);
    }

    // Counted anew at each call, so a camera unplugged afterwards can leave a caller with an index
    // that is too high.
    int cameraCount() const override { return int(QMediaDevices::videoInputs().size()); }

    user_interface::CameraPreview* createCameraPreview(int index, QWidget* parent) override {
        const auto cameras = QMediaDevices::videoInputs();
        if (cameras.isEmpty()) return nullptr;
        // value() falls back to the first camera for an index out of range, negative ones
        // included: index 3 with two cameras opens the first. The parent owns the preview.
        return new Preview(cameras.value(index, cameras.first()), parent);
    }

    QList<user_interface::AudioDevice> audioOutputs() const override {
        QList<user_interface::AudioDevice> out;
        for (const QAudioDevice& device : QMediaDevices::audioOutputs())
            out.append(deviceOf(device));
        return out;
    }

    user_interface::AudioDevice defaultAudioOutput() const override {
        return deviceOf(QMediaDevices::defaultAudioOutput());
    }

    // The multimedia framework fetches network sources through GLib's TLS, whose
    // default database is the system's: it becomes the bundle's, for the whole process
    // (nothing else here uses GLib's TLS).
    void trustAuthorities(const QString& bundle) override {
        if (bundle.isEmpty()) return;
        GError* error = nullptr;
        GTlsDatabase* database =
            g_tls_file_database_new(QFile::encodeName(bundle).constData(), &error);
        // On failure the default database stays as it was, and the caller is not told: the warning
        // is the only trace.
        if (!database) {
            qWarning("media: the certificate bundle cannot be read: %s",
                     error ? error->message : "?");
            g_clear_error(&error);
            return;
        }
        g_tls_backend_set_default_database(g_tls_backend_get_default(), database);
        // The backend holds its own reference, so the one from creation is given up here.
        g_object_unref(database);
    }
};

#include "media_module.moc"
