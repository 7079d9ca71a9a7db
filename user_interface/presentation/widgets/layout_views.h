#pragma once

#include <QMargins>
#include <QPointer>
#include <QSize>
#include <QWidget>
#include <functional>
#include <optional>

namespace user_interface {

// Switches between views with a 200 ms cross-fade (search results of the selectors).
class MyAnimatedSwitcher : public QWidget {
    Q_OBJECT

  public:
    explicit MyAnimatedSwitcher(QWidget* child = nullptr, QWidget* parent = nullptr);

    // Shows `child` (taken over) in place of the current one.
    void setChild(QWidget* child);
    QWidget* child() const { return _child; }
    QSize sizeHint() const override;

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    QPointer<QWidget> _child;
};

// Drops the keyboard focus when the user presses on its area where no control takes the
// press (empty space, text, pictures). The shell wraps its main navigator in it.
class KeyboardDismiss : public QWidget {
    Q_OBJECT

  public:
    explicit KeyboardDismiss(QWidget* child, QWidget* parent = nullptr);

  protected:
    void mousePressEvent(QMouseEvent* event) override;
};

// The white card with one shadow that holds the sign-in form.
class ShadowContainer : public QWidget {
    Q_OBJECT

  public:
    struct Radii {
        double topLeft = 0, topRight = 0, bottomRight = 0, bottomLeft = 0;
    };
    ShadowContainer(QWidget* child, std::optional<int> width, QMargins padding, Radii radii,
                    QPoint shadowOffset, QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    Radii _radii;
    QPoint _shadowOffset;
};

// Reports the laid-out size of its child after the turn in which it changed; the first
// size is always reported, a relayout at the same size never.
class MeasureSizeWidget : public QWidget {
    Q_OBJECT

  public:
    MeasureSizeWidget(std::function<void(QSize)> onChange, QWidget* child,
                      QWidget* parent = nullptr);
    void setOnChange(std::function<void(QSize)> onChange) { _onChange = std::move(onChange); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void _check();

    std::function<void(QSize)> _onChange;
    QPointer<QWidget> _child;
    std::optional<QSize> _last;
    bool _scheduled = false;
};

}  // namespace user_interface
