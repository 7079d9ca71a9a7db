#pragma once

#include <QWidget>

class QLabel;

namespace user_interface {

// The white dialog with corners of radius 16 that the kit's dialogs share. A press on
// it that no control inside takes drops the keyboard focus.
class DialogFrame : public QWidget {
    Q_OBJECT

  public:
    explicit DialogFrame(QWidget* parent = nullptr);

    // Pops the navigator that holds this dialog (when the dialog is its current route).
    void close();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool _transparent = false;
};

// A label of the kit's typeface (pixel size, weight, italic), centred and wrapping.
QLabel* kitLabel(const QString& text, double pixelSize, int weight, QWidget* parent,
                 Qt::Alignment alignment = Qt::AlignCenter, bool italic = false,
                 QColor color = Qt::black);

}  // namespace user_interface
