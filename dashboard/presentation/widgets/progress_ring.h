#pragma once

#include <QColor>
#include <QWidget>

class QVariantAnimation;

namespace dashboard {

// A turning arc: the circular progress mark of the home's sections.
class ProgressRing : public QWidget {
    Q_OBJECT

  public:
    explicit ProgressRing(QColor colour = Qt::white, double stroke = 2, QWidget* parent = nullptr);
    QSize sizeHint() const override { return {36, 36}; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    QColor _colour;
    double _stroke;
    QVariantAnimation* _turn;
};

}  // namespace dashboard
