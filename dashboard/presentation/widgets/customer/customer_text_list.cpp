/*
 * Builds a scrolling column of texts once, in the constructor, with no way to change the lines
 * afterwards. The optional argument picks one of three bodies: two placeholder bars when there is
 * no list yet, an error view with the message when the list is empty, or the texts with dividers
 * between them. The helpers in customer_rows make the labels and bars and can be used by other
 * views.
 */
#include "dashboard/presentation/widgets/customer/customer_text_list.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "dashboard/presentation/widgets/divider.h"
#include "user_interface/presentation/widgets/error_view.h"
#include "user_interface/style/dashboard_palette.h"
#include "user_interface/utils/color.h"
#include "user_interface/utils/fonts.h"
#include "user_interface/utils/relative_builder.h"

namespace dashboard {

namespace customer_rows {

namespace colors = user_interface::colors;

QLabel* text(const QString& value, QWidget* parent, QFont font, QColor color) {
    auto* l = new QLabel(value, parent);
    // Keeps markup in the value from being interpreted: a text holding <b> shows those characters.
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    l->setFont(font);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, color);
    l->setPalette(p);
    return l;
}

// A placeholder bar of `fraction` of the row.
QWidget* loadingBar(double fraction, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QFrame(row);
    bar->setObjectName(QStringLiteral("ShimmerBar"));
    bar->setFixedHeight(int(user_interface::sy(16)));
    // A plain frame doesn't fill its own background, so without this the Window colour set below
    // would not show.
    bar->setAutoFillBackground(true);
    QPalette p = bar->palette();
    p.setColor(QPalette::Window, QColor(colors::divider));
    bar->setPalette(p);
    // The fraction becomes a stretch ratio, not a pixel width, so the bar follows the row: 0.6
    // gives the bar 60 parts and the blank 40. A fraction of 1 gets no blank.
    h->addWidget(bar, int(fraction * 100));
    if (fraction < 1) h->addStretch(int((1 - fraction) * 100));
    return row;
}

QFont valueFont() { return user_interface::interFont(user_interface::sy(16)); }

}  // namespace customer_rows

using customer_rows::loadingBar;
using customer_rows::text;
using customer_rows::valueFont;

CustomerTextList::CustomerTextList(std::optional<QStringList> lines, QString emptyMessage,
                                   QWidget* parent)
    : QScrollArea(parent) {
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* body = new QWidget(this);
    auto* column = new QVBoxLayout(body);
    const auto sx = user_interface::sx(16);
    column->setContentsMargins(int(sx), int(user_interface::sy(24)), int(sx),
                               int(user_interface::sy(20)) + 75);
    if (!lines) {
        column->addWidget(loadingBar(0.8, body));
        column->addWidget(loadingBar(0.6, body));
    } else if (lines->isEmpty()) {
        // Set for a list that is present but empty; while the placeholder shows, showsEmpty()
        // stays false.
        _empty = true;
        column->addWidget(new user_interface::ErrorView({.message = emptyMessage}, body));
    } else {
        // One text a row; from the second on, a faint line with 12 above and below.
        column->setSpacing(0);
        const user_interface::Scale scale = user_interface::Scale::current();
        const int gap = int(scale.sy(12));
        for (int i = 0; i < lines->size(); ++i) {
            if (i > 0) {
                column->addSpacing(gap);
                auto* line = divider(scale, body);
                line->setObjectName(QStringLiteral("Divider"));
                column->addWidget(line);
                column->addSpacing(gap);
            }
            column->addWidget(text(lines->at(i), body, valueFont()));
        }
    }
    // Takes up the spare height, so a short list stays at the top instead of spreading out.
    column->addStretch(1);
    // Done last because QScrollArea expects the widget to have its layout already; the area then
    // owns it.
    setWidget(body);
}

}  // namespace dashboard
