#include "user_interface/presentation/widgets/html/my_html_widget.h"

#include <QAbstractTextDocumentLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTimer>

#include "foundation/html/html_sanitizer.h"
#include "foundation/image_cache/image_cache.h"
#include "foundation/launch/url_launcher.h"
#include "user_interface/presentation/widgets/images/image_viewer_opener.h"
#include "user_interface/style/style.h"

namespace user_interface {

MyHtmlWidget::MyHtmlWidget(const QString& html, std::function<double(double)> sy, QWidget* parent)
    : QTextEdit(parent), _syFn(std::move(sy)) {
    setReadOnly(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse);
    viewport()->setAutoFillBackground(false);
    setStyleSheet(QStringLiteral("QTextEdit { background: transparent; }"));
    document()->setDocumentMargin(0);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);

    QFont base(QStringLiteral("Inter"));
    base.setPixelSize(qMax(1, int(_sy(16))));
    document()->setDefaultFont(base);
    document()->setDefaultStyleSheet(
        QStringLiteral("body { color: %1; } a { color: %2; text-decoration: underline; }")
            .arg(cssColor(colors::black), cssColor(colors::red)));

    const auto result = foundation::HtmlSanitizer::sanitize(html);
    _html = result.html;
    // Each picture is a block of its own, as wide as the view. The sanitised
    // text holds no "<img" but the tags it wrote itself (all text is escaped).
    static const QRegularExpression img(QStringLiteral("(<img [^>]*/>)"));
    _html.replace(img, QStringLiteral("<div>\\1</div>"));
    _imageUrls = result.imageUrls;
    setHtml(_html);
    // Underlines in the link colour too.
    QTextCursor cursor(document());
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (!f.charFormat().isAnchor()) continue;
            cursor.setPosition(f.position());
            cursor.setPosition(f.position() + f.length(), QTextCursor::KeepAnchor);
            QTextCharFormat fmt;
            fmt.setUnderlineColor(QColor::fromRgba(colors::red));
            cursor.mergeCharFormat(fmt);
        }

    if (auto* cache = foundation::ImageCache::instance()) {
        for (const QString& url : std::as_const(_imageUrls)) {
            if (auto img = cache->cachedImage(url)) {
                _loaded.insert(url, *img);
                continue;
            }
            foundation::ImageRequest* picture = cache->load(url, this);
            connect(picture, &foundation::ImageRequest::ready, this,
                    [this, picture](const QImage& img) {
                        _loaded.insert(picture->url(), img);
                        picture->deleteLater();
                        _refreshImages();
                    });
            connect(picture, &foundation::ImageRequest::failed, this, [this, picture] {
                _failed.insert(picture->url());
                picture->deleteLater();
                _refreshImages();
            });
        }
    } else {
        for (const QString& url : std::as_const(_imageUrls)) _failed.insert(url);
    }
    _refreshImages();
}

int MyHtmlWidget::_contentWidth() const { return qMax(1, viewport()->width()); }

// Only the pictures of the content, and only from the image cache; never a
// local file, whatever the document asks for.
QVariant MyHtmlWidget::loadResource(int type, const QUrl& name) {
    // An empty answer would make QTextDocument read local files and data:
    // addresses itself, so every other request gets a non-empty nothing.
    const QString url = name.toString(QUrl::FullyEncoded);
    if (type != QTextDocument::ImageResource || !_imageUrls.contains(url))
        return QVariant(QByteArray());
    return _placeholderFor(url);
}

