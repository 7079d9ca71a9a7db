/*
 * Supplies the calling repository and two blocs to the widget tree, and the call placer to the
 * shared locator. Both blocs take their repository from the Scope of the widget they are created
 * for, so the repository provider has to be reachable from there.
 */
#include "calling/calling_module.h"

#include <QPointer>

#include "calling/data/repositories/calling_repository_imp.h"
#include "calling/presentation/blocs/contacts_bloc.h"
#include "calling/presentation/blocs/my_calls_bloc.h"
#include "calling/services/call_placer_imp.h"
#include "foundation/di/locator.h"
#include "foundation/di/scope.h"
#include "user_interface/presentation/localization/calling_strings.h"

namespace calling {

CallingModule& CallingModule::instance() {
    static CallingModule module;
    return module;
}

std::vector<foundation::Provider> CallingModule::repositoryProviders() const {
    return {foundation::Provider::of<CallingRepository>(
        [](QWidget*) { return std::make_unique<CallingRepositoryImp>(); })};
}

std::vector<foundation::Provider> CallingModule::blocProviders() const {
    return {
        foundation::Provider::of<MyCallsBloc>([](QWidget* context) {
            return std::make_unique<MyCallsBloc>(
                foundation::Scope::of(context).get<CallingRepository>());
        }),
        foundation::Provider::of<ContactsBloc>([](QWidget* context) {
            // The bloc keeps the callback below, so the widget is held through a QPointer, which
            // turns null when the widget is destroyed. The name is looked up anew at each call.
            QPointer<QWidget> where(context);
            return std::make_unique<ContactsBloc>(
                foundation::Scope::of(context).get<CallingRepository>(),
                [where] { return ModuleLocalization::of(where.data()).other; });
        }),
    };
}

QCoro::Task<> CallingModule::inject() {
    auto& locator = foundation::Locator::instance();
    // An earlier registration wins, so a repeated call does not replace the placer.
    if (!locator.isRegistered<core::CallPlacer>())
        locator.registerSingleton<core::CallPlacer>(std::make_shared<CallPlacerImp>());
    co_return;
}

}  // namespace calling
