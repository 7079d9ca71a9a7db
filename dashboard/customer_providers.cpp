/*
 * Supplies the factories for the customer feature's form options, contact detail and organisation
 * holders, and for two of the repositories behind them. Holders fetch their repository from the
 * scope of the widget they are built for. Sign-out reaches the same three holders through one
 * reset event each.
 */
#include "dashboard/customer_providers.h"

#include "core/data/repositories/organization_repository_imp.h"
#include "core/domain/repositories/customer_repository.h"
#include "core/presentation/blocs/organization_bloc.h"
#include "dashboard/data/repositories/customer_detail_repository_imp.h"
#include "dashboard/presentation/blocs/customer/customer_detail_bloc.h"
#include "dashboard/presentation/blocs/customer/customer_items_bloc.h"
#include "foundation/di/scope.h"

namespace dashboard {

using foundation::Provider;
using foundation::Scope;

std::vector<Provider> customerBlocProviders() {
    return {
        Provider::of<CustomerItemsBloc>([](QWidget* w) {
            // This repository is not in the list below, so core's own providers have to be in the
            // scope as well.
            return std::make_unique<CustomerItemsBloc>(
                Scope::of(w).get<core::CustomerRepository>());
        }),
        Provider::of<CustomerDetailBloc>([](QWidget* w) {
            return std::make_unique<CustomerDetailBloc>(
                Scope::of(w).get<CustomerDetailRepository>());
        }),
        Provider::of<core::OrganizationBloc>([](QWidget* w) {
            return std::make_unique<core::OrganizationBloc>(
                Scope::of(w).get<core::OrganizationRepository>());
        }),
    };
}

std::vector<Provider> customerRepositoryProviders() {
    return {
        Provider::of<CustomerDetailRepository>([](QWidget*) {
            // The API source is read from the locator when the factory runs, not when the provider
            // list is put together.
            return std::make_unique<CustomerDetailRepositoryImp>(core::ApiSource::fromLocator());
        }),
        Provider::of<core::OrganizationRepository>(
            [](QWidget*) { return std::make_unique<core::OrganizationRepositoryImp>(); }),
    };
}

void resetCustomerHolders(Scope& scope) {
    // The three lookups are independent: a holder that cannot be had does not keep the others from
    // their reset. A holder added to the list above needs its own line here.
    if (auto* items = scope.findOrBuild<CustomerItemsBloc>()) items->add(ResetCustomerItemsEvent{});
    if (auto* detail = scope.findOrBuild<CustomerDetailBloc>()) detail->add(ResetCustomerDetail{});
    if (auto* organizations = scope.findOrBuild<core::OrganizationBloc>())
        organizations->add(core::ResetOrganization{});
}

}  // namespace dashboard
