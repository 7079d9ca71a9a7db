#pragma once

#include <QCoroTask>
#include <QString>
#include <boost/json/value.hpp>

#include "core/data/models/base_response.h"

namespace foundation::net {
class HttpClient;
}

namespace auth {

// Call-notification call-backs.
class NotificationClient {
  public:
    NotificationClient(foundation::net::HttpClient& http, QString baseUrl);

    // POST "/user/notification/callback" with {"id_notification", "action"}.
    QCoro::Task<core::BaseResponse<boost::json::value>> notificationCallback(QString idNotification,
                                                                             QString action);

  private:
    foundation::net::HttpClient& _http;
    QString _baseUrl;
};

}  // namespace auth
