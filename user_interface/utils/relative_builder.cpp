#include "user_interface/utils/relative_builder.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace user_interface {

namespace {
constexpr double kDesignWidth = 430;
constexpr double kDesignHeight = 932;
constexpr double kTextFactor = 1.5;
constexpr double kTextDivisor = 32;
}  // namespace

FontSizeValue& FontSizeValue::instance() {
    static FontSizeValue value;
    return value;
}

namespace {

// The pixel size a widget's own font was given for a text size, kept so that every later
// size is worked out from it (no rounding piles up over many changes).
constexpr const char* kBasePixels = "pelmBaseFontPixels";
constexpr const char* kBaseTextSize = "pelmBaseTextSize";
constexpr const char* kKeepsTextSize = "pelmKeepsTextSize";

// Every widget given a font of its own, and every list, takes the new text size at once:
// fonts grow and shrink by the ratio of the sizes, and lists lay their rows out again
// (their delegates measure through the scale functions, which read the size when called).
void followTextSize(double from, double to) {
    if (!qApp || from <= 0) return;
    const QWidgetList all = QApplication::allWidgets();
    for (QWidget* w : all) {
        // The rail and its badges keep the fixed sizes their fixed boxes are drawn for.
        if (!w->testAttribute(Qt::WA_SetFont) || w->property(kKeepsTextSize).toBool()) continue;
        QFont font = w->font();
        if (font.pixelSize() <= 0) continue;
        if (!w->property(kBasePixels).isValid()) {
            w->setProperty(kBasePixels, font.pixelSize());
            w->setProperty(kBaseTextSize, from);
        }
        const double base = w->property(kBasePixels).toDouble();
        const double baseSize = w->property(kBaseTextSize).toDouble();
        const int pixels = std::max(1, int(std::lround(base * to / baseSize)));
        if (pixels == font.pixelSize()) continue;
        font.setPixelSize(pixels);
        w->setFont(font);
    }
    for (QWidget* w : all) {
        if (auto* view = qobject_cast<QAbstractItemView*>(w)) {
            view->doItemsLayout();
            view->viewport()->update();
        } else {
            w->update();
        }
    }
}

}  // namespace

void FontSizeValue::setSize(double size) {
    if (size == _size) return;
    const double from = _size;
    _size = size;
    // Before anyone hears of it: what is built anew for the new size keeps its fonts.
    followTextSize(from, size);
    Q_EMIT changed(size);
}

namespace {

double relativeSx(double fontSize, double v) {
    const double h = RelativeBuilder::referenceHeight;
    const double w = RelativeBuilder::referenceWidth;
    return ((v * (std::min(h, w) / kDesignWidth)) * kTextFactor) * (fontSize / kTextDivisor);
}

double relativeSy(double fontSize, double v) {
    const double h = RelativeBuilder::referenceHeight;
    const double w = RelativeBuilder::referenceWidth;
    return ((v * (std::max(h, w) / kDesignHeight)) * kTextFactor) * (fontSize / kTextDivisor);
}

}  // namespace

Scale Scale::relative(double fontSize) {
    Scale scale;
    scale.sx = [=](double v) { return relativeSx(fontSize, v); };
    scale.sy = [=](double v) { return relativeSy(fontSize, v); };
    return scale;
}

Scale Scale::current() {
    // Read at every call: what keeps these functions (a delegate, a painted view) draws
    // with the text size of the moment.
    Scale scale;
    scale.sx = [](double v) { return relativeSx(FontSizeValue::get(), v); };
    scale.sy = [](double v) { return relativeSy(FontSizeValue::get(), v); };
    return scale;
}

Scale Scale::forWindow(QSize size) {
    const double h = size.height();
    const double w = size.width();
    Scale scale;
    scale.sx = [=](double v) { return v * (std::min(h, w) / kDesignWidth); };
    scale.sy = [=](double v) { return v * (std::max(h, w) / kDesignHeight); };
    return scale;
}

double sx(double value) { return relativeSx(FontSizeValue::get(), value); }
double sy(double value) { return relativeSy(FontSizeValue::get(), value); }

StaticRelativeBuilder::StaticRelativeBuilder(const QWidget* context) : _context(context) {}

QSize StaticRelativeBuilder::size() const {
    if (_context) return _context->window()->size();
    if (auto* screen = QGuiApplication::primaryScreen()) return screen->size();
    return {500, 700};
}

double StaticRelativeBuilder::sx(double value) const { return Scale::forWindow(size()).sx(value); }
double StaticRelativeBuilder::sy(double value) const { return Scale::forWindow(size()).sy(value); }

Scale StaticRelativeBuilder::scale() const {
    StaticRelativeBuilder self = *this;
    Scale scale;
    scale.sx = [self](double v) { return self.sx(v); };
    scale.sy = [self](double v) { return self.sy(v); };
    return scale;
}

RelativeBuilder::RelativeBuilder(Builder builder, QWidget* parent)
    : QWidget(parent), _builder(std::move(builder)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    QPointer<RelativeBuilder> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self && !self->isLaidOut()) self->buildNow();
    });
    connect(&FontSizeValue::instance(), &FontSizeValue::changed, this, [this] {
        if (isLaidOut()) _rebuild();
    });
}

void RelativeBuilder::buildNow() {
    if (isLaidOut()) return;
    _height = referenceHeight;
    _width = referenceWidth;
    _rebuild();
}

void RelativeBuilder::_rebuild() {
    if (_content) delete _content.data();
    _content = _builder ? _builder(this, _height, _width, Scale::current()) : nullptr;
    if (_content) layout()->addWidget(_content);
    Q_EMIT rebuilt();
}

}  // namespace user_interface

#include "moc_relative_builder.cpp"
