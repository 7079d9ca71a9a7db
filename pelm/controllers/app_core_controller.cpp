#include "pelm/controllers/app_core_controller.h"

#include <QWidget>

#include "core/constants/global_vars.h"
#include "core/presentation/blocs/current_call_bloc.h"
#include "core/presentation/blocs/dashboard_old_bloc.h"
#include "core/presentation/blocs/mqtt_bloc.h"
#include "core/presentation/blocs/preloads_bloc.h"
#include "core/presentation/blocs/save_chat_detail_bloc.h"
#include "foundation/di/scope.h"
#include "foundation/log/categories.h"
#include "notifications/presentation/blocs/all_notifications_bloc.h"
#include "notifications/presentation/blocs/further_notifications_bloc.h"

namespace pelm {

void AppCoreController::onLogOut(QWidget* context) {
    // The engines: none of them outlives the session.
    for (QPointer<QObject>* engine :
         {&core::GlobalVars::webRtcMain, &core::GlobalVars::webRtcSecond,
          &core::GlobalVars::sipHelper}) {
        if (*engine) (*engine)->deleteLater();
        *engine = nullptr;
    }
    auto& scope = foundation::Scope::of(context);
    // The feature modules' holders (contacts, quick replies, customers, orders,
    // products, bookings, campaigns, check-ins, both chat lists, my calls, the
    // four notification lists, the task calendar) join here, in that order, as
    // their modules are built. The current call comes last.
    if (auto* all = scope.find<notifications::AllNotificationsBloc>())
        all->add(notifications::ResetAllNotificationsEvent{});
    if (auto* communication = scope.find<notifications::CommunicationNotificationsBloc>())
        communication->add(notifications::ResetCommunicationNotificationsEvent{});
    if (auto* task = scope.find<notifications::TaskNotificationsBloc>())
        task->add(notifications::ResetTaskNotificationsEvent{});
    if (auto* campaign = scope.find<notifications::CampaignNotificationsBloc>())
        campaign->add(notifications::ResetCampaignNotificationsEvent{});
    scope.get<core::CurrentCallBloc>().add(core::CurrentCallReset{});
    // Nothing of the agent's session stays behind: the live events stop, the chat
    // caches empty, and the SIP account (with its password) and the broker
    // password leave the disk and the credential store.
    if (auto* mqtt = scope.find<core::MQTTBloc>()) mqtt->add(core::MQTTDisconnect{});
    if (auto* chats = scope.find<core::SaveChatDetailBloc>()) chats->add(core::ClearAllChatCache{});
    if (auto* preloads = scope.find<core::PreloadsBloc>())
        preloads->add(core::ClearPreloadsEvent{});
    if (auto* dashboard = scope.find<core::DashboardOldBloc>())
        dashboard->add(core::ClearDashboardOldSecrets{});
    qCDebug(foundation::lcShell) << "Signed out: session state reset";
}

}  // namespace pelm
