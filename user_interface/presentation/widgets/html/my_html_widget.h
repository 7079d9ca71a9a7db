#pragma once

#include <QHash>
#include <QImage>
#include <QSet>
#include <QTextEdit>
#include <functional>

namespace user_interface {

// Draws a piece of HTML from the backend or a message. The HTML is sanitised
// first (allowlisted tags, no scripts, styles, event attributes or forms);
// links (#C84425) open through the checked launcher (http, https, mailto);
// pictures load only over http(s) through the image cache, as wide as the
// view, with a placeholder while loading and a broken-image box on failure;
// a tapped picture opens the full-screen viewer.
class MyHtmlWidget : public QTextEdit {
    Q_OBJECT
  public:
    MyHtmlWidget(const QString& html, std::function<double(double)> sy, QWidget* parent = nullptr);

    QString sanitizedHtml() const { return _html; }
    QStringList imageUrls() const { return _imageUrls; }
    // True when a picture was loaded for this address.
    bool imageLoaded(const QString& url) const { return _loaded.contains(url); }
    bool imageFailed(const QString& url) const { return _failed.contains(url); }

    bool _tapUrl(const QString& url);
    // The address of the picture under a point of the view, if any.
    QString imageAt(const QPoint& pos) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  Q_SIGNALS:
    void linkTapped(const QString& url, bool opened);

  protected:
    QVariant loadResource(int type, const QUrl& name) override;
    void resizeEvent(QResizeEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;

  private:
    void _refreshImages();
    QImage _placeholderFor(const QString& url) const;
    QImage _imageLoadingBuilder() const;
    double _sy(double v) const { return _syFn ? _syFn(v) : v; }
    int _contentWidth() const;

    std::function<double(double)> _syFn;
    QString _html;
    QStringList _imageUrls;
    QHash<QString, QImage> _loaded;
    QSet<QString> _failed;
    QString _pressedAnchor;
    QString _pressedImage;
    int _laidOutWidth = -1;
};

}  // namespace user_interface
