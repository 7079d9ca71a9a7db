#pragma once

#include "core/data/models/brief_user.h"
#include "foundation/json/model.h"

namespace core {

// A file attached to a ticket.
struct FileModel {
    qint64 id = -1;
    QString fileName;
    QString fileSize;  // text; a number here fails the read
    QString fileExtension;
    QString filePath;
    BriefUser createdBy;
    QString createdAt;
    QString downloadUrl;

    bool operator==(const FileModel&) const = default;

    // clang-format off
    PELM_JSON_MODEL(FileModel,
        PELM_JSON_FIELD("id", id),
        PELM_JSON_FIELD("file_name", fileName),
        PELM_JSON_FIELD("file_size", fileSize),
        PELM_JSON_FIELD("file_extension", fileExtension),
        PELM_JSON_FIELD("file_path", filePath),
        PELM_JSON_FIELD("created_by", createdBy),
        PELM_JSON_FIELD("created_at", createdAt),
        PELM_JSON_FIELD("download_url", downloadUrl))
    // clang-format on
};

}  // namespace core
