#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "foundation/net/multipart_body.h"

namespace dashboard {

// The body of a task's creation, filled by the creation form. The customer and the
// ticket come from the ticket the task belongs to; -1 marks an unset option.
struct TaskCreatingEntity {
    qint64 idCustomer = -1;
    qint64 idFeedback = -1;
    std::optional<QString> name;
    QString note;
    QStringList files;   // local paths
    QStringList images;  // local paths
    qint64 idReceiver = -1;
    std::vector<qint64> idFollowers;
    qint64 idPriority = -1;
    qint64 idTaskGroup = -1;
    std::optional<bool> isOvertime;

    bool operator==(const TaskCreatingEntity&) const = default;

    // The multipart form: every text field under its key (an absent name as an empty
    // field), one "id_followers[]" per follower, then the files and the images. Throws
    // std::runtime_error naming the file when an attachment cannot be read: nothing is
    // sent then.
    foundation::net::MultipartBody toFormData() const;
};

}  // namespace dashboard
