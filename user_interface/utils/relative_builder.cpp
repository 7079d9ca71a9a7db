#include "user_interface/utils/relative_builder.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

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

void FontSizeValue::setSize(double size) {
    if (size == _size) return;
    _size = size;
    Q_EMIT changed(size);
}

Scale Scale::relative(double fontSize) {
    const double h = RelativeBuilder::referenceHeight;
    const double w = RelativeBuilder::referenceWidth;
    Scale scale;
    scale.sx = [=](double v) {
        return ((v * (std::min(h, w) / kDesignWidth)) * kTextFactor) * (fontSize / kTextDivisor);
    };
    scale.sy = [=](double v) {
        return ((v * (std::max(h, w) / kDesignHeight)) * kTextFactor) * (fontSize / kTextDivisor);
    };
    return scale;
}

Scale Scale::current() { return relative(FontSizeValue::get()); }

Scale Scale::forWindow(QSize size) {
    const double h = size.height();
    const double w = size.width();
    Scale scale;
    scale.sx = [=](double v) { return v * (std::min(h, w) / kDesignWidth); };
    scale.sy = [=](double v) { return v * (std::max(h, w) / kDesignHeight); };
    return scale;
}

double sx(double value) { return Scale::current().sx(value); }
double sy(double value) { return Scale::current().sy(value); }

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
