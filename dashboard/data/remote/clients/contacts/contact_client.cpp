/*
 * Builds the requests for calling a campaign contact: what can be done, saving the result, past
 * calls and the list of result statuses. Unlike clients that take a ready query or form, these
 * methods build theirs from typed arguments, so the key names are fixed here.
 */
#include "dashboard/data/remote/clients/contacts/contact_client.h"

#include "foundation/net/multipart_body.h"
#include "foundation/net/query_params.h"

namespace dashboard {

namespace {
// Suffixes are appended as plain text and so must begin with a slash.
const QString kBase = QStringLiteral("/v2/ob-campaign");
}

QCoro::Task<CallAction> ContactClient::getCallAction(qint64 idCampaignPhonestock) const {
    foundation::net::QueryParams query;
    query.add(QStringLiteral("id_campaign_phonestock"), idCampaignPhonestock);
    return _get<CallAction>(kBase + QStringLiteral("/get-call-action"), std::move(query));
}

// With idParent unset, idCampaignPhonestock 42 and no photo, the form has "id_campaign_phonestock"
// = "42" and "image" = "", and no "id_parent" key at all.
QCoro::Task<SubmitCall> ContactClient::submitCallAction(const CallResultEntry& entry) const {
    foundation::net::MultipartBody form;
    // Tests presence and not value: an id of 0 is still sent, as "0".
    if (entry.idParent)
        form.addField(QStringLiteral("id_parent"), QString::number(*entry.idParent));
    form.addField(QStringLiteral("id_campaign_phonestock"),
                  QString::number(entry.idCampaignPhonestock));
    form.addField(QStringLiteral("id_status"), QString::number(entry.idStatus));
    form.addField(QStringLiteral("call_note"), entry.note);
    form.addField(QStringLiteral("id_answer_survey"), QString::number(entry.idAnswerSurvey));
    // The "image" key is present in both cases; only the kind of part changes.
    if (entry.photoPath.isEmpty())
        form.addField(QStringLiteral("image"), QString());
    else
        form.addFile(QStringLiteral("image"), entry.photoPath);
    if (entry.callbackTime) form.addField(QStringLiteral("callback_time"), *entry.callbackTime);
    return _postForm<SubmitCall>(kBase + QStringLiteral("/submit-call-action"), std::move(form));
}

QCoro::Task<HistoryContactModel> ContactClient::getHistoryContact(qint64 idCampaignPhonestock,
                                                                  qint64 idCampaign) const {
    foundation::net::QueryParams query;
    query.add(QStringLiteral("id_campaign"), idCampaign);
    // This call names the contact's key differently from the "id_campaign_phonestock" used above.
    // Both arguments are qint64, so swapping them would compile unnoticed.
    query.add(QStringLiteral("campaign_phone_stock_id"), idCampaignPhonestock);
    query.add(QStringLiteral("skip_date"), QStringLiteral("true"));
    return _get<HistoryContactModel>(kBase + QStringLiteral("/get-process-call-action"),
                                     std::move(query));
}

QCoro::Task<FilterCallStatus> ContactClient::getFilterCallStatus() const {
    return _get<FilterCallStatus>(kBase + QStringLiteral("/get-call-result-status"));
}

}  // namespace dashboard