QImage MyHtmlWidget::_imageLoadingBuilder() const {
    // The shimmer card's still frame: a square with a picture icon.
    const int side = qMin(_contentWidth(), int(_sy(120)));
    QImage img(side, side, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgba(colors::grey200));
    p.drawRoundedRect(QRectF(0, 0, side, side), _sy(8), _sy(8));
    const double s = _sy(32);
    p.setPen(QPen(QColor::fromRgba(colors::black51), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(side / 2.0 - s / 2, side / 2.0 - s * 0.4, s, s * 0.8), s / 8, s / 8);
    return img;
}

QImage MyHtmlWidget::_placeholderFor(const QString& url) const {
    const int w = _contentWidth();
    if (_loaded.contains(url)) {
        const QImage& img = _loaded.value(url);
        return img.scaledToWidth(w, Qt::SmoothTransformation);
    }
    if (_failed.contains(url)) {
        // The broken-image box: the full width, sy(120) high, a grey icon in the middle.
        const int h = qMax(1, int(_sy(120)));
        QImage box(w, h, QImage::Format_ARGB32_Premultiplied);
        box.fill(Qt::transparent);
        QPainter p(&box);
        p.setRenderHint(QPainter::Antialiasing);
        const double s = _sy(32);
        const QRectF icon(w / 2.0 - s / 2, h / 2.0 - s * 0.4, s, s * 0.8);
        p.setPen(QPen(QColor::fromRgba(colors::grey500), 2));
        p.drawRoundedRect(icon, s / 8, s / 8);
        p.drawLine(icon.topLeft() + QPointF(s * 0.55, 0), icon.bottomLeft() + QPointF(s * 0.4, 0));
        return box;
    }
    return _imageLoadingBuilder();
}

void MyHtmlWidget::_refreshImages() {
    for (const QString& url : std::as_const(_imageUrls))
        document()->addResource(QTextDocument::ImageResource, QUrl(url), _placeholderFor(url));
    // Re-lay out with the new sizes.
    document()->markContentsDirty(0, document()->characterCount());
    updateGeometry();
    viewport()->update();
}

void MyHtmlWidget::resizeEvent(QResizeEvent* e) {
    QTextEdit::resizeEvent(e);
    if (_contentWidth() == _laidOutWidth) return;  // pictures only follow the width
    _laidOutWidth = _contentWidth();
    _refreshImages();
}

int MyHtmlWidget::heightForWidth(int w) const {
    QTextDocument* doc = document();
    const qreal old = doc->textWidth();
    doc->setTextWidth(w);
    const int h = qCeil(doc->size().height());
    doc->setTextWidth(old);
    return h + contentsMargins().top() + contentsMargins().bottom();
}

QSize MyHtmlWidget::sizeHint() const {
    const int w = width() > 0 ? width() : 300;
    return QSize(w, heightForWidth(w));
}

QSize MyHtmlWidget::minimumSizeHint() const { return QSize(0, heightForWidth(qMax(1, width()))); }

QString MyHtmlWidget::imageAt(const QPoint& pos) const {
    const QPointF docPos =
        pos + QPointF(horizontalScrollBar()->value(), verticalScrollBar()->value());
    const int at = document()->documentLayout()->hitTest(docPos, Qt::ExactHit);
    if (at < 0) return {};
    for (int candidate : {at, at - 1}) {
        if (candidate < 0) continue;
        QTextCursor c(document());
        c.setPosition(candidate);
        c.setPosition(candidate + 1, QTextCursor::KeepAnchor);
        const QTextCharFormat f = c.charFormat();
        if (f.isImageFormat()) return f.toImageFormat().name();
    }
    return {};
}

void MyHtmlWidget::mousePressEvent(QMouseEvent* e) {
    _pressedAnchor = anchorAt(e->position().toPoint());
    _pressedImage = imageAt(e->position().toPoint());
    if (!_pressedAnchor.isEmpty() || !_pressedImage.isEmpty()) {
        e->accept();
        return;
    }
    QTextEdit::mousePressEvent(e);
}

void MyHtmlWidget::mouseMoveEvent(QMouseEvent* e) {
    const QPoint p = e->position().toPoint();
    viewport()->setCursor(anchorAt(p).isEmpty() && imageAt(p).isEmpty() ? Qt::IBeamCursor
                                                                        : Qt::PointingHandCursor);
    QTextEdit::mouseMoveEvent(e);
}

void MyHtmlWidget::mouseReleaseEvent(QMouseEvent* e) {
    const QPoint p = e->position().toPoint();
    if (e->button() == Qt::LeftButton && !_pressedImage.isEmpty() && imageAt(p) == _pressedImage) {
        ImageViewArgs args;
        args.url = _pressedImage;
        args.heroTag = _pressedImage + QStringLiteral(" - ") + QString::number(quintptr(this));
        const QImage drawn = _placeholderFor(_pressedImage);
        args.width = drawn.width();
        args.height = drawn.height();
        _pressedImage.clear();
        ImageViewerOpener::viewImage(this, args);
        return;
    }
    if (e->button() == Qt::LeftButton && !_pressedAnchor.isEmpty() &&
        anchorAt(p) == _pressedAnchor) {
        const QString url = _pressedAnchor;
        _pressedAnchor.clear();
        _tapUrl(url);
        return;
    }
    QTextEdit::mouseReleaseEvent(e);
}

bool MyHtmlWidget::_tapUrl(const QString& url) {
    const bool opened = foundation::UrlLauncher::open(url);
    Q_EMIT linkTapped(url, opened);
    return opened;
}

}  // namespace user_interface

#include "moc_my_html_widget.cpp"
