#pragma once

#include <QWidget>

#include "user_interface/utils/color.h"
#include "user_interface/utils/relative_builder.h"

namespace user_interface {

// The alert sheet's body: a tinted picture in a circle, a title and a message. It has
// no button; the user closes the alert by tapping outside it or dragging it down.
class NotifyWidget : public QWidget {
    Q_OBJECT

  public:
    NotifyWidget(Scale scale, const QString& title, const QString& message, const QString& image,
                 QColor accent = QColor::fromRgba(colors::slate), QWidget* parent = nullptr);
};

// The frame of the provisioning-code sheet: a white panel with a close cross, a centred
// title and a scrolling column of views.
class BottomSheetBody : public QWidget {
    Q_OBJECT

  public:
    BottomSheetBody(const QString& title, QList<QWidget*> content, QWidget* parent = nullptr);
    QWidget* closeButton() const { return _close; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    QWidget* _close;
};

}  // namespace user_interface
