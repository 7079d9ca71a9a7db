#pragma once

class QWidget;

namespace dashboard {

// The picture behind the customer and campaign contact pages ("background_cs.png"),
// scaled to cover `page` and centred, painted from the page's paintEvent.
void paintContactBackground(QWidget* page);

}  // namespace dashboard
