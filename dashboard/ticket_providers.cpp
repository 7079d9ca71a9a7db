/*
 * Builds the ticket repository and the two ticket blocs on demand, and clears those blocs at
 * sign-out. Each bloc takes its repository from the scope of the widget it is built for, so the
 * repository provider has to be reachable from there; the repository gets its API source from the
 * locator.
 */
#include "dashboard/ticket_providers.h"

#include "dashboard/data/repositories/ticket_repository_imp.h"
#include "dashboard/presentation/blocs/ticket_items/ticket_items_bloc.h"
#include "dashboard/presentation/blocs/ticket_presets/ticket_presets_bloc.h"
#include "foundation/di/scope.h"

namespace dashboard {

using foundation::Provider;
using foundation::Scope;

std::vector<Provider> ticketBlocProviders() {
    return {
        Provider::of<TicketItemsBloc>([](QWidget* w) {
            return std::make_unique<TicketItemsBloc>(Scope::of(w).get<TicketRepository>());
        }),
        Provider::of<TicketPresetsBloc>([](QWidget* w) {
            return std::make_unique<TicketPresetsBloc>(Scope::of(w).get<TicketRepository>());
        }),
    };
}

std::vector<Provider> ticketRepositoryProviders() {
    return {
        Provider::of<TicketRepository>([](QWidget*) {
            return std::make_unique<TicketRepositoryImp>(core::ApiSource::fromLocator());
        }),
    };
}

void resetTicketHolders(Scope& scope) {
    // A holder that findBuilt does not return is skipped, so there may be nothing to clear here.
    if (auto* items = scope.findBuilt<TicketItemsBloc>()) {
        items->endSession();
        items->add(ResetTicketItemsEvent{});
    }
    if (auto* presets = scope.findBuilt<TicketPresetsBloc>()) {
        presets->endSession();
        presets->add(ResetTicketPresetsEvent{});
    }
}

}  // namespace dashboard
