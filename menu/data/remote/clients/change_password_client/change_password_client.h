#pragma once

#include <QCoroTask>
#include <QString>
#include <boost/json/object.hpp>
#include <memory>

#include "foundation/net/multipart_body.h"
#include "menu/data/model/change_password_models.h"

namespace foundation::net {
class HttpClient;
}

namespace menu {

// The profile and password endpoints on one base address ("https://" + domain +
// "/apiv2"). Nothing of a request or an answer is logged: they carry passwords
// and tokens.
class ChangePasswordClient {
  public:
    ChangePasswordClient(std::shared_ptr<foundation::net::HttpClient> http, QString baseUrl);

    QCoro::Task<ValidationInformation> validationInformation(boost::json::object body) const;
    QCoro::Task<ChangeInformation> changeInformation(foundation::net::MultipartBody form) const;
    QCoro::Task<ChangePassword> changePassword(boost::json::object body) const;

  private:
    std::shared_ptr<foundation::net::HttpClient> _http;
    QString _baseUrl;
};

}  // namespace menu
