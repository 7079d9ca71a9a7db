#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class QVariantAnimation;

namespace user_interface {

enum class MyDraggableScrollableSheetSize { large };

// The tallest a large sheet's content may be: 0.8 of the main window's height, measured
// at its first use and kept for the rest of the run.
double maxSizeLargeBottomSheet();
// Forgets the measured value (tests).
void resetMaxSizeLargeBottomSheet();

// The frame of the tall sheets: the content anchored at the bottom of the window up to
// the large size, a tap above it closes the sheet, dragging the sheet down to a tenth of
// its height (or releasing it below half) closes it, once.
class MyDraggableScrollableSheet : public QWidget {
    Q_OBJECT

  public:
    // Called with the sheet, whether this build scrolls with the sheet (false on the
    // first, measuring build) and the completion callback (only on that first build).
    using Builder = std::function<QWidget*(QWidget* context, bool scrollControlled,
                                           std::function<void()> onRenderCompleted)>;

    MyDraggableScrollableSheet(
        Builder builder,
        MyDraggableScrollableSheetSize size = MyDraggableScrollableSheetSize::large,
        bool measureContent = false, QWidget* parent = nullptr);

    QWidget* content() const { return _content; }
    QWidget* tapArea() const { return _tapArea; }
    std::optional<double> recordedHeight() const { return _recorded; }
    bool measuresContent() const { return _measureContent; }
    bool isClosing() const { return _closing; }
    // The share of the content's height still shown (1 at rest).
    double extent() const;
    // Moves the content down by `offset` pixels, as a drag does.
    void dragTo(double offset);
    void release();

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    void _build();
    void _layout();
    void _scheduleMeasure();
    void _close();

    Builder _builder;
    bool _measureContent;
    QPointer<QWidget> _content;
    QWidget* _tapArea;
    std::optional<double> _recorded;
    bool _closing = false;
    bool _measureScheduled = false;
    double _dragOffset = 0;
    bool _dragging = false;
    double _pressY = 0;
    QVariantAnimation* _snap = nullptr;
};

}  // namespace user_interface
