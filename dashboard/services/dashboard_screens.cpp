/*
 * Gives other modules a way into dashboard screens through two core contracts. registerAll() puts
 * the object in the service locator, and each later call is forwarded to the opener of the feature
 * concerned. Only the contact notes and the older home add checks of their own here; the other
 * methods leave them to the function they call.
 */
#include "dashboard/services/dashboard_screens.h"

#include <QVariant>

#include "dashboard/order_screens.h"
#include "dashboard/presentation/openers/customer_sheets.h"
#include "dashboard/presentation/openers/dashboard_routes.h"
#include "dashboard/presentation/screens/routes/dashboard_routes/customer_view/note_history_contact.h"
#include "dashboard/presentation/screens/routes/main/home_main.h"
#include "dashboard/task_screens.h"
#include "dashboard/ticket_screens.h"
#include "foundation/di/locator.h"
#include "foundation/nav/navigator.h"
#include "user_interface/presentation/localization/dashboard_strings.h"
#include "user_interface/utils/page_transition.h"
#include "user_interface/utils/toast.h"

namespace dashboard {

void DashboardScreens::registerAll() {
    // Both registrations share ownership of this object, so a lookup by either contract reaches
    // the same one.
    auto screens = std::make_shared<DashboardScreens>();
    auto& locator = foundation::Locator::instance();
    locator.registerSingleton<core::DashboardScreenOpener>(screens);
    locator.registerSingleton<core::LegacyHomeOpener>(screens);
    registerOrderScreens();
}

void DashboardScreens::openOrderLookup(QWidget* context, QString phone, QString brand) {
    openOrderLookupScreen(context, std::move(phone), std::move(brand));
}

QCoro::Task<QVariant> DashboardScreens::openContactNotes(QWidget* context,
                                                         std::optional<qint64> idCampaignPhonestock,
                                                         qint64 campaignId) {
    // The id is dereferenced below, so an empty one must end here; the caller then gets an invalid
    // QVariant as the result.
    if (!idCampaignPhonestock) {
        user_interface::MyToast::show(ModuleLocalization::of(context).lackOfCustomerInformation,
                                      user_interface::MyToastType::fail);
        co_return QVariant();
    }
    // Left empty, so no tab number is handed on.
    const std::optional<int> resultTab;
    co_return co_await openNoteHistoryContact(context, *idCampaignPhonestock, campaignId,
                                              resultTab);
}

void DashboardScreens::openCustomerDetail(QWidget* context, qint64 idCustomer, QString name) {
    openCustomerDetailScreen(context, idCustomer, name);
}

void DashboardScreens::openTicketDetail(QWidget* context, qint64 id) {
    openTicketDetailById(context, id);
}

void DashboardScreens::openCampaignContacts(QWidget* context, qint64 idCampaign) {
    routes::campaignContacts(context, idCampaign);
}

void DashboardScreens::openTaskCreating(QWidget* context, qint64 userId) {
    // `userId` is a plain number here, so the form always receives a set optional, even for 0.
    openTaskCreatingSheet(context, std::nullopt, userId);
}

void DashboardScreens::openLegacyHome(QWidget* context) {
    // A null context or a missing navigator makes the call do nothing.
    auto* navigator = context ? foundation::Navigator::of(context) : nullptr;
    if (!navigator) return;
    navigator->push(new user_interface::PageTransition(
        new HomeMain(navigator), user_interface::PageTransitionType::slideToLeft));
}

}  // namespace dashboard
