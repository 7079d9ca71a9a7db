#pragma once

#include <QCoroTask>
#include <QList>
#include <optional>
#include <stdexcept>

#include "core/data/customers/customer.h"
#include "core/data/models/id_name.h"
#include "core/data/models/meta_list_response.h"
#include "core/data/models/type_model.h"
#include "core/data/zns/customer_new_modal.h"

namespace core {

// An answer that carries no result where one is due: a create or an option list whose
// "data" is missing or null, or that says "success": false.
class MissingAnswerData : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The CRM customers, read by the chat's customer picker and the dashboard. Failures
// reach the caller as the HTTP client or the decoding raised them.
class CustomerRepository {
  public:
    virtual ~CustomerRepository() = default;

    // Pages count from 1; a keyword searches.
    virtual QCoro::Task<MetaListResponse<Customer>> getCustomerList(
        qint64 page, std::optional<QString> keyword) = 0;
    // One customer's whole record (the answer is the record itself).
    virtual QCoro::Task<Customer> getCustomerDetail(qint64 id) = 0;
    // The created customer; MissingAnswerData when the server refused it.
    virtual QCoro::Task<Customer> createNewCustomer(CustomerCreatingEntity entity) = 0;
    // The option lists of the creation form; MissingAnswerData without "data".
    virtual QCoro::Task<QList<TypeModel>> getCustomerTypes() = 0;
    virtual QCoro::Task<QList<IdName>> getCustomerSources() = 0;
    virtual QCoro::Task<QList<IdName>> getCustomerCreators() = 0;
    virtual QCoro::Task<QList<IdName>> getCustomerCareers() = 0;
    virtual QCoro::Task<QList<IdName>> getCustomerCards() = 0;
};

// The contacts of a campaign and the campaign contacts to whom a ZNS connection was sent
// (pages count from 0).
class CustomerListRepository {
  public:
    virtual ~CustomerListRepository() = default;

    virtual QCoro::Task<CustomerNewModal> getCustomerNewList(CustomerListQuery query) = 0;
    virtual QCoro::Task<CustomerNewModal> getZnsCustomer(qint64 page, bool clearCache) = 0;
};

// Sends a contact's customer the ZNS connection message.
class SendZnsRepository {
  public:
    virtual ~SendZnsRepository() = default;

    virtual QCoro::Task<SendZnsModel> sendZns(qint64 idCustomer) = 0;
};

}  // namespace core
