#include "dashboard/domain/entities/ticket/ticket_creating.h"

#include <QFileInfo>
#include <stdexcept>

namespace dashboard {

namespace {

QString textOf(const std::optional<qint64>& v) { return v ? QString::number(*v) : QString(); }
QString textOf(const std::optional<QString>& v) { return v.value_or(QString()); }

}  // namespace

void ticket_form::addFiles(foundation::net::MultipartBody& body, const QString& name,
                           const QStringList& paths) {
    for (const QString& path : paths) {
        const QFileInfo info(path);
        if (!info.isFile() || !info.isReadable())
            throw std::runtime_error("cannot read the attachment " + info.fileName().toStdString());
        body.addFile(name, path, info.fileName(), "application/octet-stream");
    }
}

foundation::net::MultipartBody TicketCreatingEntity::toFormData() const {
    foundation::net::MultipartBody body;
    body.addField(QStringLiteral("id_customer"), QString::number(idCustomer))
        .addField(QStringLiteral("customer_phone"), customerPhone)
        .addField(QStringLiteral("customer_name"), customerName)
        .addField(QStringLiteral("customer_address"), textOf(customerAddress))
        .addField(QStringLiteral("name"), name)
        .addField(QStringLiteral("id_type"), QString::number(idType))
        .addField(QStringLiteral("id_service_category"), QString::number(idServiceCategory))
        .addField(QStringLiteral("id_related"), textOf(idRelated))
        .addField(QStringLiteral("id_service_reason"), textOf(idServiceReason))
        .addField(QStringLiteral("id_process_unit"), QString::number(idProcessUnit))
        .addField(QStringLiteral("id_owner"), QString::number(idOwner))
        .addField(QStringLiteral("date_due"), dateDue)
        .addField(QStringLiteral("date_appoint"), dateAppoint)
        .addField(QStringLiteral("content"), content)
        .addField(QStringLiteral("id_priority"), QString::number(idPriority))
        .addField(QStringLiteral("id_contact_channel"), textOf(idContactChannel))
        .addField(QStringLiteral("id_status"), QString::number(idStatus))
        .addField(QStringLiteral("solution"), solution)
        .addField(QStringLiteral("is_base64"), QStringLiteral("0"));
    if (idFollowers)
        for (const qint64 id : *idFollowers)
            body.addField(QStringLiteral("id_followers[]"), QString::number(id));
    if (files) ticket_form::addFiles(body, QStringLiteral("files[]"), *files);
    if (images) ticket_form::addFiles(body, QStringLiteral("images[]"), *images);
    return body;
}

}  // namespace dashboard
