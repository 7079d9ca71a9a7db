#pragma once

#include "foundation/json/model.h"

namespace chatting {

// One reply template of the customer chat.
struct QuickReply {
    qint64 id = -1;
    QString question;
    QString answer;
    QString file;
    std::vector<QString> files;

    bool operator==(const QuickReply&) const = default;

    // clang-format off
    PELM_JSON_MODEL(QuickReply,
        PELM_JSON_FIELD("id", id),
        PELM_JSON_FIELD("question", question),
        PELM_JSON_FIELD("answer", answer),
        PELM_JSON_FIELD("file", file),
        PELM_JSON_FIELD("files", files))
    // clang-format on
};

}  // namespace chatting
