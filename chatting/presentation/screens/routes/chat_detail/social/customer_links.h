#pragma once

#include <QCoroTask>

class QHBoxLayout;
class QMenu;

namespace chatting {

class SocialChatDetail;

// What the customer screen opens about the conversation's customer and notes: the
// customer picker and the ZNS contacts (header buttons; a link they made shows its
// toast and the screen reads the conversation again), the notes page (action bar) and
// "create and link a customer" by phone number (more menu).
struct CustomerLinks {
    static void attach(SocialChatDetail* screen, QHBoxLayout* header, QHBoxLayout* bar,
                       QMenu* more);

    static QCoro::Task<> openLinkToCustomer(SocialChatDetail* screen);
    static QCoro::Task<> openZnsCustomers(SocialChatDetail* screen);
    static void openNotes(SocialChatDetail* screen);
    static void popupCreate(SocialChatDetail* screen);
};

}  // namespace chatting
