/*
 * Carries out what one feature module needs from the others: opening conversations and call
 * screens, telling the notification lists what was read, and clearing the session at sign-out.
 * Holders are reached through the Scope of the widget passed in and are mostly changed by adding
 * events to them. findOrBuild creates a holder that does not exist yet, findBuilt returns just an
 * existing one, and sign-out depends on that difference. The two conversation openers are
 * coroutines: they guard widgets, routes and the navigator with QPointer and test them again after
 * the wait.
 */
#include "pelm/controllers/app_core_controller.h"

#include <QPointer>
#include <QWidget>
#include <typeinfo>

#include "auth/presentation/blocs/authentication/authentication_bloc.h"
#include "calling/presentation/blocs/contacts_bloc.h"
#include "calling/presentation/blocs/my_calls_bloc.h"
#include "calling/presentation/screens/call_processing/call_screens.h"
#include "chatting/domain/repositories/internal_chat_repository.h"
#include "chatting/domain/repositories/social_chat_repository.h"
#include "chatting/presentation/blocs/internal_chat/internal_chat_bloc.h"
#include "chatting/presentation/blocs/pin_chat/pin_chat_bloc.h"
#include "chatting/presentation/blocs/quick_replies/quick_replies_bloc.h"
#include "chatting/presentation/blocs/social_chat/social_chat_bloc.h"
#include "chatting/presentation/blocs/transfer_chat_group/transfer_chat_group_bloc.h"
#include "chatting/presentation/blocs/transfer_chat_user/transfer_chat_user_bloc.h"
#include "chatting/presentation/screens/routes/chat_detail/conversation_read.h"
#include "chatting/presentation/screens/routes/chat_detail/internal/internal_chat_detail.h"
#include "chatting/presentation/screens/routes/chat_detail/social/social_chat_detail.h"
#include "chatting/presentation/screens/routes/user/user_detail.h"
#include "core/data/models/sip_call.h"
#include "core/presentation/blocs/current_call_bloc.h"
#include "core/presentation/blocs/customer_bloc.h"
#include "core/presentation/blocs/dashboard_old_bloc.h"
#include "core/presentation/blocs/emote_bloc.h"
#include "core/presentation/blocs/mqtt_bloc.h"
#include "core/presentation/blocs/organization_bloc.h"
#include "core/presentation/blocs/personal_dashboard_bloc.h"
#include "core/presentation/blocs/preloads_bloc.h"
#include "core/presentation/blocs/save_chat_detail_bloc.h"
#include "core/presentation/blocs/zns_customer_bloc.h"
#include "core/services/calls/call_engines.h"
#include "core/services/p2p/sip/sip_api.h"
#include "core/services/p2p/webRTC/sip_webrtc_api.h"
#include "core/services/screens/dashboard_screen_opener.h"
#include "dashboard/dashboard_reset.h"
#include "foundation/async/spawn.h"
#include "foundation/di/scope.h"
#include "foundation/log/categories.h"
#include "foundation/nav/modal_route.h"
#include "foundation/nav/navigator.h"
#include "foundation/store/persisted_state_store.h"
#include "notifications/presentation/blocs/all_notifications_bloc.h"
#include "notifications/presentation/blocs/further_notifications_bloc.h"
#include "notifications/presentation/blocs/notification_category_bloc.h"
#include "user_interface/foundation/extensions/context_extensions.h"
#include "user_interface/presentation/widgets/dialog/dialogs.h"
#include "user_interface/utils/page_transition.h"

