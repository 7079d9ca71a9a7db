#pragma once

#include "chatting/data/models/transfer_list/transfer_list_user.h"
#include "user_interface/presentation/widgets/lists/painted_row_delegate.h"

namespace chatting {

// One staff row of the transfer picker, in the columns of its header (1 : 4 : 2 : 2): the
// position counted from 1 with a point, a green dot when the agent is online, the full name
// (at most three lines) over the e-mail, the role centred, and the forward icon that opens
// the confirmation. Rows grow with the name's lines.
class UserListItem : public user_interface::RecordRowDelegate<UserData> {
    Q_OBJECT
  public:
    explicit UserListItem(user_interface::Scale scale, QObject* parent = nullptr);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // The forward icon's area inside a row of `rect`.
    QRect actionRect(const QRect& rect) const;

  protected:
    int _rowHeight() const override;
    void _paintRecord(QPainter* p, const QRect& rect, const UserData& user,
                      const QModelIndex& index) const override;

  private:
    int _nameWidth(int rowWidth) const;
};

// Draws `text` wrapped in `rect`, at most `maxLines` lines, the last one cut with an
// ellipsis; the number of lines it takes (drawn or, without a painter, measured).
int paintWrapped(QPainter* p, const QRect& rect, const QString& text, const QFont& font,
                 int maxLines);

// The two pieces both picker rows share: the position with its point, the forward icon.
void paintRowIndex(QPainter* p, const QRect& rect, int row, const QFont& font);
void paintForwardIcon(QPainter* p, const QRect& rect);

}  // namespace chatting
