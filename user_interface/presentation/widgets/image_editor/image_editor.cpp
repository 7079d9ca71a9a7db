#include "user_interface/presentation/widgets/image_editor/image_editor.h"

#include <QBuffer>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "foundation/nav/navigator.h"
#include "user_interface/style/style.h"
#include "user_interface/utils/fonts.h"
#include "user_interface/utils/page_transition.h"

namespace user_interface {

using namespace Qt::StringLiterals;

double ImageEdits::ratioValue(CropRatio r) {
    switch (r) {
        case CropRatio::square:
            return 1.0;
        case CropRatio::r4x3:
            return 4.0 / 3.0;
        case CropRatio::r5x4:
            return 5.0 / 4.0;
        case CropRatio::r7x5:
            return 7.0 / 5.0;
        case CropRatio::r16x9:
            return 16.0 / 9.0;
        case CropRatio::free:
            return 0;
    }
    return 0;
}

QRect ImageEdits::cropRect(QSize size, CropRatio ratio) {
    const double r = ratioValue(ratio);
    if (r <= 0 || size.isEmpty()) return QRect(QPoint(0, 0), size);
    int w = size.width(), h = int(std::lround(w / r));
    if (h > size.height()) {
        h = size.height();
        w = int(std::lround(h * r));
    }
    return QRect((size.width() - w) / 2, (size.height() - h) / 2, w, h);
}

QImage ImageEdits::crop(const QImage& image, const QRect& rect) {
    return image.copy(rect.intersected(image.rect()));
}

QImage ImageEdits::rotate(const QImage& image, int quarterTurns) {
    const int q = ((quarterTurns % 4) + 4) % 4;
    if (q == 0) return image;
    QTransform t;
    t.rotate(90.0 * q);
    return image.transformed(t);
}

QImage ImageEdits::flipHorizontal(const QImage& image) { return image.mirrored(true, false); }
QImage ImageEdits::flipVertical(const QImage& image) { return image.mirrored(false, true); }

QImage ImageEdits::blur(const QImage& image, int radius) {
    if (radius <= 0 || image.isNull()) return image;
    QImage src = image.convertToFormat(QImage::Format_ARGB32);
    QImage tmp(src.size(), src.format()), out(src.size(), src.format());
    const int w = src.width(), h = src.height();
    auto pass = [&](const QImage& in, QImage& res, bool horizontal) {
        const int n = horizontal ? w : h, lines = horizontal ? h : w;
        for (int l = 0; l < lines; ++l) {
            long sum[4] = {0, 0, 0, 0};
            auto px = [&](int i) {
                const int c = std::clamp(i, 0, n - 1);
                return horizontal ? in.pixel(c, l) : in.pixel(l, c);
            };
            for (int i = -radius; i <= radius; ++i) {
                const QRgb p = px(i);
                sum[0] += qRed(p), sum[1] += qGreen(p), sum[2] += qBlue(p), sum[3] += qAlpha(p);
            }
            const int d = 2 * radius + 1;
            for (int i = 0; i < n; ++i) {
                const QRgb v =
                    qRgba(int(sum[0] / d), int(sum[1] / d), int(sum[2] / d), int(sum[3] / d));
                if (horizontal)
                    res.setPixel(i, l, v);
                else
                    res.setPixel(l, i, v);
                const QRgb add = px(i + radius + 1), sub = px(i - radius);
                sum[0] += qRed(add) - qRed(sub), sum[1] += qGreen(add) - qGreen(sub);
                sum[2] += qBlue(add) - qBlue(sub), sum[3] += qAlpha(add) - qAlpha(sub);
            }
        }
    };
    pass(src, tmp, true);
    pass(tmp, out, false);
    return out;
}

const std::vector<QColor>& ImageEdits::brushColours() {
    static const std::vector<QColor> colours = {Qt::black,
                                                Qt::white,
                                                QColor::fromRgba(colors::brushRed),
                                                QColor::fromRgba(colors::brushOrange),
                                                QColor::fromRgba(colors::brushYellow),
                                                QColor::fromRgba(colors::brushGreen),
                                                QColor::fromRgba(colors::brushBlue),
                                                QColor::fromRgba(colors::brushPurple)};
    return colours;
}

QImage ImageEdits::brush(const QImage& image, const QPolygonF& stroke, const QColor& colour,
                         double width) {
    QImage out = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter p(&out);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    if (stroke.size() == 1)
        p.drawPoint(stroke.first());
    else
        p.drawPolyline(stroke);
    return out;
}

QImage ImageEdits::text(const QImage& image, const QString& text, QPointF at, const QColor& colour,
                        double pixelSize) {
    QImage out = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter p(&out);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(user_interface::interFont(pixelSize, 600));
    p.setPen(colour);
    p.drawText(at, text);
    return out;
}

QImage ImageEdits::emoji(const QImage& image, const QString& emoji, QPointF at, double pixelSize) {
    return text(image, emoji, at, Qt::black, pixelSize);
}

QImage ImageEdits::filter(const QImage& image, Filter f) {
    if (f == Filter::none) return image;
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const QRgb p = line[x];
            int r = qRed(p), g = qGreen(p), b = qBlue(p);
            switch (f) {
                case Filter::grayscale: {
                    const int v = qGray(r, g, b);
                    r = g = b = v;
                    break;
                }
                case Filter::sepia: {
                    const int nr = std::min(255, int(0.393 * r + 0.769 * g + 0.189 * b));
                    const int ng = std::min(255, int(0.349 * r + 0.686 * g + 0.168 * b));
                    const int nb = std::min(255, int(0.272 * r + 0.534 * g + 0.131 * b));
                    r = nr, g = ng, b = nb;
                    break;
                }
                case Filter::invert:
                    r = 255 - r, g = 255 - g, b = 255 - b;
                    break;
                case Filter::warm:
                    r = std::min(255, r + 30), b = std::max(0, b - 30);
                    break;
                case Filter::cool:
                    r = std::max(0, r - 30), b = std::min(255, b + 30);
                    break;
                case Filter::none:
                    break;
            }
            line[x] = qRgba(r, g, b, qAlpha(p));
        }
    }
    return out;
}

