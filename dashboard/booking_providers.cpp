/*
 * Lists the factories for the booking and spa blocs and for the repositories behind them, and
 * queues reset events to some of those blocs at sign-out. A bloc factory is given a widget and
 * takes its repository from the scope found from that widget, so the repositories have to be
 * reachable from there. They are registered under their base type, which is the type the bloc
 * factories ask for.
 */
#include "dashboard/booking_providers.h"

#include "dashboard/data/repositories/booking_repository_imp.h"
#include "dashboard/data/repositories/spa_repositories_imp.h"
#include "dashboard/presentation/blocs/booking/booking_bloc.h"
#include "dashboard/presentation/blocs/booking_items/booking_items_bloc.h"
#include "dashboard/presentation/blocs/spa/spa_blocs.h"
#include "foundation/di/scope.h"

namespace dashboard {

using foundation::Provider;
using foundation::Scope;

// Making the list creates no bloc: each lambda does its scope lookup when it is called. A new bloc
// with a new repository also needs a provider for that repository within reach of the same scope.
std::vector<Provider> bookingBlocProviders() {
    return {
        Provider::of<BookingBloc>([](QWidget* w) {
            return std::make_unique<BookingBloc>(Scope::of(w).get<BookingRepository>());
        }),
        Provider::of<BookingItemsBloc>([](QWidget* w) {
            return std::make_unique<BookingItemsBloc>(Scope::of(w).get<BookingRepository>());
        }),
        Provider::of<ListSpaStoreBloc>([](QWidget* w) {
            return std::make_unique<ListSpaStoreBloc>(Scope::of(w).get<ListSpaStoresRepository>());
        }),
        Provider::of<ListRoomsBloc>([](QWidget* w) {
            // Three blocs here ask for ListSpaStoresRepository: this one, ListSpaStoreBloc and
            // ListroomschangeBloc. A change to that interface touches all of them.
            return std::make_unique<ListRoomsBloc>(Scope::of(w).get<ListSpaStoresRepository>());
        }),
        Provider::of<ListBookingSpaBloc>([](QWidget* w) {
            return std::make_unique<ListBookingSpaBloc>(Scope::of(w).get<ShowBookingRepository>());
        }),
        Provider::of<BookingSpaBloc>([](QWidget* w) {
            return std::make_unique<BookingSpaBloc>(Scope::of(w).get<BookingSpaRepository>());
        }),
        Provider::of<ShowBookingBloc>([](QWidget* w) {
            // ListBookingSpaBloc asks for this repository type too.
            return std::make_unique<ShowBookingBloc>(Scope::of(w).get<ShowBookingRepository>());
        }),
        Provider::of<BookingStatusBloc>([](QWidget* w) {
            (void)Scope::of(w).get<BookingStatusRepository>();
            // The lookup above discards its result; the bloc is built without arguments and gets
            // no repository from here.
            return std::make_unique<BookingStatusBloc>();
        }),
        Provider::of<UserSpaBloc>([](QWidget* w) {
            return std::make_unique<UserSpaBloc>(Scope::of(w).get<UserSpaRepository>());
        }),
        Provider::of<ListroomschangeBloc>([](QWidget* w) {
            return std::make_unique<ListroomschangeBloc>(
                Scope::of(w).get<ListSpaStoresRepository>());
        }),
    };
}

// The factories ignore their widget because these implementations are built without arguments. The
// template argument has to stay the base type, since that is what the bloc factories pass to get.
std::vector<Provider> bookingRepositoryProviders() {
    return {
        Provider::of<BookingRepository>(
            [](QWidget*) { return std::make_unique<BookingRepositoryImp>(); }),
        Provider::of<ListSpaStoresRepository>(
            [](QWidget*) { return std::make_unique<ListSpaStoreRepositoryImp>(); }),
        Provider::of<BookingSpaRepository>(
            [](QWidget*) { return std::make_unique<BookingSpaRepositoryImp>(); }),
        Provider::of<ShowBookingRepository>(
            [](QWidget*) { return std::make_unique<ShowBookingRepositoryImp>(); }),
        Provider::of<BookingStatusRepository>(
            [](QWidget*) { return std::make_unique<BookingStatusRepositoryImp>(); }),
        Provider::of<BookingUpdateRepository>(
            [](QWidget*) { return std::make_unique<BookingUpdateRepositoryImp>(); }),
        Provider::of<UserSpaRepository>(
            [](QWidget*) { return std::make_unique<UserSpaRepositoryImp>(); }),
    };
}

void resetBookingHolders(Scope& scope) {
    // findOrBuild is used where the reset has to reach a holder even if this run has not built one
    // yet; findBuilt skips a holder that doesn't exist. Both can give null, so each result is
    // checked.
    if (auto* bookings = scope.findOrBuild<BookingBloc>()) bookings->add(ResetBookingsEvent{});
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
    // g++ 12 at -O3 takes the event variant's other alternatives for uninitialised here (a
    // false -Wmaybe-uninitialized in the variant's move into the queue).
    if (auto* items = scope.findBuilt<BookingItemsBloc>()) items->add(ResetBookingItemsEvent{});
#pragma GCC diagnostic pop
    if (auto* stores = scope.findBuilt<ListSpaStoreBloc>()) stores->add(ResetListSpaStore{});
    // This holder and the two after it are built if absent, so sign-out can run their factories,
    // and their repositories must still be in reach of the scope at that point.
    if (auto* spa = scope.findOrBuild<BookingSpaBloc>()) spa->add(ResetBookingSpa{});
    if (auto* pages = scope.findOrBuild<ListBookingSpaBloc>()) pages->add(ResetListBookingSpa{});
    if (auto* staff = scope.findOrBuild<UserSpaBloc>()) staff->add(ResetUserSpa{});
}

}  // namespace dashboard
