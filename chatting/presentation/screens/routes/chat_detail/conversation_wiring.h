#pragma once

#include <QStringList>

#include "chatting/presentation/screens/routes/chat_detail/conversation_pane.h"
#include "chatting/presentation/widgets/items/message_list_model.h"
#include "foundation/async/spawn.h"

namespace chatting {

// What both conversation screens hand to their holder the same way: the composer's
// file and video, a failed bubble's resend, and a tap on a quote (the list scrolls to
// the quoted message when it is loaded). `context` ends the connections.
template <class Feed>
void wireConversation(ConversationPane* pane, Feed* feed, QObject* context) {
    MyChatTextField* composer = pane->composer();
    MessageListView* list = pane->list();
    QObject::connect(composer, &MyChatTextField::sendFile, context, [feed](const QString& f) {
        foundation::spawn(feed->sendPicked(QStringList{f}));
    });
    QObject::connect(composer, &MyChatTextField::sendVideo, context,
                     [feed](const QString& f) { foundation::spawn(feed->sendFile(f, true)); });
    QObject::connect(list, &MessageListView::resendRequested, context,
                     [feed](const BubbleMessage& m) { foundation::spawn(feed->resend(m.id)); });
    QObject::connect(list, &MessageListView::quoteTapped, context, [list](const BubbleMessage& m) {
        const int row = list->messageModel()->rowOfMessage(m.id);
        if (row >= 0)
            list->scrollTo(list->model()->index(row, 0), QAbstractItemView::PositionAtCenter);
    });
}

}  // namespace chatting
