/*
 * Declares a widget that paints its own fill and border and signals taps; it sets up no layout, so
 * whoever places an input inside must arrange it.
 */
#pragma once

#include <QColor>
#include <QWidget>

namespace user_interface {

// The rounded, bordered box that holds an input.
class FieldBox : public QWidget {
    Q_OBJECT
  public:
    explicit FieldBox(QWidget* parent = nullptr);

    void setLook(const QColor& fill, const QColor& border, double borderWidth, double radius);
    QColor fill() const { return _fill; }
    QColor border() const { return _border; }
    double borderWidth() const { return _borderWidth; }
    double radius() const { return _radius; }

  Q_SIGNALS:
    // Emitted when the left button is released inside the box.
    void tapped();

  protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

  private:
    // The look painted until setLook is first called.
    QColor _fill = Qt::transparent;
    QColor _border = Qt::black;
    double _borderWidth = 1;
    double _radius = 6;
};

}  // namespace user_interface
