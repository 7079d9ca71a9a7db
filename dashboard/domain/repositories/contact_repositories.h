#pragma once

#include <QCoroTask>

#include "dashboard/data/models/contacts/call_action.h"
#include "dashboard/data/models/contacts/filter_call_status.h"
#include "dashboard/data/models/contacts/history_contact.h"

namespace dashboard {

// What may be recorded for a contact's call, and the recording. Failures reach the
// caller as the HTTP client or the decoding raised them.
class CallActionRepository {
  public:
    virtual ~CallActionRepository() = default;
    virtual QCoro::Task<CallAction> getCallAction(qint64 idCampaignPhonestock) = 0;
    // Without a parent call id, whatever `entry` holds there.
    virtual QCoro::Task<SubmitCall> submitCallAction(CallResultEntry entry) = 0;
    // Tied to the saved call `idParent`.
    virtual QCoro::Task<SubmitCall> submitCallAction1(CallResultEntry entry, qint64 idParent) = 0;
};

// The recorded call actions of one contact.
class HistoryContactRepository {
  public:
    virtual ~HistoryContactRepository() = default;
    virtual QCoro::Task<HistoryContactModel> getHistoryContact(qint64 idCampaignPhonestock,
                                                               qint64 idCampaign) = 0;
};

// The call-result statuses of the contact list's filter.
class FilterCallStatusRepository {
  public:
    virtual ~FilterCallStatusRepository() = default;
    virtual QCoro::Task<FilterCallStatus> getFilterCallStatus() = 0;
};

}  // namespace dashboard
