#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "foundation/net/multipart_body.h"

namespace dashboard {

// The body of a ticket's creation, filled by the creation form and sent once.
// Dates are "yyyy-MM-dd HH:mm" or empty.
struct TicketCreatingEntity {
    qint64 idCustomer = -1;
    QString customerPhone;
    QString customerName;
    std::optional<QString> customerAddress;
    QString name;
    qint64 idType = -1;
    std::optional<std::vector<qint64>> idFollowers;
    qint64 idServiceCategory = -1;
    std::optional<qint64> idRelated;
    std::optional<qint64> idServiceReason;
    qint64 idProcessUnit = -1;
    qint64 idOwner = -1;
    QString dateDue;
    QString dateAppoint;
    QString content;
    qint64 idPriority = -1;
    std::optional<qint64> idContactChannel;
    qint64 idStatus = -1;
    QString solution;
    std::optional<QStringList> files;   // local paths
    std::optional<QStringList> images;  // local paths

    bool operator==(const TicketCreatingEntity&) const = default;

    // The multipart form: every text field under its key (none as an empty field),
    // "is_base64" 0, one "id_followers[]" per follower, then the files and the images.
    // Throws std::runtime_error naming the file when an attachment cannot be read:
    // nothing is sent then.
    foundation::net::MultipartBody toFormData() const;
};

namespace ticket_form {
// The file parts of `name` for `paths` (each checked readable first, sent under its
// last path segment as application/octet-stream).
void addFiles(foundation::net::MultipartBody& body, const QString& name, const QStringList& paths);
}  // namespace ticket_form

}  // namespace dashboard
