#pragma once

#include <QString>
#include <QStringList>

#include "foundation/net/multipart_body.h"

namespace dashboard {

// The body of one processing step of a ticket, filled by the update form.
struct TicketUpdatingEntity {
    qint64 idFeedback = -1;
    qint64 idProcessUnit = -1;
    qint64 idOwner = -1;
    QString dateDue;
    QString dateAppoint;
    qint64 idPriority = -1;
    qint64 idStatus = -1;
    QString solution;
    QStringList files;
    QStringList images;

    bool operator==(const TicketUpdatingEntity&) const = default;

    // Status before priority and the appointment before the due date, as the server
    // reads them; then "is_base64" 0, the files and the images.
    foundation::net::MultipartBody toFormData() const;
};

}  // namespace dashboard
