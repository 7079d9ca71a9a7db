#include "notifications/presentation/widgets/notification_list_view.h"

#include "notifications/presentation/widgets/notification_card.h"
#include "notifications/presentation/widgets/notification_rows.h"
#include "user_interface/style/style.h"
#include "user_interface/utils/color.h"
#include "user_interface/utils/relative_builder.h"

namespace notifications {

namespace {
// The free space under the last card (relative units).
constexpr double kEndSpace = 16;
}  // namespace

NotificationListView::NotificationListView(QWidget* parent)
    : EndSpacedListView(int(user_interface::sy(kEndSpace)), parent) {
    setObjectName(QStringLiteral("NotificationList"));
    _rows = new NotificationRows(this);
    _card = new NotificationCard(this);
    setModel(_rows);
    setItemDelegate(_card);
    setUniformItemSizes(false);
    // A list view keeps its rows' heights when only its width changes, unless its
    // rows wrap their text.
    setWordWrap(true);
    setLayoutMode(QListView::Batched);
    setBatchSize(20);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setSelectionMode(QAbstractItemView::NoSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    setMouseTracking(true);
    setStyleSheet(
        QStringLiteral(
            "QListView{background:%1;border-top-left-radius:16px;border-top-right-radius:16px;}")
            .arg(user_interface::cssColor(user_interface::colors::grey100)));
    // The cards' texts follow the user's text size, and so do their heights.
    connect(&user_interface::FontSizeValue::instance(), &user_interface::FontSizeValue::changed,
            this, [this] { scheduleDelayedItemsLayout(); });
}

}  // namespace notifications

#include "moc_notification_list_view.cpp"
