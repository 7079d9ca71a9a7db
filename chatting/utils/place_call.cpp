/*
 * Starts a call from a chat screen through a spawned coroutine, once the number and the call
 * placer have been checked.
 */
#include "chatting/utils/place_call.h"

#include <QPointer>
#include <QWidget>

#include "core/services/calls/call_placer.h"
#include "foundation/async/spawn.h"
#include "foundation/di/locator.h"

namespace chatting {

namespace {
QCoro::Task<> place(core::CallPlacer* placer, QPointer<QWidget> context, core::CallTarget target) {
    // QPointer turns null when the widget is destroyed, so a vanished context ends the attempt
    // here.
    if (!context) co_return;
    co_await placer->placeCall(context.data(), std::move(target));
}
}  // namespace

void placeChatCall(QWidget* context, const QString& number, std::optional<QString> name) {
    if (number.trimmed().isEmpty()) return;
    auto* placer = foundation::Locator::instance().tryGet<core::CallPlacer>();
    if (!placer) return;
    core::CallTarget target;
    // Trimming served only the blank test: " 101 " goes on with its spaces.
    target.number = number;
    target.name = std::move(name);
    target.offerDeviceCall = true;
    foundation::spawn(place(placer, QPointer<QWidget>(context), std::move(target)));
}

}  // namespace chatting
