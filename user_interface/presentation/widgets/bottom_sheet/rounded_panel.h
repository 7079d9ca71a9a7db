#pragma once

#include <QColor>
#include <QWidget>

namespace user_interface {

// A filled panel whose two top corners are rounded: the card of the kit's sheets.
class RoundedPanel : public QWidget {
    Q_OBJECT
  public:
    explicit RoundedPanel(double topRadius, QColor color = Qt::white, QWidget* parent = nullptr);
    void setColor(const QColor& c) {
        _color = c;
        update();
    }
    QColor color() const { return _color; }

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    double _radius;
    QColor _color;
};

}  // namespace user_interface
