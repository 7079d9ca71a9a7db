/*
 * Links two state holders found through one widget's scope: each dashboard state is filtered for a
 * usable broker configuration, which becomes a connect request to MQTTBloc. The dashboard holder
 * is looked up once, at the call, while the MQTT holder is looked up only when a state has passed
 * the filters.
 */
#include "auth/presentation/screens/common/broker_connection.h"

#include <QPointer>
#include <QWidget>

#include "core/presentation/blocs/dashboard_old_bloc.h"
#include "core/presentation/blocs/mqtt_bloc.h"
#include "foundation/di/scope.h"

namespace auth {

void connectBrokerFromDashboard(QWidget* view, bool onlyWhenIdle) {
    auto* scope = foundation::Scope::maybeOf(view);
    auto* dashboard = scope ? scope->findOrBuild<core::DashboardOldBloc>() : nullptr;
    if (!dashboard) return;
    QPointer<QWidget> self(view);
    dashboard->listen(view, [self, onlyWhenIdle](const core::DashboardOldState& state) {
        if (!self) return;
        const auto& settings = std::visit(
            [](const auto& s) -> const auto& { return s.mqttModel; }, state);
        if (!settings) return;
        const auto request = core::MQTTConnect::forSettings(*settings);
        if (!request) return;
        bool numeric = false;
        // Only `numeric` counts, the parsed value is dropped: "0" or " 1 " lets the request
        // through, "" or "true" stops it.
        settings->data.enable.trimmed().toLongLong(&numeric);
        if (!numeric) return;  // the configuration is not usable: no connection
        auto* mqtt = foundation::Scope::of(self).findOrBuild<core::MQTTBloc>();
        if (!mqtt) return;
        const core::MQTTState current = mqtt->state();
        const bool busy = std::holds_alternative<core::MQTTConnecting>(current) ||
                          std::holds_alternative<core::MQTTConnected>(current);
        if (onlyWhenIdle && busy) return;
        mqtt->add(*request);
    });
}

}  // namespace auth
