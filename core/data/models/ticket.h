/*
 * Models a ticket as a tree of plain values: the ticket at the root owns its customer,
 * description, times, tasks, processing steps and files by value, so copying it copies the whole
 * tree. Each struct pairs its members with JSON keys in its own table, and nested structs are read
 * and written through theirs. Equality runs down the same tree, so one changed step or file makes
 * two tickets differ. A new member therefore needs a table entry to take part in the JSON, while
 * equality picks it up by itself.
 */
#pragma once

#include "core/data/models/file_model.h"
#include "core/data/models/id_name.h"
#include "core/data/models/priority.h"
#include "core/data/models/process_unit.h"
#include "core/data/models/status.h"
#include "core/data/models/task.h"
#include "core/data/models/type_model.h"
#include "core/data/models/user.h"
#include "core/data/models/users.h"
#include "foundation/json/model.h"

namespace core {

// The contact record of a ticket's customer; every id stays null when missing.
struct ContactInfo {
    // An absent id and an empty text are different values, so test for presence before using the
    // text.
    std::optional<QString> id_zalo;
    std::optional<QString> id_facebook;
    std::optional<QString> phone;

    bool operator==(const ContactInfo&) const = default;

    // clang-format off
    PELM_JSON_MODEL(ContactInfo,
        PELM_JSON_FIELD("id_zalo", id_zalo),
        PELM_JSON_FIELD("id_facebook", id_facebook),
        PELM_JSON_FIELD("phone", phone))
    // clang-format on
};

// The customer as embedded in a ticket. The first phone is a plain text that is empty by default,
// while the second can be absent altogether.
struct TicketCustomer {
    qint64 id = -1;
    QString name;
    QString phone1;
    std::optional<QString> phone2;
    QString address;
    // Starts at 0, unlike the id above, which starts at -1; a check for an unset value has to use
    // the right one.
    qint64 id_campaign_phonestock = 0;
    // Two levels can be missing: the whole record, or single entries inside it. An absent record
    // does not equal a present one whose three entries are absent.
    std::optional<ContactInfo> contact_info;

    bool operator==(const TicketCustomer&) const = default;

    // clang-format off
    PELM_JSON_MODEL(TicketCustomer,
        PELM_JSON_FIELD("id", id),
        PELM_JSON_FIELD("name", name),
        PELM_JSON_FIELD("phone_1", phone1),
        PELM_JSON_FIELD("phone_2", phone2),
        PELM_JSON_FIELD("address", address),
        PELM_JSON_FIELD("id_campaign_phonestock", id_campaign_phonestock),
        PELM_JSON_FIELD("contact_info", contact_info))
    // clang-format on
};

// The descriptive part of a ticket. The ticket's status is held here, not on the ticket itself, so
// code reaches it through info.
struct TicketInfo {
    QString name;
    QString content;       // HTML
    QString plainContent;  // plain text
    QString updatedAt;
    // A full user record, whereas the task's member of the same name is a text; the two cannot
    // share reading code.
    User updatedBy;
    QString attachment;
    TypeModel type;
    Status status;
    QString contactCode;
    QString contactAddress;

    bool operator==(const TicketInfo&) const = default;

    // clang-format off
    PELM_JSON_MODEL(TicketInfo,
        PELM_JSON_FIELD("name", name),
        PELM_JSON_FIELD("content", content),
        PELM_JSON_FIELD("plain_content", plainContent),
        PELM_JSON_FIELD("updated_at", updatedAt),
        PELM_JSON_FIELD("updated_by", updatedBy),
        PELM_JSON_FIELD("attachment", attachment),
        PELM_JSON_FIELD("type", type),
        PELM_JSON_FIELD("status", status),
        PELM_JSON_FIELD("contact_code", contactCode),
        PELM_JSON_FIELD("contact_address", contactAddress))
    // clang-format on
};

// The moments of a ticket as texts with a numeric twin for each. Keys differ from those of
// TaskTime: the start is "start" here and "start_at" there, so neither table can read the other's
// object.
struct TicketTime {
    QString start;
    QString deadline;
    QString appointedAt;
    QString updatedAt;
    // Each number is stored apart from its text, and nothing here derives one from the other; code
    // changing a moment has to set both. Zero is the starting value.
    qint64 startTimestamp = 0;
    qint64 deadlineTimestamp = 0;
    qint64 appointedAtTimestamp = 0;
    qint64 updatedAtTimestamp = 0;

