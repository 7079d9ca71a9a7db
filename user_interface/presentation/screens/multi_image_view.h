#pragma once

#include <qcoro/qcorotask.h>

#include <QList>
#include <QStringList>
#include <QWidget>
#include <functional>

#include "user_interface/presentation/widgets/images/image_viewer_opener.h"

class QStackedWidget;
class QToolButton;

namespace user_interface {

class ZoomablePicture;

// A pager of pictures (all network addresses or all local files) with zoom,
// and a download button that saves the picture on screen as PNG, never
// overwriting an existing file.
class MultiImageView : public QWidget {
    Q_OBJECT
  public:
    MultiImageView(QStringList images, ImageViewType type, int initialIndex,
                   std::function<double(double)> sy = {}, QWidget* parent = nullptr);

    int currentIndex() const { return _currentIndex; }
    void setCurrentIndex(int index);
    bool downloading() const { return _downloading; }
    ZoomablePicture* page(int index) const;
    int count() const { return int(_images.size()); }

    QCoro::Task<> _downloadImage();

  Q_SIGNALS:
    void closeRequested();
    void currentIndexChanged(int index);

  protected:
    void resizeEvent(QResizeEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;

  private:
    void _place();
    void _setDownloading(bool on);
    double _sy(double v) const { return _syFn ? _syFn(v) : v; }

    QStringList _images;
    ImageViewType _type;
    std::function<double(double)> _syFn;
    int _currentIndex = 0;
    bool _downloading = false;
    QStackedWidget* _pager = nullptr;
    QList<ZoomablePicture*> _pages;
    QToolButton* _download = nullptr;
    QToolButton* _close = nullptr;
    QWidget* _overlay = nullptr;
    QPointF _pressAt;
};

}  // namespace user_interface
