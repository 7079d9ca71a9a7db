/*
 * Backs three repository interfaces with one class, passing ids and call results to a
 * ContactClient made for each request. The two submit methods end in the same client call and
 * differ only in whether the entry names a parent.
 */
#include "dashboard/data/repositories/contact_repositories_imp.h"

#include "dashboard/data/remote/clients/contacts/contact_client.h"

namespace dashboard {

ContactRepositoriesImp::ContactRepositoriesImp(core::ApiSource api) : _api(std::move(api)) {}

QCoro::Task<CallAction> ContactRepositoriesImp::getCallAction(qint64 idCampaignPhonestock) {
    const auto client = _api.client<ContactClient>();
    co_return co_await client.getCallAction(idCampaignPhonestock);
}

QCoro::Task<SubmitCall> ContactRepositoriesImp::submitCallAction(CallResultEntry entry) {
    // The entry may arrive with a parent id already set; clearing it keeps this route from
    // submitting one.
    entry.idParent.reset();
    const auto client = _api.client<ContactClient>();
    co_return co_await client.submitCallAction(entry);
}

QCoro::Task<SubmitCall> ContactRepositoriesImp::submitCallAction1(CallResultEntry entry,
                                                                  qint64 idParent) {
    // Overwrites any parent the entry came with. The entry is the coroutine's own copy, so it
    // stays valid until the request ends.
    entry.idParent = idParent;
    const auto client = _api.client<ContactClient>();
    co_return co_await client.submitCallAction(entry);
}

QCoro::Task<HistoryContactModel> ContactRepositoriesImp::getHistoryContact(
    qint64 idCampaignPhonestock, qint64 idCampaign) {
    const auto client = _api.client<ContactClient>();
    co_return co_await client.getHistoryContact(idCampaignPhonestock, idCampaign);
}

QCoro::Task<FilterCallStatus> ContactRepositoriesImp::getFilterCallStatus() {
    const auto client = _api.client<ContactClient>();
    co_return co_await client.getFilterCallStatus();
}

}  // namespace dashboard
