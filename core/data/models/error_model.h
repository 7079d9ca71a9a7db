#pragma once

#include <optional>

#include "foundation/json/model.h"

namespace core {

// The JSON body of a failed answer: {"code", "message"}. A "code" that is not a
// text (missing, null, a number ...) reads as "SOMETHING WENT WRONG"; a "message"
// that is present must be a text.
struct ErrorModel {
    static constexpr const char* somethingWentWrong = "SOMETHING WENT WRONG";

    struct CodeReader {
        static std::optional<QString> fromJson(const boost::json::value& v);
        static boost::json::value toJson(const std::optional<QString>& code);
    };

    std::optional<QString> code = QString::fromLatin1(somethingWentWrong);
    std::optional<QString> message;

    bool operator==(const ErrorModel&) const = default;

    // clang-format off
    PELM_JSON_MODEL(ErrorModel,
        PELM_JSON_FIELD("code", code, foundation::json::via<CodeReader>),
        PELM_JSON_FIELD("message", message))
    // clang-format on
};

}  // namespace core
