#pragma once

class QWidget;

namespace auth {

// While `view` lives, every DashboardOldBloc state that carries a successful
// broker configuration with a whole-number `enable` asks MQTTBloc to connect
// (MQTTBloc handles repeated requests). Nothing happens when either state
// holder is not provided above `view`.
// With `onlyWhenIdle` the request is made only while MQTTBloc neither connects
// nor is connected (the home window's safeguard for a configuration that
// arrives after the sign-in screen has gone).
void connectBrokerFromDashboard(QWidget* view, bool onlyWhenIdle = false);

}  // namespace auth