    bool operator==(const TicketTime&) const = default;

    // clang-format off
    PELM_JSON_MODEL(TicketTime,
        PELM_JSON_FIELD("start", start),
        PELM_JSON_FIELD("deadline", deadline),
        PELM_JSON_FIELD("appointed_at", appointedAt),
        PELM_JSON_FIELD("updated_at", updatedAt),
        PELM_JSON_FIELD("start_timestamp", startTimestamp),
        PELM_JSON_FIELD("deadline_timestamp", deadlineTimestamp),
        PELM_JSON_FIELD("appointed_at_timestamp", appointedAtTimestamp),
        PELM_JSON_FIELD("updated_at_timestamp", updatedAtTimestamp))
    // clang-format on
};

// One processing step of a ticket.
struct TicketHistory {
    qint64 id = -1;
    QString date;
    QString solution;       // HTML
    QString plainSolution;  // plain text
    // Creator and solver are separate records, so a step can name two different people.
    User creator;
    User solver;
    ProcessUnit processUnit;
    Status status;

    bool operator==(const TicketHistory&) const = default;

    // clang-format off
    PELM_JSON_MODEL(TicketHistory,
        PELM_JSON_FIELD("id_history", id),
        PELM_JSON_FIELD("date", date),
        PELM_JSON_FIELD("solution", solution),
        PELM_JSON_FIELD("plain_solution", plainSolution),
        PELM_JSON_FIELD("creator", creator),
        PELM_JSON_FIELD("solver", solver),
        PELM_JSON_FIELD("process_unit", processUnit),
        PELM_JSON_FIELD("status", status))
    // clang-format on
};

// The tasks of a ticket.
struct TaskData {
    std::vector<Task> data;
    // Both counts are stored values, not computed from the list: adding a task to data leaves them
    // as they were.
    qint64 countUnfinished = 0;
    qint64 countTotal = 0;

    bool operator==(const TaskData&) const = default;

    // clang-format off
    PELM_JSON_MODEL(TaskData,
        PELM_JSON_FIELD("data", data),
        PELM_JSON_FIELD("count_unfinished", countUnfinished),
        PELM_JSON_FIELD("count_total", countTotal))
    // clang-format on
};

// A customer request case (the backend's "feedback").
struct Ticket {
    qint64 id = -1;
    TicketCustomer customer;
    TicketInfo info;
    TicketTime time;
    Users users;
    Priority priority;
    std::vector<boost::json::value> orders;  // kept as received
    TaskData tasks;
    // Separate from info.type, which has its own key inside "info"; setting one leaves the other
    // unchanged.
    TypeModel type;
    // The id in these two is a raw JSON value that starts as null, not -1, and an id of 5 does not
    // equal the text "5".
    IdName serviceName;
    IdName serviceCategory;
    ProcessUnit processUnit;
    std::vector<TicketHistory> history;
    // Both permissions start as false, so a ticket built in code allows neither action until they
    // are set.
    bool allowEdit = false;
    bool allowProcess = false;
    qint64 idOwner = -1;
    std::vector<FileModel> files;

    bool operator==(const Ticket&) const = default;

    // clang-format off
    PELM_JSON_MODEL(Ticket,
        PELM_JSON_FIELD("id", id),
        PELM_JSON_FIELD("customer", customer),
        PELM_JSON_FIELD("info", info),
        PELM_JSON_FIELD("time", time),
        PELM_JSON_FIELD("users", users),
        PELM_JSON_FIELD("priority", priority),
        PELM_JSON_FIELD("orders", orders),
        PELM_JSON_FIELD("tasks", tasks),
        PELM_JSON_FIELD("type", type),
        PELM_JSON_FIELD("service_name", serviceName),
        PELM_JSON_FIELD("service_category", serviceCategory),
        PELM_JSON_FIELD("process_unit", processUnit),
        PELM_JSON_FIELD("history", history),
        PELM_JSON_FIELD("allow_edit", allowEdit),
        PELM_JSON_FIELD("allow_process", allowProcess),
        PELM_JSON_FIELD("id_owner", idOwner),
        PELM_JSON_FIELD("files", files))
    // clang-format on
};

}  // namespace core
