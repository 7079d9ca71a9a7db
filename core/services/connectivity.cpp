#include "core/services/connectivity.h"

#include <QNetworkInformation>

#include "foundation/di/locator.h"

namespace core {

namespace {

class SystemConnectivity : public Connectivity {
  public:
    QCoro::Task<bool> isOnline() override {
        if (!QNetworkInformation::instance()) QNetworkInformation::loadDefaultBackend();
        const auto* info = QNetworkInformation::instance();
        if (!info) co_return true;
        // Only a machine with no network at all is offline: the company's server may
        // well be on the local network.
        co_return info->reachability() != QNetworkInformation::Reachability::Disconnected;
    }
};

}  // namespace

std::shared_ptr<Connectivity> Connectivity::system() {
    static const auto instance = std::make_shared<SystemConnectivity>();
    return instance;
}

std::shared_ptr<Connectivity> Connectivity::registeredOrSystem() {
    auto& locator = foundation::Locator::instance();
    return locator.isRegistered<Connectivity>() ? locator.shared<Connectivity>() : system();
}

QCoro::Task<bool> FixedConnectivity::isOnline() { co_return _online; }

}  // namespace core
