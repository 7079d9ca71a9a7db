#include "dashboard/utils/customer_call.h"

#include <QPointer>
#include <QWidget>

#include "core/constants/global_vars.h"
#include "core/presentation/blocs/preloads_bloc.h"
#include "core/services/calls/call_placer.h"
#include "foundation/async/spawn.h"
#include "foundation/di/locator.h"
#include "foundation/di/scope.h"
#include "user_interface/presentation/localization/dashboard_strings.h"
#include "user_interface/utils/toast.h"

namespace dashboard {

namespace {
// Whether the agent's account calls through the switchboard (else the placer offers the
// device's dialler and says so itself).
bool hasSwitchboard(QWidget* context) {
    auto* scope = foundation::Scope::maybeOf(context);
    auto* preloads = scope ? scope->findOrBuild<core::PreloadsBloc>() : nullptr;
    const auto& account = preloads ? preloads->data().sip : std::nullopt;
    return account && (account->isWss() || account->isTls());
}

QCoro::Task<> place(core::CallPlacer* placer, QPointer<QWidget> context, core::CallTarget target,
                    CallTargetRecord record) {
    if (!context) co_return;
    const QString number = target.number;
    const QString name = target.name.value_or(QString());
    const bool switchboard = hasSwitchboard(context);
    const core::CallOutcome outcome = co_await placer->placeCall(context.data(), std::move(target));
    if (outcome == core::CallOutcome::placed && record == CallTargetRecord::numberUnlessName &&
        name == number)
        core::GlobalVars::currentTargetPhone = std::nullopt;
    // An account with a switchboard whose engine is not running: the call went nowhere.
    if (outcome == core::CallOutcome::noEngine && switchboard && context)
        user_interface::MyToast::show(ModuleLocalization::of(context).lostSwitchboardConnection,
                                      user_interface::MyToastType::fail);
}
}  // namespace

void callCustomer(QWidget* context, const QString& number, const QString& name,
                  CallTargetRecord record) {
    if (number.trimmed().isEmpty()) return;
    auto* placer = foundation::Locator::instance().tryGet<core::CallPlacer>();
    if (!placer) return;
    core::CallTarget target;
    target.number = number;
    target.name = name;
    target.offerDeviceCall = true;
    foundation::spawn(place(placer, QPointer<QWidget>(context), std::move(target), record));
}

}  // namespace dashboard
