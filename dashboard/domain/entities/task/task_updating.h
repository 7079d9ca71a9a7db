#pragma once

#include <QString>
#include <QStringList>

#include "foundation/net/multipart_body.h"

namespace dashboard {

// The body of one processing step of a task, filled by the processing form. The
// duration is the minutes worked, as text, empty when none.
struct TaskUpdatingEntity {
    qint64 id = -1;
    qint64 idStatus = -1;
    QString content;
    QString duration;
    QStringList files;   // local paths
    QStringList images;  // local paths

    bool operator==(const TaskUpdatingEntity&) const = default;

    // "id", "id_status", "content", "duration", then the files and the images.
    foundation::net::MultipartBody toFormData() const;
};

}  // namespace dashboard
