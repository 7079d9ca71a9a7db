#pragma once

#include <QCoroTask>
#include <QString>
#include <memory>

#include "core/data/personal_dashboard/personal_dashboard.h"

namespace foundation::net {
class HttpClient;
}

namespace core {

class PersonalDashboardClient {
  public:
    PersonalDashboardClient(std::shared_ptr<foundation::net::HttpClient> http, QString baseUrl);

    // The configuration object itself, no envelope.
    QCoro::Task<PersonalDashboard> getConfigPersonalDashboard() const;

  private:
    std::shared_ptr<foundation::net::HttpClient> _http;
    QString _baseUrl;
};

}  // namespace core
