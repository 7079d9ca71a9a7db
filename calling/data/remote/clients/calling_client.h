/*
 * Declares a client that offers three calling requests as typed coroutine tasks. The base address
 * is fixed at construction, so another server needs a new client.
 */
#pragma once

#include <QCoroTask>
#include <QString>
#include <boost/json/object.hpp>
#include <memory>

#include "calling/data/models/contact.h"
#include "calling/data/models/my_call.h"
#include "core/data/customer_summary/customer_detail_model.h"
#include "core/data/models/base_list_response.h"
#include "core/data/models/meta_list_response.h"

namespace foundation::net {
// A forward declaration is enough here, because the header only names the type inside a
// shared_ptr.
class HttpClient;
}

namespace calling {

// The three calling endpoints, all GET, on one base address.
class CallingClient {
  public:
    using Params = boost::json::object;

    CallingClient(std::shared_ptr<foundation::net::HttpClient> http, QString baseUrl);

    QCoro::Task<core::MetaListResponse<MyCall>> getMyCalls(Params query) const;
    QCoro::Task<core::BaseListResponse<Contact>> getContactList() const;
    QCoro::Task<core::CustomerDetailModel1> getCustomerDetail(Params query) const;

  private:
    // Shared ownership keeps the HTTP client alive as long as this object.
    std::shared_ptr<foundation::net::HttpClient> _http;
    QString _baseUrl;
};

}  // namespace calling
