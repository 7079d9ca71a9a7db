#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

struct mpv_handle;

namespace user_interface {

// One libmpv player, configured to play only what the app hands it: no
// youtube-dl, no user configuration, no scripts, TLS verified, and only
// http and https addresses or files inside the app's own temporary media
// folder. Anything else is refused here, before mpv sees it.
class MpvPlayer : public QObject {
    Q_OBJECT
  public:
    enum class Output {
        render,  // frames are drawn by MpvVideoWidget through the render API
        none,    // no picture (headless playback: tests, audio-only use)
    };
    struct Options {
        Output output = Output::render;
        bool audio = true;
    };

    explicit MpvPlayer(QObject* parent = nullptr);
    explicit MpvPlayer(Options options, QObject* parent = nullptr);
    ~MpvPlayer() override;

    // Empty when the address may be played, else why not ("Invalid URL: " + address).
    static QString refusal(const QString& address);
    static bool isAllowed(const QString& address) { return refusal(address).isEmpty(); }
    // The folder of the app's own temporary media files (downloads), per user.
    static QString ownMediaFolder();

    bool isValid() const { return _mpv != nullptr; }
    mpv_handle* handle() const { return _mpv; }

    // Opens and starts playing; false (and nothing handed to mpv) when refused.
    bool open(const QString& address);
    void stop();
    void setPaused(bool paused);
    bool isLoaded() const { return _loaded; }
    double duration() const { return _duration; }
    double position() const { return _position; }
    // Why the last playback failed, in mpv's words ("" when it did not).
    QString lastError() const { return _lastError; }

  Q_SIGNALS:
    void fileLoaded();
    void playbackEnded(bool failed);
    void positionChanged(double seconds);
    void durationChanged(double seconds);

  private Q_SLOTS:
    void _drainEvents();

  private:
    void _configure(const Options& options);

    mpv_handle* _mpv = nullptr;
    bool _loaded = false;
    double _duration = 0;
    double _position = 0;
    QString _lastError;
};

}  // namespace user_interface
