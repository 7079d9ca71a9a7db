#pragma once

#include <QCoroTask>
#include <QString>
#include <optional>

class QWidget;

namespace core {

// How placing a call ended, as the caller needs to know it: campaign flows act
// only on `placed`.
enum class CallOutcome {
    placed,           // the engine took the call; its states follow
    declinedByAgent,  // the agent kept the live call (or declined the device call)
    noEngine,         // no engine runs for the agent's account (or no number to call)
    refusedByEngine,  // the engine refused the call at once
};

// What to call. `name` is the party's display name when the caller knows it
// (phonebook, customers); without it the phonebook is searched by extension.
struct CallTarget {
    QString number;  // as typed or stored: leading zeros and "+" are kept
    std::optional<QString> name;
    // From the phonebook: an account with no switchboard may call from the device.
    bool offerDeviceCall = false;
};

// The one way every module places a call. Implemented by the calling module and
// registered in the service locator.
class CallPlacer {
  public:
    virtual ~CallPlacer() = default;
    // `context` is the screen asking: the confirmations open over it.
    virtual QCoro::Task<CallOutcome> placeCall(QWidget* context, CallTarget target) = 0;
};

}  // namespace core
