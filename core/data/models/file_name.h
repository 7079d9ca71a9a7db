#pragma once

#include "foundation/json/model.h"

namespace core {

// The name parts of a message's attachment.
struct FileName {
    QString dirname;
    QString basename;
    QString extension;
    QString filename;

    bool operator==(const FileName&) const = default;

    // clang-format off
    PELM_JSON_MODEL(FileName,
        PELM_JSON_FIELD("dirname", dirname),
        PELM_JSON_FIELD("basename", basename),
        PELM_JSON_FIELD("extension", extension),
        PELM_JSON_FIELD("filename", filename))
    // clang-format on
};

}  // namespace core
