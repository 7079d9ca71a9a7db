#pragma once

#include <QWidget>
#include <functional>

namespace user_interface {

// How a button answers a press.
enum class PressFeedback {
    fade,  // the face fades to 0.2 while held
    ink,   // a darker wash over the face while held
    none,
};

// The base of the kit's buttons: a painted face, a press feedback, one tap action.
// A tap is a press and a release inside the button. `interactive` false (loading,
// disabled) ignores the pointer entirely.
class Pressable : public QWidget {
    Q_OBJECT

  public:
    explicit Pressable(QWidget* parent = nullptr);

    void setOnTap(std::function<void()> onTap) { _onTap = std::move(onTap); }
    void setFeedback(PressFeedback feedback) { _feedback = feedback; }
    PressFeedback feedback() const { return _feedback; }
    void setInteractive(bool interactive);
    bool isInteractive() const { return _interactive; }
    bool isPressed() const { return _pressed; }
    // The opacity the face is drawn with now (1, or 0.2 while a fade press is held).
    double faceOpacity() const;

  Q_SIGNALS:
    void tapped();

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Runs before the tap action (SolidButtonWidget drops the keyboard focus).
    virtual void beforeTap() {}
    // Paints the ink wash of a held ink press over `shape`.
    void paintInk(QPainter& painter, const QPainterPath& shape) const;

  private:
    void _tap();

    std::function<void()> _onTap;
    PressFeedback _feedback = PressFeedback::fade;
    bool _interactive = true;
    bool _pressed = false;
};

}  // namespace user_interface
