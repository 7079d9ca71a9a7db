#include "dashboard/domain/entities/ticket/ticket_updating.h"

#include "dashboard/domain/entities/ticket/ticket_creating.h"

namespace dashboard {

foundation::net::MultipartBody TicketUpdatingEntity::toFormData() const {
    foundation::net::MultipartBody body;
    body.addField(QStringLiteral("id_feedback"), QString::number(idFeedback))
        .addField(QStringLiteral("id_process_unit"), QString::number(idProcessUnit))
        .addField(QStringLiteral("id_owner"), QString::number(idOwner))
        .addField(QStringLiteral("id_status"), QString::number(idStatus))
        .addField(QStringLiteral("id_priority"), QString::number(idPriority))
        .addField(QStringLiteral("date_appoint"), dateAppoint)
        .addField(QStringLiteral("date_due"), dateDue)
        .addField(QStringLiteral("solution"), solution)
        .addField(QStringLiteral("is_base64"), QStringLiteral("0"));
    ticket_form::addFiles(body, QStringLiteral("files[]"), files);
    ticket_form::addFiles(body, QStringLiteral("images[]"), images);
    return body;
}

}  // namespace dashboard
