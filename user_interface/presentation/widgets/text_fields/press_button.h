#pragma once

#include <QColor>

#include "user_interface/presentation/widgets/buttons/pressable.h"
#include "user_interface/presentation/widgets/text_fields/field_icons.h"

namespace user_interface {

// A borderless icon button of the input views that fades to 20 % opacity while it is held.
class PressButton : public Pressable {
    Q_OBJECT
  public:
    PressButton(FieldIcon icon, const QColor& color, int iconSize, QWidget* parent = nullptr);

    void setIconLook(FieldIcon icon, const QColor& color, int iconSize);
    void setBoxSize(QSize box) {
        _box = box;
        updateGeometry();
    }
    void setIconAlignment(Qt::Alignment a) {
        _align = a;
        update();
    }
    FieldIcon fieldIconKind() const { return _icon; }

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    FieldIcon _icon;
    QColor _color;
    int _iconSize;
    QSize _box;
    Qt::Alignment _align = Qt::AlignCenter;
};

}  // namespace user_interface