QByteArray ImageEdits::encodePng(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

namespace {
QString ratioLabel(ImageEdits::CropRatio r) {
    using R = ImageEdits::CropRatio;
    switch (r) {
        case R::square:
            return u"1:1"_s;
        case R::r4x3:
            return u"4:3"_s;
        case R::r5x4:
            return u"5:4"_s;
        case R::r7x5:
            return u"7:5"_s;
        case R::r16x9:
            return u"16:9"_s;
        case R::free:
            break;
    }
    return u"Free"_s;
}

ImageEditorPage::Editor& editorOverride() {
    static ImageEditorPage::Editor e;
    return e;
}
}  // namespace

void ImageEditorPage::setEditor(Editor editor) { editorOverride() = std::move(editor); }

ImageEditorPage::ImageEditorPage(const QByteArray& bytes, QWidget* parent,
                                 std::vector<ImageEdits::CropRatio> cropRatios)
    : QWidget(parent), _cropRatios(std::move(cropRatios)) {
    _image.loadFromData(bytes);
    if (!_image.isNull()) _image = _image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor::fromRgba(colors::editorGround));
    setPalette(pal);
    _buildToolbar();
    if (cropping()) {
        setCursor(Qt::OpenHandCursor);
        setCropRatio(_cropRatios.front());
    }
}

void ImageEditorPage::setCropRatio(ImageEdits::CropRatio ratio) {
    if (_image.isNull()) return;
    // The largest frame of the ratio, centred where the frame stood.
    const QPointF centre =
        _cropFrame.isEmpty() ? QRectF(_image.rect()).center() : _cropFrame.center();
    QRectF frame = QRectF(ImageEdits::cropRect(_image.size(), ratio));
    frame.moveCenter(centre);
    _cropFrame = frame;
    moveCropFrame({});
}

void ImageEditorPage::moveCropFrame(QPointF delta) {
    QRectF frame = _cropFrame.translated(delta);
    const QRectF bounds(_image.rect());
    if (frame.left() < bounds.left()) frame.moveLeft(bounds.left());
    if (frame.top() < bounds.top()) frame.moveTop(bounds.top());
    if (frame.right() > bounds.right()) frame.moveRight(bounds.right());
    if (frame.bottom() > bounds.bottom()) frame.moveBottom(bounds.bottom());
    _cropFrame = frame;
    update();
}

