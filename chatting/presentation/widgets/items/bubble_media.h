#pragma once

#include <QCache>
#include <QCoroTask>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QSet>

#include "chatting/presentation/widgets/items/bubble_layout.h"

namespace chatting {

class VideoThumbLoader;

// The pictures of one message list: network pictures through the app's image cache, local
// pictures and thumbnail bytes decoded off the interface thread at a bounded size, and video
// stills through VideoThumbLoader. `picture` answers at once from memory and starts what is
// missing; `changed` follows when a picture arrives or fails.
class BubbleMedia : public QObject {
    Q_OBJECT
  public:
    // Pictures are decoded to at most this many pixels on their longer side.
    static constexpr int maxDecodedSide = 800;
    // Local pictures larger than this are not decoded at all.
    static constexpr qint64 maxLocalBytes = 64LL * 1024 * 1024;

    explicit BubbleMedia(QObject* parent = nullptr);

    BubblePicture picture(const QString& key);
    QPixmap covering(const QString& key, QSize size);
    void setBytes(const QString& key, const QByteArray& bytes);
    // The resources handed to the layouts.
    BubbleResources resources();
    void setEmotes(std::vector<std::pair<QString, QString>> emotes) { _emotes = std::move(emotes); }

    // Decodes bytes at a bounded size; a null image when they are no picture.
    static QImage decodeBounded(const QByteArray& bytes);
    static QImage decodeFileBounded(const QString& path);

  Q_SIGNALS:
    void changed(const QString& key);

  private:
    QCoro::Task<> _decodeFile(QString key, QString path);
    QCoro::Task<> _decodeBytes(QString key, QByteArray bytes);
    void _ready(const QString& key, const QImage& image);
    void _failed(const QString& key);
    void _dropScaled(const QString& key);

    QCache<QString, QImage> _images;
    QCache<QString, QPixmap> _scaled;
    QSet<QString> _failedKeys;
    QSet<QString> _loading;
    QHash<QString, QByteArray> _bytes;
    QHash<QString, VideoThumbLoader*> _videos;
    std::vector<std::pair<QString, QString>> _emotes;
};

}  // namespace chatting
