/*
 * Declares a round button whose diameter, icon size and background are set at construction, while
 * its icon and icon colour can change later, so one button can show different states.
 */
#pragma once

#include <QAbstractButton>

#include "user_interface/presentation/widgets/text_fields/field_icons.h"

namespace user_interface {

// A round icon button of the dictation sheet.
class CircleButton : public QAbstractButton {
    Q_OBJECT
  public:
    CircleButton(FieldIcon icon, QColor iconColor, QColor background, int diameter, int iconSize,
                 QWidget* parent = nullptr);
    void setIconLook(FieldIcon icon, QColor iconColor);
    FieldIcon fieldIconKind() const { return _icon; }
    // Equals the fixed size set in the constructor, so layouts and the widget agree.
    QSize sizeHint() const override { return QSize(_diameter, _diameter); }

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    FieldIcon _icon;
    QColor _iconColor, _background;
    int _diameter, _iconSize;
};

}  // namespace user_interface
