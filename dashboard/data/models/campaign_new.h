#pragma once

#include "foundation/json/model.h"

namespace dashboard {

// Which approval step the signed-in agent may take on a campaign (the server decides).
struct DisplayApprovalButton {
    bool manager_button = false;
    bool store_manager_button = false;
    bool supervisor_button = false;

    bool any() const { return manager_button || store_manager_button || supervisor_button; }
    bool operator==(const DisplayApprovalButton&) const = default;

    // clang-format off
    PELM_JSON_MODEL(DisplayApprovalButton,
        PELM_JSON_FIELD("manager_button", manager_button),
        PELM_JSON_FIELD("store_manager_button", store_manager_button),
        PELM_JSON_FIELD("supervisor_button", supervisor_button))
    // clang-format on
};

// The campaign's period: day, month and year joined by "-" ("5-7-2025").
struct CampaignTime {
    QString beginDate;
    QString endDate;

    bool operator==(const CampaignTime&) const = default;

    // clang-format off
    PELM_JSON_MODEL(CampaignTime,
        PELM_JSON_FIELD("begin_date", beginDate),
        PELM_JSON_FIELD("end_date", endDate))
    // clang-format on
};

// One call-result group of a campaign.
struct CampaignStatistic {
    QString name;
    qint64 id_call_result_status = 0;
    qint64 total = 0;

    bool operator==(const CampaignStatistic&) const = default;

    // clang-format off
    PELM_JSON_MODEL(CampaignStatistic,
        PELM_JSON_FIELD("name", name),
        PELM_JSON_FIELD("id_call_result_status", id_call_result_status),
        PELM_JSON_FIELD("total", total))
    // clang-format on
};

// The six call-result groups, in the order the statistics card shows them.
struct CampaignStatisticList {
    CampaignStatistic success;
    CampaignStatistic failed;
    CampaignStatistic scheduled;
    CampaignStatistic spam;
    CampaignStatistic notCalled;
    CampaignStatistic inProgress;

    bool operator==(const CampaignStatisticList&) const = default;

    // clang-format off
    PELM_JSON_MODEL(CampaignStatisticList,
        PELM_JSON_FIELD("0", success),
        PELM_JSON_FIELD("1", failed),
        PELM_JSON_FIELD("2", scheduled),
        PELM_JSON_FIELD("3", spam),
        PELM_JSON_FIELD("undone_0", notCalled),
        PELM_JSON_FIELD("undone_1", inProgress))
    // clang-format on
};

struct CampaignStatistics {
    CampaignStatisticList statistic;
    CampaignStatisticList personal;
    // The campaign's number of contacts, as the server writes it: a decimal text.
    QString total = QStringLiteral("0");
    qint64 totalPersonal = 0;

    bool operator==(const CampaignStatistics&) const = default;

    // clang-format off
    PELM_JSON_MODEL(CampaignStatistics,
        PELM_JSON_FIELD("statistic", statistic),
        PELM_JSON_FIELD("personal", personal),
        PELM_JSON_FIELD("total", total),
        PELM_JSON_FIELD("totalPersonal", totalPersonal))
    // clang-format on
};

struct LockInfor {
    bool isLocked = false;
    qint64 lockedBy = 0;
    QString locker;
    qint64 lockedAt = 0;

    bool operator==(const LockInfor&) const = default;

    // clang-format off
    PELM_JSON_MODEL(LockInfor,
        PELM_JSON_FIELD("is_locked", isLocked),
        PELM_JSON_FIELD("locked_by", lockedBy),
        PELM_JSON_FIELD("locker", locker),
        PELM_JSON_FIELD("locked_at", lockedAt))
    // clang-format on
};

// One outbound calling campaign of the agent's feed.
struct CampaignNew {
    qint64 id = -1;
    QString name;
    DisplayApprovalButton displayApprovalButton;
    QString code;
    bool showExceptionList = false;
    QString type;
    QString description;
    CampaignTime time;
    CampaignStatistics generalStatistics;
    std::vector<QString> processHistory;
    LockInfor lockInfo;

    bool operator==(const CampaignNew&) const = default;

    // clang-format off
    PELM_JSON_MODEL(CampaignNew,
        PELM_JSON_FIELD("id", id),
        PELM_JSON_FIELD("name", name),
        PELM_JSON_FIELD("display_approval_button", displayApprovalButton),
        PELM_JSON_FIELD("code", code),
        PELM_JSON_FIELD("show_exception_list", showExceptionList),
        PELM_JSON_FIELD("type", type),
        PELM_JSON_FIELD("description", description),
        PELM_JSON_FIELD("time", time),
        PELM_JSON_FIELD("general_statistics", generalStatistics),
        PELM_JSON_FIELD("process_history", processHistory),
        PELM_JSON_FIELD("lock_info", lockInfo))
    // clang-format on
};

}  // namespace dashboard
