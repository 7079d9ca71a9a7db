/*
 * Makes a thin horizontal line whose height follows the given scale and whose colour comes from a
 * style sheet.
 */
#include "dashboard/presentation/widgets/divider.h"

#include <QWidget>

#include "dashboard/presentation/widgets/cards/ticket/ticket_looks.h"
#include "user_interface/presentation/widgets/text_fields/input_kit.h"

namespace dashboard {

QWidget* divider(const user_interface::Scale& scale, QWidget* parent) {
    auto* line = new QWidget(parent);
    // Never below one pixel, so a small scale can't round the line away.
    line->setFixedHeight(qMax(1, user_interface::px(scale.sy, 1)));
    line->setAttribute(Qt::WA_StyledBackground);
    line->setStyleSheet(
        QStringLiteral("background: %1;").arg(ticket_colors::css(ticket_colors::black(8))));
    return line;
}

}  // namespace dashboard
