#pragma once

#include <QString>
#include <functional>

#include "auth/presentation/blocs/authentication/authentication_state.h"

class QWidget;

namespace auth {

// What happens to the account of a successful sign-in: kept as it was, saved
// without asking (a provisioned account), or offered to save or update in the
// confirmation sheet. `then` runs once the decision is made (the preload).
class SaveAccountDecision {
  public:
    // `context` reaches the saved accounts and opens the sheet; `url` is the
    // server as typed, `typedPassword` the password of this sign-in.
    static void run(QWidget* context, const AuthenticationLoaded& state, const QString& url,
                    const QString& typedPassword, std::function<void()> then);
    // Tells the agent, once in a run, that this computer keeps no passwords, or that
    // the keyring was left locked.
    static void tellPasswordsNotKept(QWidget* context);
};

}  // namespace auth
