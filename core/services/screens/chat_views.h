#pragma once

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
};

}  // namespace core
