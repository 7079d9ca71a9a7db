/*
 * Lists a folder's media files and loads them in pages, with thumbnails made on a worker thread.
 * `_all` holds the paths of the last scan, while `_files` and `_thumbnails` are its loaded part,
 * matched by index. Each scan raises `_generation`, which lets a page begun before it be
 * recognised and dropped.
 */
#include "chatting/presentation/widgets/photo_manager/photo_library.h"

#include <QBuffer>
#include <QCoroFuture>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QPointer>
#include <QStandardPaths>
#include <QtConcurrent/QtConcurrentRun>

#include "chatting/presentation/widgets/thumb_video/video_thumbnailer.h"

namespace chatting {

using namespace Qt::StringLiterals;

const QStringList& PhotoLibrary::extensions() {
    static const QStringList list = {u"jpg"_s,  u"jpeg"_s, u"png"_s, u"gif"_s, u"bmp"_s,
                                     u"webp"_s, u"heic"_s, u"mp4"_s, u"mov"_s};
    return list;
}

bool PhotoLibrary::isVideo(const QString& path) {
    const QString p = path.toLower();
    return p.endsWith(u".mp4"_s) || p.endsWith(u".mov"_s);
}

PhotoLibrary::PhotoLibrary(QObject* parent) : QObject(parent) {
    connect(&_watcher, &QFileSystemWatcher::directoryChanged, this, [this] { _rescan(); });
}

QString PhotoLibrary::defaultFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
}

void PhotoLibrary::setFolder(const QString& folder) {
    // `removePaths` warns when given an empty list.
    if (!_watcher.directories().isEmpty()) _watcher.removePaths(_watcher.directories());
    _folder = folder;
    if (QFileInfo(folder).isDir()) _watcher.addPath(folder);
    _rescan();
}

void PhotoLibrary::_rescan() {
    ++_generation;
    _all.clear();
    _thumbnails.clear();
    _files.clear();
    // A page of the previous scan may still be running; clearing the flag lets the new first page
    // start without waiting for it.
    _loading = false;
    _atEnd = false;
    QStringList filters;
    for (const QString& e : extensions()) filters << u"*."_s + e << u"*."_s + e.toUpper();
    const QFileInfoList infos =
        QDir(_folder).entryInfoList(filters, QDir::Files | QDir::Readable, QDir::Time);
    for (const QFileInfo& i : infos) _all << i.absoluteFilePath();
    Q_EMIT reset();
    loadMore();
}

QByteArray PhotoLibrary::makeThumbnail(const QString& path, int maxSide) {
    if (isVideo(path)) {
        VideoThumbnailer::Request r;
        r.source = path;
        r.format = VideoThumbnailer::Format::png;
        r.maxWidth = 0;
        r.maxHeight = maxSide;
        r.quality = 75;
        r.timeMs = 0;
        return VideoThumbnailer::generate(r).value_or(QByteArray());
    }
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QSize s = reader.size();
    // The product is taken in 64 bits: 50000 x 50000 would overflow an int.
    if (!s.isValid() || qint64(s.width()) * s.height() > 400LL * 1000 * 1000) return {};
    // The shorter side becomes `maxSide`: with 200, 4000 x 2000 gives 400 x 200 and 2000 x 4000
    // gives 200 x 400.
    reader.setScaledSize(s.scaled(maxSide, maxSide, Qt::KeepAspectRatioByExpanding));
    const QImage img = reader.read();
    if (img.isNull()) return {};
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    img.save(&b, "PNG");
    return bytes;
}

void PhotoLibrary::loadMore() {
    if (_loading || _atEnd) return;
    // The number of loaded files is the offset of the next page. 95 files load as 40, 40 and 15,
    // the short page setting `_atEnd`; with 80, a third call finds an empty page and sets it
    // without a signal.
    const QStringList page = _all.mid(_files.size(), pageSize);
    if (page.isEmpty()) {
        _atEnd = true;
        return;
    }
    _loading = true;
    _loadPage(_generation, page);
}

QCoro::Task<> PhotoLibrary::_loadPage(int generation, QStringList paths) {
    QPointer<PhotoLibrary> self = this;
    auto future = QtConcurrent::run([paths] {
        QList<QByteArray> thumbs;
        for (const QString& p : paths) thumbs << makeThumbnail(p);
        return thumbs;
    });
    const QList<QByteArray> thumbs = co_await future;
    // `self` is tested first because `_generation` is a member. A stale page leaves `_loading`
    // alone, as it now belongs to the newer scan.
    if (!self || generation != _generation) co_return;
    _thumbnails += thumbs;
    _files += paths;
    _loading = false;
    if (paths.size() < pageSize) _atEnd = true;
    Q_EMIT pageLoaded();
}

}  // namespace chatting

#include "moc_photo_library.cpp"
