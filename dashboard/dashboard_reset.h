#pragma once

namespace foundation {
class Scope;
}

namespace dashboard {

// Sign-out: every dashboard holder is emptied and drops what the leaving agent's
// requests still answer, and their stored entries (and the campaign feed's copy) go.
// `scope` is the home window's. Each dashboard feature adds its holders here.
void resetDashboard(foundation::Scope& scope);

}  // namespace dashboard
