/*
 * Carries the dashboard configuration as three nested records: an outer answer, its optional data,
 * and an optional group of statistics inside that data. A reader goes inward from
 * PersonalDashboard and has to test each optional before using what it holds. The keys are
 * camelCase, unlike the snake_case ones of the user models.
 */
#pragma once

#include "foundation/json/model.h"

namespace core {

// A nested group of settings kept as text, in the same form as the panel switches.
struct StatisticPersonal {
    QString enable;
    QString kpi;
    QString feedback;
    QString dailyWork;

    bool operator==(const StatisticPersonal&) const = default;

    // clang-format off
    PELM_JSON_MODEL(StatisticPersonal,
        PELM_JSON_FIELD("enable", enable),
        PELM_JSON_FIELD("kpi", kpi),
        PELM_JSON_FIELD("feedback", feedback),
        PELM_JSON_FIELD("dailyWork", dailyWork))
    // clang-format on
};

// The panels of the personal dashboard; a panel is shown when its switch is "1".
struct PersonalDashboardData {
    // The switches start empty, which is not "1", so a default-built configuration shows no panel.
    QString totalFeedback;
    QString callin;
    QString callout;
    QString order;
    QString customer;
    QString balance;
    QString todoList;
    QString announce;
    QString campaign;
    QString feedback;
    QString userLog;
    QString socialChat;
    // Not a switch: it holds a range name and starts with a usable one.
    QString timeRange = QStringLiteral("7_DAYS_AGO");
    // An absent group differs from one with empty texts, also when two configurations are
    // compared.
    std::optional<StatisticPersonal> statisticPersonal;

    bool operator==(const PersonalDashboardData&) const = default;

    // clang-format off
    PELM_JSON_MODEL(PersonalDashboardData,
        PELM_JSON_FIELD("totalFeedback", totalFeedback),
        PELM_JSON_FIELD("callin", callin),
        PELM_JSON_FIELD("callout", callout),
        PELM_JSON_FIELD("order", order),
        PELM_JSON_FIELD("customer", customer),
        PELM_JSON_FIELD("balance", balance),
        PELM_JSON_FIELD("todoList", todoList),
        PELM_JSON_FIELD("announce", announce),
        PELM_JSON_FIELD("campaign", campaign),
        PELM_JSON_FIELD("feedback", feedback),
        PELM_JSON_FIELD("userLog", userLog),
        PELM_JSON_FIELD("socialChat", socialChat),
        PELM_JSON_FIELD("timeRange", timeRange),
        PELM_JSON_FIELD("statisticPersonal", statisticPersonal))
    // clang-format on
};

// The agent's personal dashboard configuration; a missing `success` reads as true.
struct PersonalDashboard {
    bool success = true;
    // Test this separately from success: a default-built answer has success true and no data.
    std::optional<PersonalDashboardData> data;

    bool operator==(const PersonalDashboard&) const = default;

    // clang-format off
    PELM_JSON_MODEL(PersonalDashboard,
        PELM_JSON_FIELD("success", success),
        PELM_JSON_FIELD("data", data))
    // clang-format on
};

}  // namespace core
