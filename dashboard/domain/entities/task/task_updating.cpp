#include "dashboard/domain/entities/task/task_updating.h"

#include "dashboard/domain/entities/ticket/ticket_creating.h"

namespace dashboard {

foundation::net::MultipartBody TaskUpdatingEntity::toFormData() const {
    foundation::net::MultipartBody body;
    body.addField(QStringLiteral("id"), QString::number(id))
        .addField(QStringLiteral("id_status"), QString::number(idStatus))
        .addField(QStringLiteral("content"), content)
        .addField(QStringLiteral("duration"), duration);
    ticket_form::addFiles(body, QStringLiteral("files[]"), files);
    ticket_form::addFiles(body, QStringLiteral("images[]"), images);
    return body;
}

}  // namespace dashboard
