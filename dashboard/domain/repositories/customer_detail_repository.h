#pragma once

#include <QCoroTask>
#include <QString>

#include "core/data/customer_summary/customer_detail_model.h"

namespace dashboard {

// The customer summary of an outbound-campaign contact (the record the calling views
// show too, one type for both).
using CustomerDetailModel = core::CustomerDetailModel1;

// Looks a campaign contact's customer up by phone number or by its phone-stock entry.
// Failures reach the caller as the HTTP client or the decoding raised them.
class CustomerDetailRepository {
  public:
    virtual ~CustomerDetailRepository() = default;

    virtual QCoro::Task<CustomerDetailModel> getCustomerDetail(QString phone) = 0;
    virtual QCoro::Task<CustomerDetailModel> getCustomerDetail1(qint64 idCampaignPhonestock) = 0;
};

}  // namespace dashboard
