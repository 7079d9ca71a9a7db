#pragma once

#include <QColor>
#include <QMargins>
#include <QWidget>

namespace user_interface {

// The card of a bottom sheet (white unless told otherwise): rounded top corners, square
// bottom ones; its content is cut to that shape.
class SheetCard : public QWidget {
    Q_OBJECT

  public:
    SheetCard(QWidget* content, double topRadius, QMargins padding, QWidget* parent = nullptr);
    QWidget* content() const { return _content; }
    double topRadius() const { return _radius; }
    QColor colour() const { return _colour; }
    void setColour(const QColor& colour);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    QWidget* _content;
    double _radius;
    QColor _colour = Qt::white;
};

// The grey handle at the top of a sheet (45 x 5).
QWidget* dragHandle(QWidget* parent);

}  // namespace user_interface
