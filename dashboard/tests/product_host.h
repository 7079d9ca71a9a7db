#pragma once

#include <QElapsedTimer>
#include <QTest>

#include "customer_host.h"
#include "dashboard/presentation/blocs/my_carts/my_carts_bloc.h"
#include "dashboard/product_providers.h"
#include "user_interface/utils/toast.h"

namespace dashboard_tests {

// The home window of the customer screens with the catalogue's and the saved carts'
// holders above it.
struct ProductHost : Host {
    static constexpr qint64 kUser = 1024;  // the fixtures' agent
    static constexpr int kWait = 10000;

    explicit ProductHost(std::optional<QByteArray> permissions = {},
                         user_interface::Language language = user_interface::Language::vi)
        : Host(std::move(permissions), language) {
        foundation::Scope::of(&window)
            .provide(dashboard::productRepositoryProviders())
            .provide(dashboard::productBlocProviders());
        store = foundation::Scope::of(&window).findOrBuild<dashboard::MyCartsBloc>();
    }
    // Saves `lines` (the last ends first) and waits for the store to hold them.
    void seed(const std::vector<dashboard::Cart>& lines) {
        for (const auto& c : lines) store->add(dashboard::SaveCartEvent{kUser, c});
        QTRY_COMPARE_WITH_TIMEOUT(store->linesOf(kUser) ? store->linesOf(kUser)->size() : 0,
                                  lines.size(), kWait);
    }
    dashboard::MyCartsBloc* store = nullptr;
};

}  // namespace dashboard_tests
