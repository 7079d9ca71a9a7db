#pragma once

#include <QColor>
#include <QWidget>

class QVariantAnimation;

namespace user_interface {

// Three dots that grow and shrink one after the other, one cycle per 1400 ms.
class ThreeBounce : public QWidget {
    Q_OBJECT

  public:
    static constexpr int cycleMs = 1400;

    ThreeBounce(QColor color, double size, QWidget* parent = nullptr);

    QColor color() const { return _color; }
    double dotSize() const { return _size; }
    QSize sizeHint() const override;
    // The scale (0..1) of dot `index` at phase `t` (0..1) of the cycle.
    static double dotScale(int index, double t);
    // The dots are moving (only while the spinner is shown).
    bool isAnimating() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    QColor _color;
    double _size;
    double _phase = 0;
    QVariantAnimation* _animation;
};

}  // namespace user_interface
