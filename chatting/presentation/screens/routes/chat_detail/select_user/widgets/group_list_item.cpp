/*
 * Paints a group row of the picker and says where its forward icon lies, so that the icon drawn
 * and the area given to callers come from the same actionRect().
 */
#include "chatting/presentation/screens/routes/chat_detail/select_user/widgets/group_list_item.h"

#include <QPainter>

#include "chatting/presentation/screens/routes/chat_detail/select_user/widgets/user_list_item.h"
#include "user_interface/style/style.h"
#include "user_interface/utils/fonts.h"

namespace chatting {

namespace {
constexpr int kWeights[] = {1, 4, 3};
constexpr int kTotal = 8;

// Each share is cut to a whole number by itself: a row 400 wide at left 0 gives {0, 50}, {50, 200}
// and {250, 150}. The argument `c` must be 0 to 2, the indexes of kWeights.
std::pair<int, int> column(const QRect& rect, int c) {
    int left = rect.left();
    for (int i = 0; i < c; ++i) left += rect.width() * kWeights[i] / kTotal;
    return {left, rect.width() * kWeights[c] / kTotal};
}
}  // namespace

GroupListItem::GroupListItem(user_interface::Scale scale, QObject* parent)
    : RecordRowDelegate(std::move(scale), parent) {}

int GroupListItem::_rowHeight() const { return _y(48); }

QRect GroupListItem::actionRect(const QRect& rect) const {
    const auto [left, width] = column(rect, 2);
    const int side = _x(24);
    return QRect(left + (width - side) / 2, rect.center().y() - side / 2, side, side);
}

void GroupListItem::_paintRecord(QPainter* p, const QRect& rect, const GroupData& group,
                                 const QModelIndex& index) const {
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    // Keeps a long name or the icon from spilling into neighbouring rows; save() and restore() put
    // the painter's clip, pen and font back afterwards.
    p->setClipRect(rect);
    {
        const auto [left, width] = column(rect, 0);
        paintRowIndex(p, QRect(left, rect.top(), width, rect.height()), index.row(),
                      user_interface::interFont(14, 700));
    }
    {
        const auto [left, width] = column(rect, 1);
        _paintLine(p, QRect(left, rect.top(), width - _x(8), rect.height()), group.name,
                   user_interface::interFont(14, 500), Qt::black);
    }
    paintForwardIcon(p, actionRect(rect));
    p->setPen(QPen(QColor::fromRgba(user_interface::colors::divider), 1));
    p->drawLine(rect.bottomLeft(), rect.bottomRight());
    p->restore();
}

}  // namespace chatting

#include "moc_group_list_item.cpp"
