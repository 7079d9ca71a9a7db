#pragma once

#include "user_interface/presentation/widgets/lists/end_spaced_list_view.h"

namespace notifications {

class NotificationCard;
class NotificationRows;

// The list of a notifications page: its rows (NotificationRows) painted as cards
// (NotificationCard) on a light grey ground with curved upper corners, scrolled
// by the pixel, ending with a free space so that the last card clears the lower
// edge. A card's height follows its text, so the rows are measured again
// whenever the list's width or the user's text size changes; a long list is laid
// out a batch at a time, between events.
class NotificationListView : public user_interface::EndSpacedListView {
    Q_OBJECT

  public:
    explicit NotificationListView(QWidget* parent = nullptr);

    NotificationRows* rows() const { return _rows; }
    NotificationCard* card() const { return _card; }

  private:
    NotificationRows* _rows = nullptr;
    NotificationCard* _card = nullptr;
};

}  // namespace notifications
