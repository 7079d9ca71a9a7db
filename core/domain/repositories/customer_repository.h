#pragma once

#include <QCoroTask>
#include <optional>

#include "core/data/customers/customer.h"
#include "core/data/models/meta_list_response.h"
#include "core/data/zns/customer_new_modal.h"

namespace core {

// The CRM customers, read by the chat's customer picker and the dashboard. Failures
// reach the caller as the HTTP client or the decoding raised them.
class CustomerRepository {
  public:
    virtual ~CustomerRepository() = default;

    // Pages count from 1; a keyword searches.
    virtual QCoro::Task<MetaListResponse<Customer>> getCustomerList(
        qint64 page, std::optional<QString> keyword) = 0;
};

// The campaign contacts to whom a ZNS connection was sent (pages count from 0).
class CustomerListRepository {
  public:
    virtual ~CustomerListRepository() = default;

    virtual QCoro::Task<CustomerNewModal> getZnsCustomer(qint64 page, bool clearCache) = 0;
};

// Sends a contact's customer the ZNS connection message.
class SendZnsRepository {
  public:
    virtual ~SendZnsRepository() = default;

    virtual QCoro::Task<SendZnsModel> sendZns(qint64 idCustomer) = 0;
};

}  // namespace core
