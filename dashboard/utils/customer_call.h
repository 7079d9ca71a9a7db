#pragma once

#include <QString>

class QWidget;

namespace dashboard {

// Who a customer view records as the call's target.
enum class CallTargetRecord {
    nameAndNumber,     // the card: the customer's name and the number
    numberUnlessName,  // the information tab: no number when the name is the number
};

// Calls a customer's number (as stored, never the masked text) through the calling
// module's placer: a live call is ended only after the agent confirms, and an account
// without a switchboard offers the device's dialler; an account with a switchboard whose
// engine is not running is told the call could not be placed. Does nothing without a
// placer or a number.
void callCustomer(QWidget* context, const QString& number, const QString& name,
                  CallTargetRecord record);

}  // namespace dashboard
