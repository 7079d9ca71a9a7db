#pragma once

#include <QCoroTask>

class QWidget;

namespace core {

// The chat module's views that the dashboard's home places in its chat panel, provided
// above the home screen by the chat module.
class ChatViews {
  public:
    virtual ~ChatViews() = default;

    // The customer conversation list (a tap opens the conversation beside it).
    virtual QWidget* socialChatList(QWidget* parent) = 0;
    // The ZNS contacts, embedded: no title bar, a tap unfolds a contact.
    virtual QWidget* znsCustomers(QWidget* parent) = 0;
    // Empties the search results of the shared conversation list (its pages stay).
    virtual void clearSocialSearch(QWidget* context) = 0;
    // Opens the customer chat tab on the conversation of a customer's account on a
    // channel (its first message's conversation). True when one was found; a channel
    // without messages, or a failure, opens and shows nothing.
    virtual QCoro::Task<bool> openSocialConversation(QWidget* context, qint64 socialId,
                                                     qint64 socialType) = 0;
};

}  // namespace core
