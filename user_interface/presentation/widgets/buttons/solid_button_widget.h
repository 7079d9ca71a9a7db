#pragma once

#include <QMargins>
#include <QPointer>
#include <optional>

#include "user_interface/presentation/widgets/buttons/pressable.h"
#include "user_interface/utils/color.h"

namespace user_interface {

class ThreeBounce;

// The large solid button of the sign-in and confirmation screens. Its sizes are plain
// pixels. A tap first drops the keyboard focus, then runs `onPressed`, also while loading.
class SolidButtonWidget : public Pressable {
    Q_OBJECT

  public:
    struct Params {
        QString text;
        QWidget* child = nullptr;  // taken over; replaces the text
        std::function<void()> onPressed;
        std::optional<int> height;
        QColor color = QColor::fromRgba(colors::solidRed);
        QMargins padding = QMargins(48, 12, 48, 12);
        double borderRadius = 24;
        bool loading = false;
    };

    explicit SolidButtonWidget(Params params, QWidget* parent = nullptr);

    ThreeBounce* spinner() const { return _spinner; }
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void beforeTap() override;

  private:
    Params _p;
    QPointer<QWidget> _child;
    ThreeBounce* _spinner = nullptr;
};

}  // namespace user_interface
