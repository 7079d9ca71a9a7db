/*
 * Holds call and chat statistics and maps them to and from JSON. Each kind has a payload struct
 * wrapped in an answer struct of its own, where the payload is optional beside a success flag and
 * an error text. The repository classes at the end are separate from these structs and do no
 * loading.
 */
#pragma once

#include <optional>

#include "foundation/json/model.h"

namespace dashboard {

// Call statistics: call records, campaigns, customers and orders.
struct CallData {
    qint64 cdrMain = 0;
    qint64 cdrSub1 = 0;
    qint64 cdrInAns = 0;
    qint64 cdrInMiss = 0;
    // Kept as text, so it has to be parsed before durations can be added or compared by length.
    // The default reads as a zero duration.
    QString cdrInTalktime = QStringLiteral("00:00:00");
    // Starts empty, unlike the talk time, so a record without a last call gives blank text and not
    // a zero time.
    QString cdrInLastcall;
    qint64 cdrSub2 = 0;
    qint64 cdrOutAns = 0;
    qint64 cdrOutMiss = 0;
    QString cdrOutTalktime = QStringLiteral("00:00:00");
    QString cdrOutLastcall;
    qint64 campaignMain = 0;
    qint64 campaignSub = 0;
    qint64 customerMain = 0;
    qint64 customerSub = 0;
    qint64 orderMain = 0;
    qint64 orderSub = 0;
    qint64 obCampaignProcessing = 0;
    qint64 obCampaignAboutToEnd = 0;

    // A new member joins this comparison by itself, but it needs its own PELM_JSON_FIELD line to
    // take part in the JSON form.
    bool operator==(const CallData&) const = default;

    // clang-format off
    PELM_JSON_MODEL(CallData,
        PELM_JSON_FIELD("cdr-main", cdrMain),
        PELM_JSON_FIELD("cdr-sub-1", cdrSub1),
        PELM_JSON_FIELD("cdr-in-ans", cdrInAns),
        PELM_JSON_FIELD("cdr-in-miss", cdrInMiss),
        PELM_JSON_FIELD("cdr-in-talktime", cdrInTalktime),
        PELM_JSON_FIELD("cdr-in-lastcall", cdrInLastcall),
        PELM_JSON_FIELD("cdr-sub-2", cdrSub2),
        PELM_JSON_FIELD("cdr-out-ans", cdrOutAns),
        PELM_JSON_FIELD("cdr-out-miss", cdrOutMiss),
        PELM_JSON_FIELD("cdr-out-talktime", cdrOutTalktime),
        PELM_JSON_FIELD("cdr-out-lastcall", cdrOutLastcall),
        PELM_JSON_FIELD("campaign-main", campaignMain),
        PELM_JSON_FIELD("campaign-sub", campaignSub),
        PELM_JSON_FIELD("customer-main", customerMain),
        PELM_JSON_FIELD("customer-sub", customerSub),
        PELM_JSON_FIELD("order-main", orderMain),
        PELM_JSON_FIELD("order-sub", orderSub),
        PELM_JSON_FIELD("ob-campaign-processing", obCampaignProcessing),
        PELM_JSON_FIELD("ob-campaign-about-to-end", obCampaignAboutToEnd))
    // clang-format on
};

// Chat statistics of one user.
struct ChatData {
    // Optional, so statistics without a user stay distinct from those of a user whose id is 0.
    std::optional<qint64> user_id;
    QString full_name;
    qint64 total_page = 0;
    qint64 transfer = 0;
    qint64 replied = 0;
    qint64 not_replied = 0;
    qint64 avg_rt = 0;
    qint64 total_rt = 0;
    qint64 max_rt = 0;
    qint64 service_lvl = 0;

    bool operator==(const ChatData&) const = default;

    // clang-format off
    PELM_JSON_MODEL(ChatData,
        PELM_JSON_FIELD("user_id", user_id),
        PELM_JSON_FIELD("full_name", full_name),
        PELM_JSON_FIELD("total_page", total_page),
        PELM_JSON_FIELD("transfer", transfer),
        PELM_JSON_FIELD("replied", replied),
        PELM_JSON_FIELD("not_replied", not_replied),
        PELM_JSON_FIELD("avg_rt", avg_rt),
        PELM_JSON_FIELD("total_rt", total_rt),
        PELM_JSON_FIELD("max_rt", max_rt),
        PELM_JSON_FIELD("service_lvl", service_lvl))
    // clang-format on
};

// The statistics answers: {"success", "errors", "data"}.
struct DetailCallModel {
    bool success = true;
    QString errors;
    // A default answer has success true and no data, so test this member itself before reading the
    // payload; the flag alone does not show that one is present.
    std::optional<CallData> data;

    bool operator==(const DetailCallModel&) const = default;

    // clang-format off
    PELM_JSON_MODEL(DetailCallModel,
        PELM_JSON_FIELD("success", success),
        PELM_JSON_FIELD("errors", errors),
        PELM_JSON_FIELD("data", data))
    // clang-format on
};
// Repeats the envelope of DetailCallModel around the chat payload. The two share no base, so a
// change to the common keys has to be made in both.
struct DetailChatModel {
    bool success = true;
    QString errors;
    std::optional<ChatData> data;

    bool operator==(const DetailChatModel&) const = default;

    // clang-format off
    PELM_JSON_MODEL(DetailChatModel,
        PELM_JSON_FIELD("success", success),
        PELM_JSON_FIELD("errors", errors),
        PELM_JSON_FIELD("data", data))
    // clang-format on
};

// The statistics repositories: no operation is defined for them yet.
class DetailCallRepository {
  public:
    // Virtual so that an implementation can be deleted through a pointer to this base.
    virtual ~DetailCallRepository() = default;
};
class DetailChatRepository {
  public:
    virtual ~DetailChatRepository() = default;
};
// Concrete while the base has no pure virtual method; adding one there makes this class abstract
// until it is overridden here.
class DetailCallRepositoryImp : public DetailCallRepository {};
class DetailChatRepositoryImp : public DetailChatRepository {};

}  // namespace dashboard
