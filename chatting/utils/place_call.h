#pragma once

#include <QString>
#include <optional>

class QWidget;

namespace chatting {

// Places a call from a chat screen through the app's call placer: the live call ends
// only when the agent agrees, the account's engine takes the number, and an account
// without a switchboard may call from the device. `name` is the party's display name
// (without one the phonebook is asked, then the number stands for it). Nothing happens
// while no calling module is there or the number is empty.
void placeChatCall(QWidget* context, const QString& number, std::optional<QString> name);

}  // namespace chatting
