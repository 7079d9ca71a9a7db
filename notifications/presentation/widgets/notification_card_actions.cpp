/*
 * Turns a tap on a card into navigation and a read mark. A tap reads the row as shown, stops with
 * a toast when the target screen is absent, and otherwise sends the navigation events first and
 * marks the notification read second. The row and the counters change at once; a coroutine then
 * asks the server and either puts its answer on the app bus or turns the row back. The view and
 * the model are held by QPointer, because either may be gone when the answer comes.
 */
#include "notifications/presentation/widgets/notification_card_actions.h"

#include "auth/presentation/blocs/authentication/authentication_bloc.h"
#include "core/base/core_controller.h"
#include "core/presentation/blocs/app_bloc.h"
#include "core/services/screens/dashboard_screen_opener.h"
#include "foundation/async/spawn.h"
#include "foundation/di/locator.h"
#include "foundation/di/scope.h"
#include "notifications/domain/repositories/notification_repository.h"
#include "notifications/presentation/blocs/notification_category_bloc.h"
#include "notifications/presentation/widgets/notification_rows.h"
#include "user_interface/presentation/localization/notifications_strings.h"
#include "user_interface/utils/toast.h"

namespace notifications {

namespace {

// Home tab positions, in the desktop tab order.
constexpr int kSocialTab = 0;
constexpr int kInternalTab = 1;
constexpr int kHomeTab = 3;

}  // namespace

NotificationCardActions::NotificationCardActions(QWidget* context, NotificationRows* model)
    : QObject(context), _context(context), _model(model) {}

void NotificationCardActions::onTap(int row) {
    // The progress row sits at index size(), so the upper bound turns it away too.
    if (!_model || row < 0 || row >= _model->size()) return;
    // This copy carries the card's own read mark: after a first tap it has read 1, so markAsRead
    // does nothing for a second one, even before the server answers.
    const core::Notification shown = _model->shown(row);
    if (!canOpen(shown)) {
        user_interface::MyToast::show(ModuleLocalization::of(_context).screenNotAvailable,
                                      user_interface::MyToastType::fail);
        return;
    }
    goToDetails(shown);
    markAsRead(shown);
}

bool NotificationCardActions::canOpen(const core::Notification& n) {
    // Other types pass here even when goToDetails has no branch for them; their tap only marks the
    // notification read.
    if (n.type != QStringLiteral("FEEDBACK") && n.type != QStringLiteral("CAMPAIGN")) return true;
    return foundation::Locator::instance().isRegistered<core::DashboardScreenOpener>();
}

void NotificationCardActions::goToDetails(const core::Notification& n) {
    if (!_context) return;
    if (n.idObject == -1 && n.action != QStringLiteral("call")) return;
    auto& scope = foundation::Scope::of(_context);
    auto* app = scope.findOrBuild<core::AppBloc>();
    auto* session = scope.findOrBuild<auth::AuthenticationBloc>();
    if (!app || !session) return;
    const auth::PermissionsChecker& checker = auth::checkerOf(session->state());
    if (n.type == QStringLiteral("CHAT")) {
        // Without the right nothing opens, but onTap still goes on to mark the notification read.
        if (!checker.social) return;
        app->add(core::ChangeIndex{kSocialTab});
        app->add(core::GoToSocialChat{n.idObject});
    } else if (n.type == QStringLiteral("INTERNAL_CHAT")) {
        if (!checker.internal) return;
        app->add(core::GoToInternalChat{n.idObject});
        app->add(core::ChangeIndex{kInternalTab});
    } else if (n.type == QStringLiteral("FEEDBACK")) {
        if (!checker.viewTicket) return;
        if (auto* core = foundation::Locator::instance().tryGet<core::CoreController>())
            core->onViewFeedbackDetail(_context, n.idObject);
    } else if (n.type == QStringLiteral("CAMPAIGN")) {
        app->add(core::GotoCampaign{n.idObject});
        app->add(core::ChangeIndex{kHomeTab});
    }
}

void NotificationCardActions::markAsRead(const core::Notification& n) {
    // A notification already read must stop here, or its counters would be lowered twice.
    if (!_context || !_model || n.read != 0) return;
    auto& scope = foundation::Scope::of(_context);
    if (auto* counters = scope.findOrBuild<NotificationCategoryBloc>()) {
        counters->add(DecreaseUnread{n.type});
        counters->add(DecreaseTotalUnread{});
    }
    // Before anything is awaited: a second tap in the same turn sees the row read.
    _model->setShownRead(n, 1);
    foundation::spawn(_sendRead(n));
}

// The notification is taken by value: the coroutine outlives the call that spawned it, and a
// reference would dangle once it suspends.
QCoro::Task<> NotificationCardActions::_sendRead(core::Notification n) {
    // The coroutine does not keep this object alive, so after the await `self` is tested before
    // any member is touched, `_context` included.
    const QPointer<NotificationCardActions> self(this);
    auto* repository = foundation::Scope::of(_context).findOrBuild<NotificationRepository>();
    if (!repository) co_return;
    try {
        const core::Notification answer =
            co_await repository->notificationAction(QStringLiteral("read"), n.id);
        if (!self || !_context) co_return;
        if (auto* app = foundation::Scope::of(_context).findOrBuild<core::AppBloc>())
            app->add(core::MarkNotificationAsRead{answer});
    } catch (...) {
        if (!self || !_context) co_return;
        if (_model) _model->setShownRead(n, 0);
        // The counters were lowered before the server answered: read them again.
        if (auto* counters =
                foundation::Scope::of(_context).findOrBuild<NotificationCategoryBloc>())
            counters->add(RefreshNotificationCategory{});
    }
}

}  // namespace notifications

#include "moc_notification_card_actions.cpp"
