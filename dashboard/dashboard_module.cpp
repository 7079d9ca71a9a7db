/*
 * Gathers every dashboard feature's providers into the two lists the module hands out, one of
 * state holders and one of repositories. Two holders and their repositories are declared here
 * directly; the rest come from one pair of functions per feature. Holder factories look up their
 * repositories in the scope only when they run, so a feature must be joined to both lists. The
 * openers are added to the holders' list alone.
 */
#include "dashboard/dashboard_module.h"

#include "dashboard/booking_providers.h"
#include "dashboard/campaign_providers.h"
#include "dashboard/contact_providers.h"
#include "dashboard/contract_providers.h"
#include "dashboard/customer_providers.h"
#include "dashboard/dashboard_openers.h"
#include "dashboard/data/repositories/campaign_new_repository_imp.h"
#include "dashboard/order_providers.h"
#include "dashboard/presentation/blocs/campaign_new_bloc.h"
#include "dashboard/presentation/blocs/get_confirm_user_bloc.h"
#include "dashboard/product_providers.h"
#include "dashboard/services/dashboard_screens.h"
#include "dashboard/task_providers.h"
#include "dashboard/ticket_providers.h"
#include "foundation/di/scope.h"

namespace dashboard {

using foundation::Provider;
using foundation::Scope;

DashboardModule& DashboardModule::instance() {
    // Built at the first call and kept until the program ends. The constructor is private, so this
    // is the way to reach the module.
    static DashboardModule module;
    return module;
}

std::vector<Provider> DashboardModule::blocProviders() const {
    std::vector<Provider> providers = {
        Provider::of<CampaignNewBloc>([](QWidget* w) {
            // The repository comes from repositoryProviders() through the scope, so an entry
            // removed there breaks this factory when it runs, not when the list is built.
            return std::make_unique<CampaignNewBloc>(Scope::of(w).get<CampaignNewRepository>());
        }),
        Provider::of<GetConfirmUserBloc>([](QWidget* w) {
            return std::make_unique<GetConfirmUserBloc>(Scope::of(w).get<ConfirmUserRepository>());
        }),
    };
    // Each helper returns a fresh vector that lives until its loop ends, so its entries can be
    // moved out. The reference must stay non-const, or the move would turn into a copy.
    for (auto& p : customerBlocProviders()) providers.push_back(std::move(p));
    for (auto& p : taskBlocProviders()) providers.push_back(std::move(p));
    for (auto& p : ticketBlocProviders()) providers.push_back(std::move(p));
    for (auto& p : campaignBlocProviders()) providers.push_back(std::move(p));
    for (auto& p : contactBlocProviders()) providers.push_back(std::move(p));
    for (auto& p : contractBlocProviders()) providers.push_back(std::move(p));
    for (auto& p : bookingBlocProviders()) providers.push_back(std::move(p));
    for (auto& p : orderBlocProviders()) providers.push_back(std::move(p));
    for (auto& p : productBlocProviders()) providers.push_back(std::move(p));
    // The openers carry no repositories, so they have no matching line in repositoryProviders().
    for (auto& p : openerProviders()) providers.push_back(std::move(p));
    return providers;
}

std::vector<Provider> DashboardModule::repositoryProviders() const {
    std::vector<Provider> providers = {
        Provider::of<CampaignNewRepository>(
            [](QWidget*) { return std::make_unique<CampaignNewRepositoryImp>(); }),
        Provider::of<ConfirmUserRepository>(
            [](QWidget*) { return std::make_unique<ConfirmUserRepositoryImp>(); }),
    };
    // The features are joined in the same order as in blocProviders(), which makes a missing one
    // easy to spot.
    for (auto& p : customerRepositoryProviders()) providers.push_back(std::move(p));
    for (auto& p : taskRepositoryProviders()) providers.push_back(std::move(p));
    for (auto& p : ticketRepositoryProviders()) providers.push_back(std::move(p));
    for (auto& p : campaignRepositoryProviders()) providers.push_back(std::move(p));
    for (auto& p : contactRepositoryProviders()) providers.push_back(std::move(p));
    for (auto& p : contractRepositoryProviders()) providers.push_back(std::move(p));
    for (auto& p : bookingRepositoryProviders()) providers.push_back(std::move(p));
    for (auto& p : orderRepositoryProviders()) providers.push_back(std::move(p));
    for (auto& p : productRepositoryProviders()) providers.push_back(std::move(p));
    return providers;
}

QCoro::Task<> DashboardModule::inject() {
    // A QCoro task starts running when it is called and nothing here waits, so the openers are
    // registered by the time inject() returns.
    DashboardScreens::registerAll();
    co_return;
}

}  // namespace dashboard