namespace pelm {

namespace {

// Selects the permission that allowed() reads: staff goes with checker.internal, customer with
// checker.social.
enum class ChatKind { staff, customer };

// The visitor reads checker from whichever state is active, so each state type of
// AuthenticationBloc needs a checker member of the same type, or this no longer compiles. Without
// the bloc the answer is no.
bool allowed(QWidget* context, ChatKind kind) {
    auto* auth = foundation::Scope::of(context).findOrBuild<auth::AuthenticationBloc>();
    if (!auth) return false;
    const auto checker = std::visit([](const auto& s) { return s.checker; }, auth->state());
    return kind == ChatKind::staff ? checker.internal : checker.social;
}

// A route that is already destroyed or has left its navigator is skipped, so callers need not know
// whether the loading dialog is still up.
void closeRoute(const QPointer<foundation::ModalRoute>& route) {
    if (route && route->navigator()) route->navigator()->removeRoute(route);
}

// Pushes `page` (built below the navigator, so it finds the holders) sliding in.
void pushPage(foundation::Navigator* nav, QWidget* page) {
    nav->push(
        new user_interface::PageTransition(page, user_interface::PageTransitionType::slideToLeft));
}

// A coroutine keeps copies of its parameters in its own frame, so the pointer and the id outlast
// the callback that spawned it. The repository is not owned here and has to live until the request
// ends.
QCoro::Task<> markRead(chatting::InternalChatRepository* repository, qint64 chatId) {
    co_await chatting::markInternalChatRead(repository, chatId);
}

}  // namespace

// Shows a loading dialog while the repository finds the chat with this user, then slides in its
// detail page. An agent without the staff permission gets neither dialog nor message: the
// coroutine ends before anything is shown.
QCoro::Task<> AppCoreController::onDirectChat(QWidget* context, qint64 userId) {
    QPointer<QWidget> view(context);
    if (!view || !allowed(context, ChatKind::staff)) co_return;
    QPointer<foundation::ModalRoute> loading = user_interface::ContextExtensions::showAppDialog(
        context, new user_interface::LoadingDialog(QString()), false);
    // The navigator and the repository are taken before the co_await, because context may be
    // destroyed during the wait. After it, context itself is no longer touched.
    QPointer<foundation::Navigator> nav = foundation::Navigator::of(context);
    auto& repository = foundation::Scope::of(context).get<chatting::InternalChatRepository>();
    try {
        core::ChatInfo chat = co_await repository.directChat(userId);
        // Closed before the test below, so the dialog also goes away when the widget that asked
        // has gone and no page will open.
        closeRoute(loading);
        if (!view || !nav) co_return;
        chatting::InternalChatDetail::Params params;
        params.chatInfo = chat;
        params.hideBackButton = false;
        chatting::InternalChatRepository* read = &repository;
        // The page can call this after the coroutine has ended, so the pointer is captured by
        // value. spawn lets the read request run on its own, and the page does not wait for it.
        params.onRead = [read](qint64 id) { foundation::spawn(markRead(read, id)); };
        auto* page = new chatting::InternalChatDetail(params, nav);
        QPointer<foundation::Navigator> back = nav;
        // With page as the context object the connection ends when the page is destroyed. The
        // navigator is guarded separately, as it may go first.
        QObject::connect(page, &chatting::InternalChatDetail::backRequested, page, [back] {
            if (back) back->pop();
        });
        pushPage(nav, page);
    } catch (const std::exception& e) {
        closeRoute(loading);
        _logOpenFailure(e);
    }
}

// Takes the same steps as onDirectChat, but under the customer permission and with a conversation
// id instead of a user id. The page gets no read callback here.
QCoro::Task<> AppCoreController::onSocialChat(QWidget* context, qint64 conversationId) {
    QPointer<QWidget> view(context);
    if (!view || !allowed(context, ChatKind::customer)) co_return;
    QPointer<foundation::ModalRoute> loading = user_interface::ContextExtensions::showAppDialog(
        context, new user_interface::LoadingDialog(QString()), false);
    QPointer<foundation::Navigator> nav = foundation::Navigator::of(context);
    auto& repository = foundation::Scope::of(context).get<chatting::SocialChatRepository>();
    try {
        chatting::ConversationInfo chat = co_await repository.getConversationInfo(conversationId);
        closeRoute(loading);
        if (!view || !nav) co_return;
        auto* page = new chatting::SocialChatDetail(chat, nav);
        QPointer<foundation::Navigator> back = nav;
        QObject::connect(page, &chatting::SocialChatDetail::closeRequested, page, [back] {
            if (back) back->pop();
        });
        pushPage(nav, page);
    } catch (const std::exception& e) {
        closeRoute(loading);
        _logOpenFailure(e);
    }
}

void AppCoreController::onViewFeedbackDetail(QWidget* context, qint64 id) {
    // If no DashboardScreenOpener is registered, the request is dropped without an error.
    if (auto* screens = foundation::Locator::instance().tryGet<core::DashboardScreenOpener>())
        screens->openTicketDetail(context, id);
}

void AppCoreController::onConversationRead(QWidget* context, core::ConversationKind kind,
                                           qint64 id) {
    if (!context) return;
    auto& scope = foundation::Scope::of(context);
    // A list that was never built holds no rows to mark, so findBuilt is enough and no list is
    // created just for this event. The full list and the communication list may both hold the
    // notification, so both are told.
    auto* all = scope.findBuilt<notifications::AllNotificationsBloc>();
    auto* communication = scope.findBuilt<notifications::CommunicationNotificationsBloc>();
    if (kind == core::ConversationKind::staff) {
        if (all) all->add(notifications::ReadInternalChatAllNotificationsEvent{id});
        if (communication)
            communication->add(notifications::ReadInternalChatCommunicationNotificationsEvent{id});
    } else {
        if (all) all->add(notifications::ReadSocialChatAllNotificationsEvent{id});
        if (communication)
            communication->add(notifications::ReadSocialChatCommunicationNotificationsEvent{id});
    }
}

void AppCoreController::onViewUserDetail(QWidget* context, QString avatar, QString fullName,
                                         qint64 userId, QString username, QVariant tag) {
    if (!context) return;
    // The braces follow the order id, full name, username, avatar, tag, which is not the order of
    // this method's parameters. Three of them are strings, so a swapped pair would still compile.
    chatting::UserDetail::open(context, {userId, std::move(fullName), std::move(username),
                                         std::move(avatar), std::move(tag)});
}

void AppCoreController::_logOpenFailure(const std::exception& e) {
    // typeid on the reference names the type that was thrown, not std::exception; the spelling
    // depends on the compiler. The message text stays out of the log.
    qCDebug(foundation::lcShell) << "A conversation could not be opened:" << typeid(e).name();
}

void AppCoreController::endCallEngines() {
    core::SipWebRTCApi::instance().dispose();
    // This dispose is a coroutine and is spawned, not awaited, so endCallEngines can return before
    // the SIP side has finished.
    foundation::spawn(core::SipApi::instance().dispose());
    core::CallEngines::instance().disposeAll();
}

void AppCoreController::onLogOut(QWidget* context) {
    // The engines first: none outlives the session.
    endCallEngines();
    auto& scope = foundation::Scope::of(context);
    // The module holders in this order: contacts, quick replies, customers, orders,
    // products, bookings, campaigns, check-ins, both chat lists, my calls, the four
    // notification lists, the task calendar (the dashboard's join as they are
    // built), then what else keeps one agent's data, and the current call last.
    // A holder that lives in memory only and was never built has nothing to
    // reset; those kept on disk are built to be emptied there too.
    if (auto* contacts = scope.findOrBuild<calling::ContactsBloc>()) {
        // endSession is a direct call and comes first, so the session has ended by the time the
        // reset event is handled. The calls holder below keeps the same order.
        contacts->endSession();
        contacts->add(calling::ResetContactsEvent{});
    }
    if (auto* replies = scope.findOrBuild<chatting::QuickRepliesBloc>())
        replies->add(chatting::ResetQuickRepliesEvent{});
    if (auto* customers = scope.findOrBuild<core::CustomerBloc>())
        customers->add(core::ResetCustomersEvent{});
    if (auto* internal = scope.findOrBuild<chatting::InternalChatBloc>())
        internal->add(chatting::ResetInternalChatEvent{});
    if (auto* social = scope.findOrBuild<chatting::SocialChatBloc>())
        social->add(chatting::ResetSocialChatEvent{});
    if (auto* calls = scope.findOrBuild<calling::MyCallsBloc>()) {
        calls->endSession();
        calls->add(calling::ResetMyCallsEvent{});
    }
    // Each of the four notification lists has its own bloc and reset event; resetting the full
    // list does not reset the other three.
    if (auto* all = scope.findOrBuild<notifications::AllNotificationsBloc>())
        all->add(notifications::ResetAllNotificationsEvent{});
    if (auto* communication = scope.findOrBuild<notifications::CommunicationNotificationsBloc>())
        communication->add(notifications::ResetCommunicationNotificationsEvent{});
    if (auto* task = scope.findOrBuild<notifications::TaskNotificationsBloc>())
        task->add(notifications::ResetTaskNotificationsEvent{});
    if (auto* campaign = scope.findOrBuild<notifications::CampaignNotificationsBloc>())
        campaign->add(notifications::ResetCampaignNotificationsEvent{});

    // Beyond those: the ZNS contacts, the pins and the transfer targets, the chat
    // caches, the SIP account (with its password) and the broker password (they
    // leave the disk and the credential store), the notification counters and the
    // dashboard's panels: the next agent signing in on this computer sees none of them.
    if (auto* zns = scope.findOrBuild<core::ZnsCustomerBloc>()) zns->add(core::ResetZnsCustomer{});
    if (auto* pins = scope.findOrBuild<chatting::PinChatBloc>())
        pins->add(chatting::ResetPinChatEvent{});
    if (auto* users = scope.findOrBuild<chatting::TransferChatUserBloc>())
        users->add(chatting::ResetTransferListUserEvent{});
    if (auto* groups = scope.findOrBuild<chatting::TransferChatGroupBloc>())
        groups->add(chatting::ResetTransferListGroupEvent{});
    if (auto* chats = scope.findOrBuild<core::SaveChatDetailBloc>())
        chats->add(core::ClearAllChatCache{});
    if (auto* preloads = scope.findOrBuild<core::PreloadsBloc>())
        preloads->add(core::ClearPreloadsEvent{});
    if (auto* dashboard = scope.findOrBuild<core::DashboardOldBloc>())
        dashboard->add(core::ClearDashboardOldSecrets{});
    // The counters are held apart from the lists, so they need a reset of their own; otherwise the
    // old unread numbers could stay beside emptied lists.
    if (auto* counters = scope.findOrBuild<notifications::NotificationCategoryBloc>())
        counters->add(notifications::ResetNotificationCategory{});
    if (auto* personal = scope.findOrBuild<core::PersonalDashboardBloc>())
        personal->add(core::ResetPersonalDashboard{});
    // Takes the scope instead of an event, since the dashboard's holders are reset together by its
    // own module.
    dashboard::resetDashboard(scope);
    // The order lookup's organisations are the firm's brands: the next agent may
    // belong to another firm. Each summary page builds its own holder, so only the
    // stored list is left to drop.
    foundation::PersistedStateStore::instance().remove(core::OrganizationBloc::kTypeName);
    // Without a built broker holder there is nothing to disconnect, and building one during
    // sign-out would serve no purpose.
    if (auto* mqtt = scope.findBuilt<core::MQTTBloc>()) mqtt->add(core::MQTTDisconnect{});
    // The reaction set is the same for every agent; what the previous agent's
    // requests answer from now on is still dropped.
    if (auto* emote = scope.findBuilt<core::EmoteBloc>()) emote->endSession();
    if (auto* call = scope.findBuilt<core::CurrentCallBloc>()) call->add(core::CurrentCallReset{});
    // Logged once the resets have been requested. Spawned work, such as the disposal of the SIP
    // engine, may still be running.
    qCDebug(foundation::lcShell) << "Signed out: session state reset";
}

void AppCoreController::onSipCallIncoming(QWidget* context, const core::SipCall& call) {
    calling::CallScreens::openSipCall(context, call);
}

// Unlike a SIP call, a WebRTC call arrives without a widget, so CallScreens has to find the place
// to show it by itself.
void AppCoreController::onWebRTCCallIncoming(core::WebRtcCall* call) {
    calling::CallScreens::openWebRtcCall(call);
}

// Needs just the notification id, so the rating can be opened without a SipCall at hand.
void AppCoreController::onSipCallRating(QWidget* context, const QString& notificationId) {
    calling::CallScreens::openRating(context, notificationId);
}

void AppCoreController::onCallSetting(QWidget* context) {
    calling::CallScreens::openCallSetting(context);
}

}  // namespace pelm
