#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QFileSystemWatcher>
#include <QObject>
#include <QStringList>

namespace chatting {

// The pictures and videos of a folder of the user's (the Pictures folder unless they
// choose another), newest first, read page by page with a thumbnail for each; a change
// in the folder (QFileSystemWatcher) reads it again from the first page.
class PhotoLibrary : public QObject {
    Q_OBJECT
  public:
    static constexpr int pageSize = 40;
    static const QStringList& extensions();
    static bool isVideo(const QString& path);

    explicit PhotoLibrary(QObject* parent = nullptr);

    static QString defaultFolder();
    void setFolder(const QString& folder);
    QString folder() const { return _folder; }

    const QList<QByteArray>& thumbnails() const { return _thumbnails; }
    const QStringList& files() const { return _files; }
    bool loading() const { return _loading; }
    bool atEnd() const { return _atEnd; }

    // Ignored while a page loads or once the folder is exhausted.
    void loadMore();

    // A thumbnail of a picture or video (PNG, at most `maxSide` high); empty when none.
    static QByteArray makeThumbnail(const QString& path, int maxSide = 200);

  Q_SIGNALS:
    void pageLoaded();
    void reset();

  private:
    QCoro::Task<> _loadPage(int generation, QStringList paths);
    void _rescan();

    QString _folder;
    QStringList _all;
    QList<QByteArray> _thumbnails;
    QStringList _files;
    QFileSystemWatcher _watcher;
    bool _loading = false;
    bool _atEnd = false;
    int _generation = 0;
};

}  // namespace chatting
