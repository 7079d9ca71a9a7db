#pragma once

#include <QCoroTask>
#include <QString>
#include <boost/json/object.hpp>
#include <optional>
#include <vector>

#include "calling/data/models/contact.h"
#include "calling/data/models/my_call.h"
#include "core/data/customer_summary/customer_detail_model.h"
#include "core/data/models/meta_list_response.h"

namespace calling {

// What the calling module asks of the backend. Failures of the transport and of
// decoding reach the caller unchanged.
class CallingRepository {
  public:
    virtual ~CallingRepository() = default;

    // A page of the agent's calls; `queries` adds to page and missed ("keyword").
    virtual QCoro::Task<core::MetaListResponse<MyCall>> getMyCalls(
        qint64 page, std::optional<bool> isMissed = std::nullopt,
        boost::json::object queries = {}) = 0;
    // The phonebook; an answer without `data` fails.
    virtual QCoro::Task<std::vector<Contact>> getContactList() = 0;
    // The customer record of a phone number, sent as the integer's digits (the
    // backend's lookup knows "0981230007" as 981230007 and "+8490..." as 8490...).
    virtual QCoro::Task<core::CustomerDetailModel1> getCustomerDetail(qint64 phone) = 0;
    // The integer a typed or reported number stands for: an optional sign and
    // digits only; anything else is no number to look up.
    static std::optional<qint64> phoneNumberOf(const QString& text);
};

}  // namespace calling
