/*
 * Places a call for a widget: it settles the number, account and name, asks before ending a live
 * call, and hands the number to the account's engine. Holders, engine and dialogs are reached
 * through the functions in `_env`, which appEnvironment() fills with scope lookups, askOnSheet()
 * and desktop services. placeCall() is a coroutine that suspends at a confirmation, so the account
 * and the live call are read before the first one. The target in GlobalVars is set right before
 * the engine is asked.
 */
#include "calling/services/call_placer_imp.h"

#include <QCoro/QCoroSignal>
#include <QDesktopServices>
#include <QPointer>
#include <QRegularExpression>
#include <QUrl>
#include <memory>

#include "calling/presentation/blocs/contacts_bloc.h"
#include "core/constants/global_vars.h"
#include "core/constants/navigation_keys.h"
#include "core/presentation/blocs/current_call_bloc.h"
#include "core/presentation/blocs/preloads_bloc.h"
#include "core/services/calls/call_engines.h"
#include "foundation/di/scope.h"
#include "foundation/nav/modal_route.h"
#include "foundation/nav/navigator.h"
#include "user_interface/presentation/localization/calling_strings.h"
#include "user_interface/utils/bottom_sheet.h"
#include "user_interface/utils/toast.h"

namespace calling {

namespace {

template <class T>
T* holderAbove(QWidget* context) {
    auto* scope = context ? foundation::Scope::maybeOf(context) : nullptr;
    return scope ? scope->findOrBuild<T>() : nullptr;
}

// The live-call holder sits at the root: look there first, then above the screen.
core::CurrentCallBloc* appCurrentCall(QWidget* context) {
    if (auto* root = core::NavigationKeys::navState().navigator())
        if (auto* bloc = holderAbove<core::CurrentCallBloc>(root)) return bloc;
    return holderAbove<core::CurrentCallBloc>(context);
}

// A number the device dialler may be handed: digits with an optional leading
// "+", and the keypad's "*" and "#"; nothing that could change the address.
bool isDialable(const QString& number) {
    // The anchors make the whole text match, not just a part, so `+84*1#` passes while `12 34` and
    // `12;34` fail. The plus sign is not counted in the 20 characters, and an empty text fails.
    static const QRegularExpression pattern(QStringLiteral("^\\+?[0-9*#]{1,20}$"));
    return pattern.match(number).hasMatch();
}

// Waits for the answer of a confirmation sheet without blocking the loop.
class Answer : public QObject {
    Q_OBJECT
  public:
    using QObject::QObject;
    void give(bool accepted) {
        // Only the first answer counts. A button gives its answer and then removes the sheet,
        // whose destruction gives false; without this latch that would emit a second signal.
        if (_given) return;
        _given = true;
        Q_EMIT answered(accepted);
    }
  Q_SIGNALS:
    void answered(bool accepted);

