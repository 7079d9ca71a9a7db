/*
 * Implements the chat side of core's ChatViews interface, so callers can open chat screens and
 * conversations while knowing only that base class.
 */
#pragma once

#include "core/services/screens/chat_views.h"

namespace chatting {

class ChatViewsImp : public core::ChatViews {
  public:
    QWidget* socialChatList(QWidget* parent) override;
    QWidget* znsCustomers(QWidget* parent) override;
    void clearSocialSearch(QWidget* context) override;
    QCoro::Task<bool> openSocialConversation(QWidget* context, qint64 socialId,
                                             qint64 socialType) override;
};

}  // namespace chatting
