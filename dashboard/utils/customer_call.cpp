#include "dashboard/utils/customer_call.h"

#include <QPointer>
#include <QWidget>

#include "core/constants/global_vars.h"
#include "core/services/calls/call_placer.h"
#include "foundation/async/spawn.h"
#include "foundation/di/locator.h"

namespace dashboard {

namespace {
QCoro::Task<> place(core::CallPlacer* placer, QPointer<QWidget> context, core::CallTarget target,
                    CallTargetRecord record) {
    if (!context) co_return;
    const QString number = target.number;
    const QString name = target.name.value_or(QString());
    const core::CallOutcome outcome = co_await placer->placeCall(context.data(), std::move(target));
    if (outcome == core::CallOutcome::placed && record == CallTargetRecord::numberUnlessName &&
        name == number)
        core::GlobalVars::currentTargetPhone = std::nullopt;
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
