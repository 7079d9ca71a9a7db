#pragma once

#include <QCoroTask>
#include <QString>

#include "core/data/remote/clients/endpoint.h"
#include "dashboard/data/models/contacts/call_action.h"
#include "dashboard/data/models/contacts/filter_call_status.h"
#include "dashboard/data/models/contacts/history_contact.h"

namespace dashboard {

// A campaign contact's call actions, call results and history, and the call-result
// statuses, on "/apiv2".
class ContactClient : public core::rest::Endpoint {
  public:
    using Endpoint::Endpoint;

    // GET /v2/ob-campaign/get-call-action with "id_campaign_phonestock".
    QCoro::Task<CallAction> getCallAction(qint64 idCampaignPhonestock) const;
    // POST /v2/ob-campaign/submit-call-action as a multipart form: "id_parent" (when
    // given), "id_campaign_phonestock", "id_status", "call_note", "id_answer_survey",
    // "image" (the photo as a file part, else an empty text), "callback_time" (when given).
    QCoro::Task<SubmitCall> submitCallAction(const CallResultEntry& entry) const;
    // GET /v2/ob-campaign/get-process-call-action with "id_campaign",
    // "campaign_phone_stock_id" and "skip_date" = true.
    QCoro::Task<HistoryContactModel> getHistoryContact(qint64 idCampaignPhonestock,
                                                       qint64 idCampaign) const;
    // GET /v2/ob-campaign/get-call-result-status, no query.
    QCoro::Task<FilterCallStatus> getFilterCallStatus() const;
};

}  // namespace dashboard
