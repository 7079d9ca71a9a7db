#pragma once

#include "chatting/data/models/transfer_list/transfer_list_group.h"
#include "user_interface/presentation/widgets/lists/painted_row_delegate.h"

namespace chatting {

// One user-group row of the transfer picker, in the columns of its header (1 : 4 : 3):
// the position with a point, the group's name and the forward icon.
class GroupListItem : public user_interface::RecordRowDelegate<GroupData> {
    Q_OBJECT
  public:
    explicit GroupListItem(user_interface::Scale scale, QObject* parent = nullptr);

    QRect actionRect(const QRect& rect) const;

  protected:
    int _rowHeight() const override;
    void _paintRecord(QPainter* p, const QRect& rect, const GroupData& group,
                      const QModelIndex& index) const override;
};

}  // namespace chatting
