/*
 * Carries out what a tap on a contact starts: a call, a chat, a ZNS message, the notes page or the
 * customer view. The tasks are coroutines started from a widget that may be gone when a wait ends,
 * so they copy the texts they need beforehand or check a QPointer afterwards. Blocs are looked up
 * through the widget's scope, and a lookup that gives null ends the task or skips that step. The
 * two page openers hand the page's result to reloadContactsFor, which turns a campaign id into a
 * fresh list.
 */
#include "dashboard/presentation/screens/routes/dashboard_routes/customer_list/contact_actions.h"

#include <QRegularExpression>

#include "auth/presentation/blocs/authentication/authentication_bloc.h"
#include "core/data/remote/app_failure.h"
#include "core/data/repositories/customer_repository_imp.h"
#include "core/presentation/blocs/customer_list_bloc.h"
#include "core/services/calls/call_placer.h"
#include "core/services/connectivity.h"
#include "core/services/screens/chat_views.h"
#include "dashboard/domain/repositories/campaign_repositories.h"
#include "dashboard/presentation/blocs/campaign_new_bloc.h"
#include "dashboard/presentation/blocs/contacts/contact_holders.h"
#include "dashboard/presentation/screens/routes/dashboard_routes/customer_view/customer_view.h"
#include "dashboard/presentation/screens/routes/dashboard_routes/customer_view/note_history_contact.h"
#include "foundation/async/guard.h"
#include "foundation/di/locator.h"
#include "foundation/di/scope.h"
#include "foundation/nav/modal_route.h"
#include "foundation/nav/navigator.h"
#include "user_interface/foundation/extensions/context_extensions.h"
#include "user_interface/presentation/localization/core_strings.h"
#include "user_interface/presentation/localization/dashboard_strings.h"
#include "user_interface/presentation/localization/user_interface_strings.h"
#include "user_interface/presentation/widgets/dialog/dialogs.h"
#include "user_interface/utils/page_transition.h"
#include "user_interface/utils/toast.h"

