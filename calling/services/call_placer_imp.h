#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "core/data/models/sip_account.h"
#include "core/services/calls/call_placer.h"

namespace core {
class CallEngine;
class CurrentCallBloc;
}  // namespace core

namespace calling {

class ContactsBloc;

// Places calls for every module. In order: no number, nothing to do; a live call
// is ended only when the agent agrees; the party's name comes from the caller or
// the phonebook (by extension); the engine of the agent's account takes the
// number. The call's target (GlobalVars) is set just before the engine is asked
// and cleared again when the call is not placed, so a failed call leaves no name
// or number behind for the next one.
class CallPlacerImp : public core::CallPlacer {
  public:
    // What the placer reads of the app; each piece defaults to the app's own and
    // can be replaced (tests).
    struct Environment {
        std::function<core::CurrentCallBloc*(QWidget* context)> currentCall;
        std::function<std::optional<core::SipAccount>(QWidget* context)> account;
        std::function<ContactsBloc*(QWidget* context)> contacts;
        std::function<core::CallEngine*(bool isWss)> engine;
        // Resolves true when the agent accepts.
        std::function<QCoro::Task<bool>(QWidget* context, QString title, QString message)> confirm;
        std::function<bool(const QString& number)> openDeviceCall;
        std::function<void(const QString& text)> failureToast;
    };

    CallPlacerImp();
    explicit CallPlacerImp(Environment environment);

    QCoro::Task<core::CallOutcome> placeCall(QWidget* context, core::CallTarget target) override;

    static Environment appEnvironment();

  private:
    Environment _env;
};

}  // namespace calling
