#pragma once

#include <optional>
#include <vector>

#include "foundation/json/model.h"

namespace dashboard {

// One call status offered under a call action.
struct CallOption {
    qint64 idStatus = 0;
    QString name;

    bool operator==(const CallOption&) const = default;

    // clang-format off
    PELM_JSON_MODEL(CallOption,
        PELM_JSON_FIELD("id_status", idStatus, foundation::json::required),
        PELM_JSON_FIELD("name", name, foundation::json::required))
    // clang-format on
};

// A call action, which groups call statuses.
struct CallActionItem {
    qint64 id = 0;
    QString name;
    QString action;
    std::vector<CallOption> options;
    bool showCallbackTime = false;

    bool operator==(const CallActionItem&) const = default;

    // clang-format off
    PELM_JSON_MODEL(CallActionItem,
        PELM_JSON_FIELD("id", id, foundation::json::required),
        PELM_JSON_FIELD("name", name, foundation::json::required),
        PELM_JSON_FIELD("action", action, foundation::json::required),
        PELM_JSON_FIELD("options", options),
        PELM_JSON_FIELD("show_callback_time", showCallbackTime))
    // clang-format on
};

struct SurveyOption {
    qint64 idSurvey = 0;
    QString name;

    bool operator==(const SurveyOption&) const = default;

    // clang-format off
    PELM_JSON_MODEL(SurveyOption,
        PELM_JSON_FIELD("id_survey", idSurvey, foundation::json::required),
        PELM_JSON_FIELD("name", name, foundation::json::required))
    // clang-format on
};

// The campaign's survey question.
struct AnswerSurvey {
    QString name;
    std::vector<SurveyOption> options;

    bool operator==(const AnswerSurvey&) const = default;

    // clang-format off
    PELM_JSON_MODEL(AnswerSurvey,
        PELM_JSON_FIELD("name", name, foundation::json::required),
        PELM_JSON_FIELD("options", options))
    // clang-format on
};

// The note field's heading.
struct CallNote {
    QString name;
    QString type;

    bool operator==(const CallNote&) const = default;

    // clang-format off
    PELM_JSON_MODEL(CallNote,
        PELM_JSON_FIELD("name", name, foundation::json::required),
        PELM_JSON_FIELD("type", type, foundation::json::required))
    // clang-format on
};

struct CallActionData {
    std::vector<CallActionItem> callActions;
    AnswerSurvey answerSurvey;
    CallNote callNote;
    std::vector<QString> history;

    bool operator==(const CallActionData&) const = default;

    // clang-format off
    PELM_JSON_MODEL(CallActionData,
        PELM_JSON_FIELD("call_actions", callActions),
        PELM_JSON_FIELD("answer_survey", answerSurvey, foundation::json::required),
        PELM_JSON_FIELD("call_note", callNote, foundation::json::required),
        PELM_JSON_FIELD("history", history))
    // clang-format on
};

// What the agent may record for one contact's call.
struct CallAction {
    bool success = true;
    std::optional<QString> message;
    std::optional<CallActionData> data;

    bool operator==(const CallAction&) const = default;

    // clang-format off
    PELM_JSON_MODEL(CallAction,
        PELM_JSON_FIELD("success", success),
        PELM_JSON_FIELD("message", message),
        PELM_JSON_FIELD("data", data))
    // clang-format on
};

// The answer of a recorded call result.
struct SubmitCall {
    bool success = false;
    QString message;
    std::vector<boost::json::value> data;

    bool operator==(const SubmitCall&) const = default;

    // clang-format off
    PELM_JSON_MODEL(SubmitCall,
        PELM_JSON_FIELD("success", success),
        PELM_JSON_FIELD("message", message),
        PELM_JSON_FIELD("data", data))
    // clang-format on
};

// One recorded call result. `idParent` ties it to a saved call; `callbackTime` (status 4)
// travels as "callback_time", "yyyy-MM-dd HH:mm:ss" local time.
struct CallResultEntry {
    QString note;
    QString photoPath;  // "" without a photo
    qint64 idAnswerSurvey = -1;
    qint64 idCampaignPhonestock = 0;
    qint64 idStatus = -1;
    std::optional<qint64> idParent;
    std::optional<QString> callbackTime;
    bool operator==(const CallResultEntry&) const = default;
};

}  // namespace dashboard
