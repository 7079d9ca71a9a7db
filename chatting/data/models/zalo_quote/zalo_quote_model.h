#pragma once

#include "foundation/json/model.h"

namespace chatting {

// The sending quota of a Zalo conversation. `message` may hold <strong> spans; it
// is server text, so a view escapes it and draws only those spans in bold.
struct ZaloQuoteData {
    QString message;
    qint64 quota = 0;
    QString time;
    QString date;

    bool operator==(const ZaloQuoteData&) const = default;

    // clang-format off
    PELM_JSON_MODEL(ZaloQuoteData,
        PELM_JSON_FIELD("message", message),
        PELM_JSON_FIELD("quota", quota),
        PELM_JSON_FIELD("time", time),
        PELM_JSON_FIELD("date", date))
    // clang-format on
};

struct ZaloQuoteModel {
    bool success = false;
    std::vector<QString> errors;
    ZaloQuoteData data;

    bool operator==(const ZaloQuoteModel&) const = default;

    // clang-format off
    PELM_JSON_MODEL(ZaloQuoteModel,
        PELM_JSON_FIELD("success", success),
        PELM_JSON_FIELD("errors", errors),
        PELM_JSON_FIELD("data", data))
    // clang-format on
};

// `message` as rich text that is safe to show: everything escaped, only the
// <strong> spans kept as bold.
QString zaloQuotaRichText(const QString& message);

}  // namespace chatting
