#include "dashboard/domain/entities/task/task_creating.h"

#include "dashboard/domain/entities/ticket/ticket_creating.h"

namespace dashboard {

foundation::net::MultipartBody TaskCreatingEntity::toFormData() const {
    foundation::net::MultipartBody body;
    body.addField(QStringLiteral("id_customer"), QString::number(idCustomer))
        .addField(QStringLiteral("id_feedback"), QString::number(idFeedback))
        .addField(QStringLiteral("id_receiver"), QString::number(idReceiver))
        .addField(QStringLiteral("id_priority"), QString::number(idPriority))
        .addField(QStringLiteral("id_task_group"), QString::number(idTaskGroup))
        .addField(QStringLiteral("note"), note)
        .addField(QStringLiteral("name"), name.value_or(QString()))
        .addField(QStringLiteral("is_overtime"),
                  isOvertime.value_or(false) ? QStringLiteral("true") : QStringLiteral("false"));
    for (const qint64 id : idFollowers)
        body.addField(QStringLiteral("id_followers[]"), QString::number(id));
    ticket_form::addFiles(body, QStringLiteral("files[]"), files);
    ticket_form::addFiles(body, QStringLiteral("images[]"), images);
    return body;
}

}  // namespace dashboard
