#pragma once

#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <optional>

#include "core/data/zns/customer_new_modal.h"

class QWidget;

namespace foundation {
class ModalRoute;
}

namespace dashboard {

// The kit's non-dismissible "processing" dialog on the window's root navigator, closed by
// close() or when this goes away: a failing request never leaves it open.
class ProcessingDialog {
  public:
    explicit ProcessingDialog(QWidget* context);
    ~ProcessingDialog();
    ProcessingDialog(const ProcessingDialog&) = delete;
    ProcessingDialog& operator=(const ProcessingDialog&) = delete;
    void close();
    bool shown() const { return !_route.isNull(); }

  private:
    QPointer<foundation::ModalRoute> _route;
};

// Whether the network answers; when it does not, says so in a toast.
QCoro::Task<bool> onlineOrTold(QWidget* context);

// A number the call engines take: digits, with "*" and "#", and one leading "+".
bool callableNumber(const QString& number);

// The signed-in agent's user id (0 when none is signed in).
qint64 signedInUserId(QWidget* context);

// Calls the contact's number through the calling module's placer; only a call it placed
// asks get-number for the contact and saves the returned call id. A number the engines
// cannot dial, or no engine for the account, is told in a toast.
QCoro::Task<> callContact(QWidget* context, core::CustomerDataList contact);

// Sends the contact's customer the ZNS message behind the processing dialog; sent or
// refused, the contact no longer offers it.
QCoro::Task<> sendContactZns(QWidget* context, core::CustomerDataList contact);
// Opens the customer chat tab on the contact's conversation on a channel (Zalo or
// Facebook), found by the account's social id; an account without a whole-number id, or a
// channel without messages, opens and shows nothing.
QCoro::Task<> openContactChat(QWidget* context, std::optional<core::ContactSocial> channel);

// Pushes the contact-notes page (`initialTab` 1: the history) or the contact's customer
// view; when it closes with a campaign id, that campaign's list loads again.
QCoro::Task<> openContactNotesFor(QWidget* context, qint64 idCampaign,
                                  core::CustomerDataList contact, int initialTab);
QCoro::Task<> openContactView(QWidget* context, qint64 idCampaign, core::CustomerDataList contact);

// Loads the first page of campaign `result` (a page's result) when it holds one.
void reloadContactsFor(QWidget* context, const QVariant& result);

}  // namespace dashboard
