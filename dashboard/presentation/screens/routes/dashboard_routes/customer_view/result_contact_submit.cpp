/*
 * Checks the form, sends it as one call result and waits for the answer to that request. save()
 * decides whether the form may go, and _submit() fills the entry and hands it to the
 * CallActionBloc under a request number. _onSubmission() picks the state with that number out of
 * the bloc's states. _sending spans the whole exchange and keeps a second submission from
 * starting.
 */
#include "dashboard/presentation/blocs/contacts/contact_holders.h"
#include "dashboard/presentation/screens/routes/dashboard_routes/customer_list/contact_actions.h"
#include "dashboard/presentation/screens/routes/dashboard_routes/customer_view/result_contact.h"
#include "foundation/di/scope.h"
#include "foundation/nav/navigator.h"
#include "user_interface/presentation/localization/dashboard_strings.h"
#include "user_interface/utils/toast.h"

namespace dashboard {

using user_interface::MyToast;
using user_interface::MyToastType;

QCoro::Task<> ResultContact::save() {
    if (_sending) co_return;
    const QPointer<ResultContact> self(this);
    const bool online = co_await onlineOrTold(this);
    // _sending is tested again because two taps can both pass the first test while the online
    // check is pending.
    if (!self || !online || _sending) co_return;
    auto* saved = foundation::Scope::of(this).findOrBuild<SaveCallIdBloc>();
    const auto parent = saved ? saved->lastCallId(_idCampaignPhonestock) : std::nullopt;
    // Only status 0 carries a parent call id; without a stored one it falls through to the last
    // branch and goes without. Status 1 with no photo shows a message and sends nothing, and -1
    // does nothing at all.
    if (_status == 0 && parent) {
        _submit(parent);
    } else if (_status == 1 && _photo.isEmpty()) {
        MyToast::show(ModuleLocalization::of(this).pleaseUpdateImage, MyToastType::fail);
    } else if (_status != -1) {
        _submit(std::nullopt);
    }
}

void ResultContact::_submit(std::optional<qint64> idParent) {
    auto* actions = foundation::Scope::of(this).findOrBuild<CallActionBloc>();
    if (!actions) return;
    // The form subscribes once. A new listener for each submission would handle every later state
    // several times.
    if (!_listening) {
        actions->listen(this, [this](const CallActionState& s) { _onSubmission(s); });
        _listening = true;
    }
    CallResultEntry entry;
    entry.note = note();
    entry.photoPath = _photo;
    entry.idAnswerSurvey = _survey;
    entry.idCampaignPhonestock = _idCampaignPhonestock;
    entry.idStatus = _status;
    if (_status == 4 && _callback)
        entry.callbackTime = _callback->toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // The flag and the number are set before add(), because _onSubmission() drops states while
    // _sending is false and compares them with _request.
    _sending = true;
    _request = actions->nextRequest();
    _dialog = std::make_unique<ProcessingDialog>(this);
    SubmitCallResult event{_request, std::move(entry), idParent};
    actions->add(std::move(event));
}

void ResultContact::_onSubmission(const CallActionState& state) {
    if (!_sending) return;
    using Phase = CallResultSubmission::Phase;
    const auto& sub = state.submission;
    const bool ours = sub && sub->request == _request;
    // A state without this form's request is another fetch's, unless the holder was
    // emptied (a sign-out): then no answer will come.
    if (!ours && !state.is(CallActionState::Kind::CallActionInitial)) return;
    // Our own request is still under way, so the dialog stays.
    if (ours && sub->phase == Phase::Sending) return;
    _sending = false;
    _request = 0;
    _dialog.reset();
    if (!ours) return;
    const auto& s = ModuleLocalization::of(this);
    if (sub->phase == Phase::Failed || !sub->answer) {
        MyToast::show(s.resultNotSent, MyToastType::fail);  // the form keeps its entries
        return;
    }
    // A refusal shows the answer's message and leaves the form open with its entries, just as a
    // failed sending does.
    if (!sub->answer->success) {
        MyToast::show(sub->answer->message, MyToastType::fail);
        return;
    }
    MyToast::show(sub->answer->message, MyToastType::success);
    foundation::Navigator::closeRouteOf(this, QVariant::fromValue(_idCampaign));
}

}  // namespace dashboard
