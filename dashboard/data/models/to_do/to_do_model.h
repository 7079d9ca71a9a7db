#pragma once

#include <QString>
#include <boost/json/value.hpp>
#include <vector>

#include "foundation/json/model.h"

namespace dashboard {

// The paging record of a to-do page (the list's own: no status). `next` and `prev`
// are kept as the server sends them; a null `next` means the last page.
struct TodoMeta {
    qint64 total = 0;
    qint64 page = 1;
    qint64 totalPage = 1;
    qint64 pageSize = 20;
    qint64 from = 0;
    qint64 to = 0;
    boost::json::value next;
    boost::json::value prev;

    bool operator==(const TodoMeta&) const = default;

    // clang-format off
    PELM_JSON_MODEL(TodoMeta,
        PELM_JSON_FIELD("total", total),
        PELM_JSON_FIELD("page", page),
        PELM_JSON_FIELD("totalPage", totalPage),
        PELM_JSON_FIELD("pageSize", pageSize),
        PELM_JSON_FIELD("from", from),
        PELM_JSON_FIELD("to", to),
        PELM_JSON_FIELD("next", next),
        PELM_JSON_FIELD("prev", prev))
    // clang-format on
};

// One pending item of the signed-in user.
struct TodoItem {
    qint64 id = 0;
    QString content;
    QString objectType;
    qint64 timeStep = 0;
    QString beginTime;
    QString endTime;

    bool operator==(const TodoItem&) const = default;

    // clang-format off
    PELM_JSON_MODEL(TodoItem,
        PELM_JSON_FIELD("id_todo", id),
        PELM_JSON_FIELD("content", content),
        PELM_JSON_FIELD("object_type", objectType),
        PELM_JSON_FIELD("time_step", timeStep),
        PELM_JSON_FIELD("begin_time", beginTime),
        PELM_JSON_FIELD("end_time", endTime))
    // clang-format on
};

// One page of the to-do list (the answer itself, no envelope).
struct TodoModel {
    TodoMeta meta;
    std::vector<TodoItem> data;

    bool operator==(const TodoModel&) const = default;

    // No further page: the answer had no `meta.next` (or no `meta`).
    bool isLast() const { return meta.next.is_null(); }

    // clang-format off
    PELM_JSON_MODEL(TodoModel,
        PELM_JSON_FIELD("meta", meta),
        PELM_JSON_FIELD("data", data))
    // clang-format on
};

}  // namespace dashboard