  private:
    bool _given = false;
};

// Shows the sheet and suspends until `answer` emits: a button gives true or false, and the sheet's
// destruction gives false when no button was used. When no sheet came back the result is false at
// once.
QCoro::Task<bool> askOnSheet(QWidget* context, QString title, QString message) {
    QPointer<Answer> answer = new Answer(context);
    // The sheet's buttons only report: either answer closes the sheet here.
    auto route = std::make_shared<QPointer<foundation::ModalRoute>>();
    const auto answerWith = [answer, route](bool yes) {
        if (answer) answer->give(yes);  // before the sheet goes, which reads as a dismissal
        if (*route && (*route)->navigator()) (*route)->navigator()->removeRoute(*route);
    };
    *route = user_interface::MyBottomSheet::showConfirmation(
        context, message, [answerWith] { answerWith(true); }, [answerWith] { answerWith(false); },
        user_interface::Scale::current(), title);
    QPointer<QObject> sheet = route->data();
    if (sheet)
        QObject::connect(sheet, &QObject::destroyed, answer, [answer] {
            if (answer) answer->give(false);  // closed by the barrier or Esc
        });
    else
        co_return false;
    const bool accepted = co_await qCoro(answer.data(), &Answer::answered);
    // `answer` is a child of the context widget and may have gone with it, so it is tested;
    // deleteLater() waits for the event loop, as this can run inside the object's own signal.
    if (answer) answer->deleteLater();
    co_return accepted;
}

// A call that has its own `webRtcCall` is hung up through it; otherwise the engine chosen by
// `isWss` ends it, and nothing happens when there is no such engine.
void hangUpLive(const core::CallLoaded& live, bool isWss) {
    if (live.webRtcCall) {
        live.webRtcCall->hangUp();
        return;
    }
    if (core::CallEngine* engine = core::CallEngines::instance().forAccount(isWss))
        engine->hangUp();
}

// The phone is left unset when the name is only the number itself, so `101` without a contact is
// stored as a name alone. With a name from the caller `alwaysPhone` is true and the phone is
// stored even if both are `101`.
void setTarget(const QString& name, const QString& number, bool alwaysPhone) {
    core::GlobalVars::currentTargetName = name;
    if (!alwaysPhone && name == number)
        core::GlobalVars::currentTargetPhone = std::nullopt;
    else
        core::GlobalVars::currentTargetPhone = number;
}

void clearTarget() {
    core::GlobalVars::currentTargetName = std::nullopt;
    core::GlobalVars::currentTargetPhone = std::nullopt;
}

}  // namespace

CallPlacerImp::Environment CallPlacerImp::appEnvironment() {
    Environment e;
    e.currentCall = appCurrentCall;
    e.account = [](QWidget* context) -> std::optional<core::SipAccount> {
        auto* preloads = holderAbove<core::PreloadsBloc>(context);
        return preloads ? preloads->data().sip : std::nullopt;
    };
    e.contacts = [](QWidget* context) { return holderAbove<ContactsBloc>(context); };
    e.engine = [](bool isWss) { return core::CallEngines::instance().forAccount(isWss); };
    e.confirm = askOnSheet;
    e.openDeviceCall = [](const QString& number) {
        return QDesktopServices::openUrl(QUrl(QStringLiteral("tel:") + number));
    };
    e.failureToast = [](const QString& text) {
        user_interface::MyToast::show(text, user_interface::MyToastType::fail);
    };
    return e;
}

CallPlacerImp::CallPlacerImp() : _env(appEnvironment()) {}

// An empty function in the given environment is replaced by the app's, so a caller sets only what
// it wants to differ and placeCall() can call each one without a test.
CallPlacerImp::CallPlacerImp(Environment environment) : _env(std::move(environment)) {
    const Environment app = appEnvironment();
    if (!_env.currentCall) _env.currentCall = app.currentCall;
    if (!_env.account) _env.account = app.account;
    if (!_env.contacts) _env.contacts = app.contacts;
    if (!_env.engine) _env.engine = app.engine;
    if (!_env.confirm) _env.confirm = app.confirm;
    if (!_env.openDeviceCall) _env.openDeviceCall = app.openDeviceCall;
    if (!_env.failureToast) _env.failureToast = app.failureToast;
}

QCoro::Task<core::CallOutcome> CallPlacerImp::placeCall(QWidget* context, core::CallTarget target) {
    using core::CallOutcome;
    QPointer<QWidget> screen(context);
    const QString number = target.number.trimmed();
    if (number.isEmpty()) co_return CallOutcome::noEngine;
    const auto& strings = ModuleLocalization::of(context);

    // Read once, kept for the answer of the confirmation.
    const std::optional<core::SipAccount> account = _env.account(context);
    const bool isWss = account && account->isWss();
    std::optional<core::CallLoaded> live;
    if (auto* current = _env.currentCall(context))
        if (const auto* loaded = std::get_if<core::CallLoaded>(&current->state())) live = *loaded;
    QString name = number;
    // A name from the caller wins over the phonebook; there the first contact whose extension
    // equals the number is taken, and without one the number stays as the name.
    if (target.name) {
        name = *target.name;
    } else if (auto* contacts = _env.contacts(context)) {
        for (const Contact& c : contacts->state().contactList)
            if (c.extension == number) {
                name = c.name;
                break;
            }
    }

    if (live) {
        const QString title = strings.makeAnotherCall;
        const QString message = strings.ongoingCallWarning;
        const bool accepted = co_await _env.confirm(context, title, message);
        if (!accepted) co_return CallOutcome::declinedByAgent;
        hangUpLive(*live, isWss);
    }

    // The phonebook offers the device's dialler to an account without a switchboard.
    if (target.offerDeviceCall && !(account && (account->isWss() || account->isTls()))) {
        const QString title = strings.noSwitchboardConfiguration;
        const QString message = strings.accountNotConfigured;
        const bool accepted = co_await _env.confirm(screen.data(), title, message);
        // A device that cannot take the call (no dialler to open) is told, not silent.
        if (accepted && isDialable(number) && !_env.openDeviceCall(number))
            _env.failureToast(strings.deviceCallNotOpened);
        co_return accepted ? CallOutcome::noEngine : CallOutcome::declinedByAgent;
    }

    core::CallEngine* engine = _env.engine(isWss);
    if (!engine) co_return CallOutcome::noEngine;
    // Set before the engine is asked: its first state opens the in-call screen,
    // which reads them.
    setTarget(name, number, target.name.has_value());
    if (!engine->makeCall(number)) {
        clearTarget();
        _env.failureToast(strings.lostSwitchboardConnection);
        co_return CallOutcome::refusedByEngine;
    }
    co_return CallOutcome::placed;
}

}  // namespace calling

#include "call_placer_imp.moc"
