/*
 * Supplies the factories for the contract and check-in holders and for the repositories they work
 * on. Each holder's factory fetches its repository from the scope around the widget it is given,
 * so the two lists are of use only together.
 */
#include "dashboard/contract_providers.h"

#include "dashboard/data/repositories/contract_repository_imp.h"
#include "dashboard/presentation/blocs/check_in/check_in_bloc.h"
#include "dashboard/presentation/blocs/contract/contract_bloc.h"
#include "foundation/di/scope.h"

namespace dashboard {

using foundation::Provider;
using foundation::Scope;

std::vector<Provider> contractBlocProviders() {
    return {
        Provider::of<ContractBloc>([](QWidget* w) {
            return std::make_unique<ContractBloc>(Scope::of(w).get<ContractRepository>());
        }),
        Provider::of<CheckInBloc>([](QWidget* w) {
            return std::make_unique<CheckInBloc>(Scope::of(w).get<CheckInRepository>());
        }),
    };
}

std::vector<Provider> contractRepositoryProviders() {
    return {
        Provider::of<ContractRepository>(
            [](QWidget*) { return std::make_unique<ContractRepositoryImp>(); }),
        Provider::of<CheckInRepository>(
            [](QWidget*) { return std::make_unique<CheckInRepositoryImp>(); }),
    };
}

void resetContractHolders(Scope& scope) {
    // Each reset is posted as an event to the holder itself, which is why an unbuilt one is
    // created first. A null result skips that holder and leaves the other's reset untouched.
    if (auto* contracts = scope.findOrBuild<ContractBloc>()) contracts->add(ResetContractsEvent{});
    if (auto* checkIns = scope.findOrBuild<CheckInBloc>()) checkIns->add(ResetCheckInsEvent{});
}

}  // namespace dashboard
