#pragma once

#include <QAbstractButton>
#include <QColor>
#include <functional>

#include "user_interface/utils/color.h"
#include "user_interface/utils/relative_builder.h"

class QVariantAnimation;

namespace dashboard {

// One button of the dashboard's tab strip: a tap area over a box whose colour fades (300 ms)
// between the selected yellow and the orange of the strip, with the label centred, white and
// bold. The strip's outer corners are rounded by the first and the last button.
class CustomTab : public QAbstractButton {
    Q_OBJECT

  public:
    static constexpr QRgb selectedColour = user_interface::colors::amber;
    static constexpr QRgb normalColour = user_interface::colors::brand;
    static constexpr int fadeMs = 300;

    // Which corners the first and the last button round.
    enum class Corners {
        Top,   // first: top-left only; else last: top-right only
        Side,  // first: both left corners; else last: both right corners
    };

    CustomTab(const QString& text, bool isSelected, bool isFirst, bool isLast,
              std::function<void()> onTap,
              user_interface::Scale scale = user_interface::Scale::current(),
              QWidget* parent = nullptr);

    bool isSelected() const { return _selected; }
    // Fades to the new colour; the same value does nothing.
    void setSelected(bool selected);
    // The colour painted now (between the two while fading).
    QColor boxColour() const { return _colour; }
    void setCorners(Corners corners);
    Corners corners() const { return _corners; }
    bool isFirst() const { return _first; }
    bool isLast() const { return _last; }

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    bool _selected;
    bool _first;
    bool _last;
    Corners _corners = Corners::Top;
    user_interface::Scale _scale;
    QColor _colour;
    QVariantAnimation* _fade;
};

}  // namespace dashboard
