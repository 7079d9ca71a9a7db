#pragma once

#include <QMargins>
#include <QWidget>

namespace user_interface {

// The white card of a bottom sheet: rounded top corners, square bottom ones.
class SheetCard : public QWidget {
    Q_OBJECT

  public:
    SheetCard(QWidget* content, double topRadius, QMargins padding, QWidget* parent = nullptr);
    QWidget* content() const { return _content; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QWidget* _content;
    double _radius;
};

// The grey handle at the top of a sheet (45 x 5).
QWidget* dragHandle(QWidget* parent);

}  // namespace user_interface
