#include "user_interface/presentation/widgets/dialog/dialog_frame.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include "foundation/nav/modal_route.h"
#include "foundation/nav/navigator.h"
#include "user_interface/utils/fonts.h"

namespace user_interface {

DialogFrame::DialogFrame(QWidget* parent) : QWidget(parent) {}

void DialogFrame::close() { foundation::Navigator::closeRouteOf(this); }

void DialogFrame::paintEvent(QPaintEvent*) {
    if (_transparent) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(rect()), 16, 16);
}

void DialogFrame::mousePressEvent(QMouseEvent* event) {
    if (QWidget* focused = QApplication::focusWidget(); focused && isAncestorOf(focused))
        focused->clearFocus();
    event->accept();
}

QLabel* kitLabel(const QString& text, double pixelSize, int weight, QWidget* parent,
                 Qt::Alignment alignment, bool italic, QColor color) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(alignment);
    label->setFont(interFont(pixelSize, weight, italic));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    return label;
}

}  // namespace user_interface

#include "moc_dialog_frame.cpp"