void ImageEditorPage::_buildToolbar() {
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(8, 8, 8, 8);
    auto* top = new QHBoxLayout;
    auto button = [this](const QString& text, const QString& name) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setCursor(Qt::PointingHandCursor);
        b->setStyleSheet(
            u"QPushButton{color:white;background:%1;border-radius:6px;padding:6px 10px}"_s.arg(
                cssColor(colors::grey800)));
        return b;
    };
    auto* cancelB = button(symbols::cross(), u"cancel"_s);
    auto* undoB = button(symbols::undo(), u"undo"_s);
    auto* saveB = button(symbols::check(), u"save"_s);
    connect(cancelB, &QPushButton::clicked, this, &ImageEditorPage::cancel);
    connect(undoB, &QPushButton::clicked, this, &ImageEditorPage::undo);
    connect(saveB, &QPushButton::clicked, this, &ImageEditorPage::save);
    top->addWidget(cancelB);
    top->addStretch();
    top->addWidget(undoB);
    top->addWidget(saveB);
    col->addLayout(top);
    col->addStretch();
    _toolbar = new QWidget(this);
    auto* row = new QHBoxLayout(_toolbar);
    row->setContentsMargins(0, 0, 0, 0);
    auto* cropB = button(u"Crop"_s, u"crop"_s);
    if (cropping()) {
        // The cropping screen: undo has nothing to take back, and the tool bar holds
        // only the other ratios allowed.
        undoB->hide();
        for (const auto r : _cropRatios) {
            auto* b = button(ratioLabel(r), u"ratio"_s);
            connect(b, &QPushButton::clicked, this, [this, r] { setCropRatio(r); });
            row->addWidget(b);
        }
        row->addStretch();
        _toolbar->setVisible(_cropRatios.size() > 1);
        delete cropB;
        col->addWidget(_toolbar);
        return;
    }
    auto* cropMenu = new QMenu(cropB);
    const std::pair<QString, ImageEdits::CropRatio> ratios[] = {
        {u"Free"_s, ImageEdits::CropRatio::free}, {u"1:1"_s, ImageEdits::CropRatio::square},
        {u"4:3"_s, ImageEdits::CropRatio::r4x3},  {u"5:4"_s, ImageEdits::CropRatio::r5x4},
        {u"7:5"_s, ImageEdits::CropRatio::r7x5},  {u"16:9"_s, ImageEdits::CropRatio::r16x9}};
    for (const auto& [label, ratio] : ratios) {
        const auto r = ratio;
        cropMenu->addAction(label, this, [this, r] {
            apply(ImageEdits::crop(_image, ImageEdits::cropRect(_image.size(), r)));
        });
    }
    cropB->setMenu(cropMenu);
    auto* rotateB = button(symbols::rotate(), u"rotate"_s);
    connect(rotateB, &QPushButton::clicked, this, [this] { apply(ImageEdits::rotate(_image, 1)); });
    auto* flipB = button(symbols::flip(), u"flip"_s);
    connect(flipB, &QPushButton::clicked, this,
            [this] { apply(ImageEdits::flipHorizontal(_image)); });
    auto* blurB = button(u"Blur"_s, u"blur"_s);
    connect(blurB, &QPushButton::clicked, this, [this] { apply(ImageEdits::blur(_image, 6)); });
    auto* filterB = button(u"Filter"_s, u"filter"_s);
    auto* filterMenu = new QMenu(filterB);
    const std::pair<QString, ImageEdits::Filter> filters[] = {
        {u"B&W"_s, ImageEdits::Filter::grayscale},
        {u"Sepia"_s, ImageEdits::Filter::sepia},
        {u"Invert"_s, ImageEdits::Filter::invert},
        {u"Warm"_s, ImageEdits::Filter::warm},
        {u"Cool"_s, ImageEdits::Filter::cool}};
    for (const auto& [label, f] : filters) {
        const auto ff = f;
        filterMenu->addAction(label, this, [this, ff] { apply(ImageEdits::filter(_image, ff)); });
    }
    filterB->setMenu(filterMenu);
    auto* brushB = button(symbols::pencil(), u"brush"_s);
    auto* brushMenu = new QMenu(brushB);
    for (const QColor& c : ImageEdits::brushColours()) {
        QPixmap swatch(16, 16);
        swatch.fill(c);
        brushMenu->addAction(QIcon(swatch), c.name(), this, [this, c] {
            _brushColour = c;
            _tool = 1;
        });
    }
    brushB->setMenu(brushMenu);
    auto* textB = button(u"T"_s, u"text"_s);
    connect(textB, &QPushButton::clicked, this, [this] { _tool = 2; });
    auto* emojiB = button(symbols::smiley(), u"emoji"_s);
    connect(emojiB, &QPushButton::clicked, this, [this] { _tool = 3; });
    for (auto* b : {cropB, rotateB, flipB, blurB, filterB, brushB, textB, emojiB})
        row->addWidget(b);
    col->addWidget(_toolbar);
}

void ImageEditorPage::apply(const QImage& next) {
    if (next.isNull()) return;
    _history.push_back(_image);
    _image = next;
    update();
}

void ImageEditorPage::undo() {
    if (_history.empty()) return;
    _image = _history.back();
    _history.pop_back();
    update();
}

void ImageEditorPage::save() {
    if (_done) return;
    _done = true;
    if (_image.isNull()) {
        Q_EMIT finished(std::nullopt);
        return;
    }
    const QImage result =
        cropping() ? ImageEdits::crop(_image, _cropFrame.toAlignedRect()) : _image;
    Q_EMIT finished(std::optional<QByteArray>(ImageEdits::encodePng(result)));
}

void ImageEditorPage::cancel() {
    if (_done) return;
    _done = true;
    Q_EMIT finished(std::nullopt);
}