namespace dashboard {

using user_interface::MyToast;
using user_interface::MyToastType;

ProcessingDialog::ProcessingDialog(QWidget* context) {
    auto* dialog = new user_interface::LoadingDialog(ModuleLocalization::of(context).processing);
    _route = user_interface::ContextExtensions::showAppDialog(context, dialog, false);
}

ProcessingDialog::~ProcessingDialog() { close(); }

// The member is emptied before the route is removed, so a second call, such as the destructor's
// after an early close, finds nothing to do. Removing this very route, not popping the top one,
// leaves a page opened above it in place.
void ProcessingDialog::close() {
    const QPointer<foundation::ModalRoute> route = _route;
    _route = nullptr;
    if (route && route->navigator()) route->navigator()->removeRoute(route);
}

QCoro::Task<bool> onlineOrTold(QWidget* context) {
    // Copied before the wait: the widget may be gone when the answer comes, and nothing after it
    // touches the context.
    const QString told =
        user_interface::LocalizationFacade<user_interface::CoreStrings>::of(context)
            .noInternetConnection;
    const bool online = co_await core::Connectivity::registeredOrSystem()->isOnline();
    if (!online) MyToast::show(told, MyToastType::fail);
    co_return online;
}

// Spaces around the number are dropped first; inside it they fail the match. "+84123" and "*101#"
// pass, while "", "+" and "09 12" do not.
bool callableNumber(const QString& number) {
    static const QRegularExpression shape(QStringLiteral("^\\+?[0-9*#]+$"));
    return shape.match(number.trimmed()).hasMatch();
}

qint64 signedInUserId(QWidget* context) {
    auto* auth = foundation::Scope::of(context).findOrBuild<auth::AuthenticationBloc>();
    return auth ? auth::informationOf(auth->state()).id : 0;
}

QCoro::Task<> callContact(QWidget* context, core::CustomerDataList contact) {
    const QPointer<QWidget> alive(context);
    const auto& s = ModuleLocalization::of(context);
    const QString number = contact.phone().value_or(QString()).trimmed();
    if (!callableNumber(number)) {
        MyToast::show(s.invalidPhoneNumber, MyToastType::fail);
        co_return;
    }
    auto* placer = foundation::Locator::instance().tryGet<core::CallPlacer>();
    if (!placer) {
        MyToast::show(s.noSwitchboardConfigured, MyToastType::fail);
        co_return;
    }
    core::CallTarget target;
    target.number = number;  // named from the phonebook, else by the number
    const core::CallOutcome outcome = co_await placer->placeCall(context, target);
    // The screen can close while the call is being placed. The texts and the scope below come from
    // the widget, so the task ends here without saving a call id.
    if (!alive) co_return;
    if (outcome == core::CallOutcome::noEngine)
        MyToast::show(ModuleLocalization::of(alive).noSwitchboardConfigured, MyToastType::fail);
    // Beyond this point the call was placed and the contact has the id that getNumber is asked
    // with; any other case has nothing to save.
    if (outcome != core::CallOutcome::placed || !contact.idCampaignPhonestock) co_return;
    auto& scope = foundation::Scope::of(alive);
    auto* numbers = scope.findOrBuild<UserStoreRepository>();
    // Held weakly because the bloc can be destroyed during the request; it is tested again before
    // the event is added.
    QPointer<SaveCallIdBloc> saved = scope.findOrBuild<SaveCallIdBloc>();
    if (!numbers || !saved) co_return;
    const qint64 id = *contact.idCampaignPhonestock;
    try {
        const GetNumber answer = co_await numbers->getNumber(id);
        if (saved)
            saved->add(
                AddSaveCallId{id, answer.idParent.value_or(0), answer.message, answer.success});
    } catch (...) {
        // Nothing is saved; the call goes on.
    }
}

QCoro::Task<> openContactChat(QWidget* context, std::optional<core::ContactSocial> channel) {
    const auto socialId = channel ? channel->socialIdNumber() : std::nullopt;
    if (!context || !socialId) co_return;
    auto* scope = foundation::Scope::maybeOf(context);
    auto* chats = scope ? scope->findOrBuild<core::ChatViews>() : nullptr;
    if (!chats) co_return;
    co_await chats->openSocialConversation(context, *socialId, channel->socialType.value_or(0));
}

QCoro::Task<> sendContactZns(QWidget* context, core::CustomerDataList contact) {
    // Two ids are needed: the customer id addresses the message, and the campaign phone-stock id
    // tells the list which row to change afterwards.
    const auto customer = contact.customerId();
    if (!customer || !contact.idCampaignPhonestock) co_return;
    const QPointer<QWidget> alive(context);
    QPointer<core::CustomerListBloc> list =
        foundation::Scope::of(context).findOrBuild<core::CustomerListBloc>();
    // Lives in the coroutine's frame, so it also closes on a path that leaves without calling
    // close().
    ProcessingDialog dialog(context);
    const auto& s = ModuleLocalization::of(context);
    const QString sent = s.success, refused = s.znsLimitReached, failed = s.znsNotSent;
    try {
        core::SendZnsRepositoryImp sender(core::ApiSource::fromLocator());
        const auto answer = co_await sender.sendZns(*customer);
        dialog.close();
        MyToast::show(answer.sent() ? sent : refused,
                      answer.sent() ? MyToastType::success : MyToastType::fail);
        if (list) list->add(core::ToggleZnsCheckForUser{*contact.idCampaignPhonestock, false});
    } catch (...) {
        // A request that failed is not a limit reached: told as what it is, and the row
        // keeps its ZNS action for another try.
        dialog.close();
        MyToast::show(failed, MyToastType::fail);
    }
}

// A page closed without a result gives a null QVariant and changes nothing. A text that reads as a
// whole number counts as an id: "12" reloads campaign 12, "abc" is ignored.
void reloadContactsFor(QWidget* context, const QVariant& result) {
    if (!context || result.isNull()) return;
    bool ok = false;
    const qint64 campaign = result.toLongLong(&ok);
    if (!ok) return;
    auto& scope = foundation::Scope::of(context);
    if (auto* list = scope.findOrBuild<core::CustomerListBloc>())
        list->add(core::FetchCustomerList{campaign, 0});
    // The campaign's statistics changed with it: the cards follow without a spinner.
    if (auto* feed = scope.findOrBuild<CampaignNewBloc>()) feed->add(FetchCampaignsFormMqtt{});
}

QCoro::Task<> openContactNotesFor(QWidget* context, qint64 idCampaign,
                                  core::CustomerDataList contact, int initialTab) {
    if (!contact.idCampaignPhonestock) {
        MyToast::show(ModuleLocalization::of(context).lackOfCustomerInformation, MyToastType::fail);
        co_return;
    }
    const QPointer<QWidget> alive(context);
    // The task sleeps here until the notes page closes, so the widget is checked again before its
    // list is reloaded.
    const QVariant result = co_await openNoteHistoryContact(context, *contact.idCampaignPhonestock,
                                                            idCampaign, initialTab);
    if (alive) reloadContactsFor(alive, result);
}

QCoro::Task<> openContactView(QWidget* context, qint64 idCampaign, core::CustomerDataList contact) {
    auto* navigator = foundation::Navigator::of(context);
    if (!navigator) co_return;
    const QPointer<QWidget> alive(context);
    // Taken before the contact is moved into the page: the order in which constructor arguments
    // are evaluated is not fixed, so reading the id among them could find the contact already
    // moved from.
    const auto stock = contact.idCampaignPhonestock;
    auto* route = new user_interface::PageTransition(
        new CustomerView(std::move(contact), idCampaign, stock, navigator),
        user_interface::PageTransitionType::slideToLeft);
    const QVariant result = co_await navigator->pushForResult(route);
    if (alive) reloadContactsFor(alive, result);
}

}  // namespace dashboard
