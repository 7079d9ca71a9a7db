#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>
#include <optional>

namespace chatting {

// Still pictures of videos, made off the interface thread by the video stills
// module (video_stills.h), loaded with the first one.
struct VideoThumbnailer {
    enum class Format { jpeg, png };
    struct Request {
        QString source;  // a local file, or an http(s) address
        Format format = Format::jpeg;
        int maxWidth = 200;  // 0: free
        int maxHeight = 0;   // 0: free
        int timeMs = 500;
        int quality = 75;  // 0 to 100
    };

    // Only local files and http(s) addresses are handed to the decoder (no other protocol
    // of the media library is ever reached). Runs where it is called.
    static std::optional<QByteArray> generate(const Request& request);
    // The same on a worker thread.
    static QCoro::Task<std::optional<QByteArray>> generateAsync(Request request);
    static bool acceptsSource(const QString& source);

    // The length of a local video in milliseconds, read from its container; nothing when
    // the file is missing, is not a video, or cannot be read within `timeoutMs`.
    static std::optional<qint64> duration(const QString& path, int timeoutMs = 5000);
    static QCoro::Task<std::optional<qint64>> durationAsync(QString path, int timeoutMs = 5000);
};

// Shows a video without waiting for all of it: for a network video it first reads at most
// the first 200 000 bytes into a private temporary file and makes a quick picture of them,
// while a better picture of the whole video is made beside it; each picture that arrives
// replaces the one before. A local video skips the download.
class VideoThumbLoader : public QObject {
    Q_OBJECT
  public:
    static constexpr qint64 previewBytes = 200000;

    VideoThumbLoader(QString videoUrl, int width, QObject* parent = nullptr);
    void start();

    const QImage& image() const { return _image; }
    double aspectRatio() const { return _aspect; }
    bool finished() const { return _pending == 0; }

  Q_SIGNALS:
    void pictureChanged();
    void done();

  private:
    QCoro::Task<> _loadQuickThumb();
    QCoro::Task<> _loadHighQualityThumb();
    void _take(const std::optional<QByteArray>& bytes);
    void _finishOne();

    QString _url;
    int _width;
    QImage _image;
    double _aspect = 0;
    int _pending = 0;
};

}  // namespace chatting
