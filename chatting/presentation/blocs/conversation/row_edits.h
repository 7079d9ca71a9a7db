#pragma once

#include <deque>
#include <vector>

#include "chatting/presentation/blocs/conversation/conversation_feed.h"
#include "chatting/presentation/widgets/items/message_list_model.h"

namespace chatting {

namespace row_edits_detail {
inline void setAll(MessageListModel& model, const std::deque<core::ChatDetail>& rows,
                   qint64 userId) {
    model.setChatDetails(std::vector<core::ChatDetail>(rows.begin(), rows.end()), userId);
}
inline void setAll(MessageListModel& model, const std::deque<core::ConversationDetail>& rows,
                   qint64) {
    model.setConversationDetails(std::vector<core::ConversationDetail>(rows.begin(), rows.end()));
}
}  // namespace row_edits_detail

// Brings a message list to a feed's rows after one edit of them: only a reset hands the
// whole list over; a send, a live message or an older page touches its own rows.
template <class Message>
void applyRowEdit(MessageListModel& model, const std::deque<Message>& rows, const RowEdit& edit,
                  qint64 signedInUserId) {
    const int size = int(rows.size());
    switch (edit.kind) {
        case RowEdit::newest:
            if (edit.count > size) break;
            model.insertNewest(std::vector<Message>(rows.begin(), rows.begin() + edit.count));
            return;
        case RowEdit::older:
            if (edit.count > size) break;
            model.appendOlder(std::vector<Message>(rows.end() - edit.count, rows.end()));
            return;
        case RowEdit::updated:
            if (edit.index < 0 || edit.index >= size) break;
            if (model.updateMessage(edit.id, rows[size_t(edit.index)])) return;
            break;
        case RowEdit::removed:
            model.removeMessage(edit.id);
            return;
        case RowEdit::reset:
            break;
    }
    row_edits_detail::setAll(model, rows, signedInUserId);
}

}  // namespace chatting
