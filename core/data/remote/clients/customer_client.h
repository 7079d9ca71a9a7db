#pragma once

#include <QCoroTask>
#include <QString>
#include <memory>
#include <optional>

#include "core/data/customers/customer.h"
#include "core/data/models/base_list_response.h"
#include "core/data/models/base_response.h"
#include "core/data/models/meta_list_response.h"
#include "core/data/remote/clients/endpoint.h"
#include "core/data/zns/customer_new_modal.h"

namespace core {

// The CRM customers and the campaign contacts with a ZNS connection, on "/apiv2".
class CustomerClient : public rest::Endpoint {
  public:
    using Endpoint::Endpoint;

    // GET /customer: "page" first, then "keyword" when there is one.
    QCoro::Task<MetaListResponse<Customer>> getCustomerList(qint64 page,
                                                            std::optional<QString> keyword) const;
    // GET /customer/info with "id": the record itself, without an envelope.
    QCoro::Task<Customer> getCustomerDetail(qint64 id) const;
    // POST /v2/customer/create with the entity's 22 keys.
    QCoro::Task<BaseResponse<Customer>> createNewCustomer(
        const CustomerCreatingEntity& entity) const;
    // The form's option lists: /customer/get-types, get-sources, get-creators,
    // get-careers and /customer/cards.
    QCoro::Task<BaseListResponse<TypeModel>> getCustomerTypes() const;
    QCoro::Task<BaseListResponse<IdName>> getIdNames(QString path) const;
    // GET /v2/ob-campaign/get-phonestocks: "id_campaign", "page", "keyword", "id_store" and
    // "compaign_user_id" (bare when absent), then "id_call_result_status" when given.
    QCoro::Task<CustomerNewModal> getCustomerNewList(const CustomerListQuery& query) const;
    // GET /v3/customer/get-customer-zns-connect-list with "page" and "clearCache".
    QCoro::Task<CustomerNewModal> getZnsCustomer(qint64 page, bool clearCache) const;
};

// The ZNS sender, on the server's root ("https://" + domain, no API version).
class SendZnsClient : public rest::Endpoint {
  public:
    using Endpoint::Endpoint;

    // POST /apisupport/send/customer-zns-connect {"id_customer"}.
    QCoro::Task<SendZnsModel> sendZns(qint64 idCustomer) const;
};

}  // namespace core
