/*
 * Builds a modal card from a parameter struct and paints its rounded ground by hand. The
 * constructor stacks the close icon, an optional picture, the given content widgets and a button
 * row in one column, while paintEvent() draws the card under them. open() hands the finished
 * dialog to the app's dialog helper.
 */
#include "dashboard/presentation/widgets/campaign/campaign_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

#include "user_interface/foundation/extensions/context_extensions.h"
#include "user_interface/utils/color.h"

namespace dashboard {

CampaignDialog::CampaignDialog(Params params, QWidget* parent)
    : DialogFrame(parent), _frame(params.frame), _filled(params.filled) {
    setObjectName(QStringLiteral("CampaignDialog"));
    // With side margins of 20 the content gets 320 of these 360.
    setFixedWidth(360);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 12, 20, 20);
    column->setSpacing(12);

    auto* top = new QHBoxLayout;
    top->addStretch(1);
    auto* close = new QToolButton(this);
    close->setObjectName(QStringLiteral("DialogClose"));
    close->setAutoRaise(true);
    close->setCursor(Qt::PointingHandCursor);
    close->setIcon(QPixmap(QStringLiteral(":/") + params.closeIcon));
    close->setIconSize({22, 22});
    connect(close, &QToolButton::clicked, this, [this] { this->close(); });
    // Kept as a plain pointer for closeButton(); the dialog owns the tool button as its parent.
    _close = close;
    top->addWidget(close);
    column->addLayout(top);

    if (!params.icon.isEmpty()) {
        auto* picture = new QLabel(this);
        picture->setPixmap(QPixmap(QStringLiteral(":/") + params.icon)
                               .scaled(56, 56, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        picture->setAlignment(Qt::AlignCenter);
        column->addWidget(picture);
    }
    for (QWidget* w : params.content) {
        // The dialog becomes the parent of each content widget and so deletes it with itself; a
        // caller must not reuse these widgets elsewhere.
        w->setParent(this);
        column->addWidget(w);
    }
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    for (int i = 0; i < params.buttons.size(); ++i) {
        const Button b = params.buttons[i];
        auto* button = new QToolButton(this);
        // Names follow the order of the list from 0, DialogButton0 first, the same index that
        // button() takes.
        button->setObjectName(QStringLiteral("DialogButton%1").arg(i));
        button->setText(b.label);
        button->setCursor(Qt::PointingHandCursor);
        // Expanding buttons share the row: two of them get about (320 - 12) / 2 = 154 each.
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        button->setFixedHeight(40);
        // A default QColor is invalid, which is how a button without its own text colour is told
        // apart; the text colour is then derived from the button's ground.
        button->setStyleSheet(
            QStringLiteral("QToolButton{background:%1;color:%2;border:none;"
                           "border-radius:10px;font-weight:600;}")
                .arg(b.colour.name(),
                     (b.textColour.isValid() ? b.textColour
                                             : user_interface::readableTextOn(b.colour))
                         .name()));
        // The action is copied into the lambda, since params ends with the constructor. Closing
        // comes first, so the action runs after the dialog has been told to close.
        connect(button, &QToolButton::clicked, this, [this, action = b.action] {
            this->close();
            if (action) action();
        });
        _buttons << button;
        row->addWidget(button);
    }
    column->addLayout(row);
}

void CampaignDialog::open(QWidget* context, CampaignDialog* dialog) {
    user_interface::ContextExtensions::showAppDialog(context, dialog, true);
}

// Gives null for an index outside the row, so callers must check the result.
QWidget* CampaignDialog::button(int index) const {
    return index >= 0 && index < _buttons.size() ? _buttons[index] : nullptr;
}

void CampaignDialog::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    // A stroke lies half on each side of its path; the inset keeps most of the outer half of the 3
    // wide frame inside the widget.
    card.addRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 16, 16);
    p.fillPath(card, _filled ? _frame : QColor(Qt::white));
    p.setPen(QPen(_frame, 3));
    // No brush is set, so this strokes the outline only and leaves the fill beneath. On a filled
    // card both have the same colour and the frame does not show.
    p.drawPath(card);
}

}  // namespace dashboard

#include "moc_campaign_dialog.cpp"