QRectF ImageEditorPage::_imageRect() const {
    if (_image.isNull()) return {};
    const QRectF area = rect().adjusted(8, 56, -8, -64);
    QSizeF s = QSizeF(_image.size()).scaled(area.size(), Qt::KeepAspectRatio);
    return QRectF(area.center().x() - s.width() / 2, area.center().y() - s.height() / 2, s.width(),
                  s.height());
}

QPointF ImageEditorPage::_toImage(const QPointF& p) const {
    const QRectF r = _imageRect();
    if (r.isEmpty()) return {};
    return QPointF((p.x() - r.left()) * _image.width() / r.width(),
                   (p.y() - r.top()) * _image.height() / r.height());
}

void ImageEditorPage::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (_image.isNull()) {
        p.setPen(Qt::white);
        p.drawText(rect(), Qt::AlignCenter, symbols::emDash());
        return;
    }
    p.drawImage(_imageRect(), _image);
    if (cropping()) {
        // The picture outside the frame dimmed; the frame's edge drawn.
        const QRectF r = _imageRect();
        const double k = r.width() / std::max(1, _image.width());
        const QRectF frame(r.left() + _cropFrame.left() * k, r.top() + _cropFrame.top() * k,
                           _cropFrame.width() * k, _cropFrame.height() * k);
        QPainterPath outside;
        outside.addRect(r);
        outside.addRect(frame);
        p.fillPath(outside, QColor::fromRgba(colors::black130));
        p.setPen(QPen(QColor::fromRgba(colors::white), 2));
        p.drawRect(frame);
        return;
    }
    if (_tool == 1 && _stroke.size() > 1) {
        p.setPen(QPen(_brushColour, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        QPolygonF shown;
        const QRectF r = _imageRect();
        for (const QPointF& q : _stroke)
            shown << QPointF(r.left() + q.x() * r.width() / _image.width(),
                             r.top() + q.y() * r.height() / _image.height());
        p.drawPolyline(shown);
    }
}

void ImageEditorPage::mousePressEvent(QMouseEvent* e) {
    if (!_imageRect().contains(e->position())) return;
    const QPointF at = _toImage(e->position());
    if (cropping()) {
        _dragFrom = at;
        setCursor(Qt::ClosedHandCursor);
        return;
    }
    if (_tool == 1) {
        _stroke = QPolygonF() << at;
    } else if (_tool == 2) {
        bool ok = false;
        const QString t =
            QInputDialog::getText(this, QString(), QString(), QLineEdit::Normal, QString(), &ok);
        if (ok && !t.isEmpty())
            apply(ImageEdits::text(_image, t, at, _brushColour, _image.height() / 12.0));
    } else if (_tool == 3) {
        apply(ImageEdits::emoji(_image, symbols::grinningFace(), at, _image.height() / 8.0));
    }
}

void ImageEditorPage::mouseMoveEvent(QMouseEvent* e) {
    if (cropping() && _dragFrom) {
        const QPointF at = _toImage(e->position());
        moveCropFrame(at - *_dragFrom);
        _dragFrom = at;
        return;
    }
    if (_tool == 1 && !_stroke.isEmpty()) {
        _stroke << _toImage(e->position());
        update();
    }
}

void ImageEditorPage::mouseReleaseEvent(QMouseEvent*) {
    if (cropping()) {
        _dragFrom.reset();
        setCursor(Qt::OpenHandCursor);
        return;
    }
    if (_tool == 1 && !_stroke.isEmpty()) {
        apply(ImageEdits::brush(_image, _stroke, _brushColour,
                                std::max(2.0, _image.width() / 150.0)));
        _stroke.clear();
    }
}

QCoro::Task<std::optional<QByteArray>> ImageEditorPage::edit(
    QWidget* context, QByteArray bytes, std::vector<ImageEdits::CropRatio> cropRatios) {
    if (editorOverride()) co_return editorOverride()(context, bytes);
    foundation::Navigator* nav = foundation::Navigator::of(context);
    if (!nav) co_return std::nullopt;
    auto* page = new ImageEditorPage(bytes, nullptr, std::move(cropRatios));
    if (!page->valid()) {
        delete page;
        co_return std::nullopt;
    }
    auto* route =
        new user_interface::PageTransition(page, user_interface::PageTransitionType::slideToLeft);
    connect(page, &ImageEditorPage::finished, page,
            [page](const std::optional<QByteArray>& result) {
                foundation::Navigator::closeRouteOf(page, result ? QVariant(*result) : QVariant());
            });
    const QVariant result = co_await nav->pushForResult(route);
    if (result.isValid() && result.canConvert<QByteArray>()) co_return result.toByteArray();
    co_return std::nullopt;
}

}  // namespace user_interface

#include "moc_image_editor.cpp"
