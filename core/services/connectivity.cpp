#include "core/services/connectivity.h"

#include <QNetworkInformation>

namespace core {

namespace {

class SystemConnectivity : public Connectivity {
public:
    QCoro::Task<bool> isOnline() override
    {
        if (!QNetworkInformation::instance())
            QNetworkInformation::loadDefaultBackend();
        const auto *info = QNetworkInformation::instance();
        if (!info)
            co_return true;
        const auto reachability = info->reachability();
        co_return reachability != QNetworkInformation::Reachability::Disconnected
            && reachability != QNetworkInformation::Reachability::Local;
    }
};

} // namespace

std::shared_ptr<Connectivity> Connectivity::system()
{
    static const auto instance = std::make_shared<SystemConnectivity>();
    return instance;
}

QCoro::Task<bool> FixedConnectivity::isOnline()
{
    co_return m_online;
}

} // namespace core
