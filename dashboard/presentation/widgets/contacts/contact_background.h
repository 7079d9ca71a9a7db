#pragma once

class QWidget;

namespace dashboard {

// How a page's background picture lies behind it.
enum class PictureFit {
    cover,      // scaled to cover the page, centred
    acrossTop,  // as wide as the page, on its top edge
};

// The chat picture ("background_chat.png") behind `page`, painted from the page's
// paintEvent (the scaled picture is kept between paints).
void paintChatBackground(QWidget* page, PictureFit fit = PictureFit::cover);

// The picture behind the customer and campaign contact pages ("background_cs.png"),
// scaled to cover `page` and centred, painted from the page's paintEvent.
void paintContactBackground(QWidget* page);

}  // namespace dashboard
