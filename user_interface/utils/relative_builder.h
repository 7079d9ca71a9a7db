#pragma once

#include <QObject>
#include <QPointer>
#include <QSize>
#include <QWidget>
#include <functional>

namespace user_interface {

// The user's text size (16 by default), process-wide. The font size state holder sets
// it; every scaled length follows it.
class FontSizeValue : public QObject {
    Q_OBJECT

  public:
    static constexpr double defaultSize = 16.0;

    static FontSizeValue& instance();
    static double get() { return instance()._size; }
    static void set(double size) { instance().setSize(size); }
    // A size drawn as `size` at the default text size, at the text size of the moment
    // (for what is drawn at fixed design sizes rather than through a layout scale).
    static double scaled(double size) { return size * get() / defaultSize; }

    double size() const { return _size; }
    // Emits `changed` only when the size really changes.
    void setSize(double size);

  Q_SIGNALS:
    void changed(double size);

  private:
    FontSizeValue() = default;
    double _size = defaultSize;
};

// A pair of scale functions: `sx` for lengths across, `sy` for lengths down, font and
// icon sizes and radii. Kit views take one from their caller.
struct Scale {
    std::function<double(double)> sx;
    std::function<double(double)> sy;

    // The layout scale for a text size: against the fixed reference frame of 1024 x 720
    // and the design frame of 932 x 430, so the whole layout follows the text size and
    // not the window.
    static Scale relative(double fontSize);
    // The layout scale of the current text size.
    static Scale current();
    // The window scale: lengths follow the window's size and ignore the text size.
    static Scale forWindow(QSize windowSize);
};

// The layout scale of the current text size, as plain functions.
double sx(double value);
double sy(double value);

// The window scale of a widget's window, for code outside a screen's own layout (toasts,
// the loader, sheets opened from state-holder listeners). The window is measured at
// every call.
class StaticRelativeBuilder {
  public:
    explicit StaticRelativeBuilder(const QWidget* context);

    QSize size() const;
    double windowWidth() const { return size().width(); }
    double windowHeight() const { return size().height(); }
    double sx(double value) const;
    double sy(double value) const;
    // Both functions as values (they keep measuring the same window).
    Scale scale() const;

  private:
    QPointer<const QWidget> _context;
};

// Builds its content from `builder` with the layout scale and rebuilds it whenever the
// text size changes. The first event-loop turn shows nothing; the content appears from
// the next one on.
class RelativeBuilder : public QWidget {
    Q_OBJECT

  public:
    static constexpr double referenceHeight = 1024;
    static constexpr double referenceWidth = 720;

    using Builder =
        std::function<QWidget*(QWidget* context, double height, double width, const Scale& scale)>;

    explicit RelativeBuilder(Builder builder, QWidget* parent = nullptr);

    QWidget* content() const { return _content; }
    bool isLaidOut() const { return _height != 0 && _width != 0; }
    // Builds now instead of on the next turn (tests, grabs).
    void buildNow();

  Q_SIGNALS:
    void rebuilt();

  private:
    void _rebuild();

    Builder _builder;
    QPointer<QWidget> _content;
    double _height = 0;
    double _width = 0;
};

}  // namespace user_interface
