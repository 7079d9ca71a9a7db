#pragma once

#include <QPointF>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class QVariantAnimation;

namespace user_interface {

enum class SwipableDirection { start, end };

// Lets the user drag its child sideways along a bounded track. It reports progress
// during the drag, a release near either end, and every drag's end; on release the child
// glides back to its resting place in 240 ms. Only the position at release counts.
class Swipable : public QWidget {
    Q_OBJECT

  public:
    static constexpr double edgeThreshold = 16;
    static constexpr int settleMs = 240;

    struct Params {
        QWidget* child = nullptr;  // taken over
        std::optional<double> maxOffset;
        std::function<void(QPointF rest)> onSwipeRight;
        std::function<void(double progress)> onSwipeRightChanged;
        std::function<void(QPointF rest)> onSwipeLeft;
        std::function<void(double progress)> onSwipeLeftChanged;
        std::function<void(QPointF position)> onSwipeEnd;
        bool alignCenterHorizontal = false;
        // The child rests in place and is dragged either way, `maxOffset` each side: a
        // release near the right end reports onSwipeRight, near the left end onSwipeLeft.
        bool bothWays = false;
        bool enable = true;
        SwipableDirection horizontalDirection = SwipableDirection::start;
    };

    explicit Swipable(Params params, QWidget* parent = nullptr);

    double offset() const { return _offset; }
    int settleMillis() const { return _settleMillis; }
    QWidget* child() const { return _child; }

    // The drag as the pointer drives it (tests drive it directly too).
    void dragStart();
    void dragUpdate(double dx);
    void dragEnd();

    QSize sizeHint() const override;

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void _setOffset(double offset, int settleMillis);
    void _place(double offset);
    double _centre() const;

    Params _p;
    QPointer<QWidget> _child;
    double _offset = 0;
    double _shown = 0;  // the offset drawn now (differs from `_offset` while settling)
    int _settleMillis = 0;
    bool _dragging = false;
    double _lastX = 0;
    QVariantAnimation* _settle;
};

}  // namespace user_interface
