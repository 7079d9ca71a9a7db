#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>

#include "foundation/net/query_params.h"
#include "user_interface/presentation/localization/dashboard_strings.h"

namespace dashboard {

// The task filter's map as the task list's query: each key once, a list as the key
// repeated for each element.
foundation::net::QueryParams taskFilterQuery(const QVariantMap& filter);

// The periods the filter offers: the key sent, and its Vietnamese and English labels.
struct TaskFilterPeriod {
    const char* id;
    QString user_interface::DashboardStrings::*name;  // its row of the strings table
};
extern const TaskFilterPeriod kTaskFilterPeriods[7];

// What the task filter edits; unset values never reach the map.
struct TaskFilterValues {
    struct Customer {
        qint64 id = -1;
        QString name;
        QString phone;  // the first phone number, empty when none
        bool operator==(const Customer&) const = default;
    };
    struct Ticket {
        qint64 id = -1;
        QString name;
        bool operator==(const Ticket&) const = default;
    };
    std::optional<Customer> customer;
    std::optional<Ticket> ticket;
    QString period;
    QList<qint64> followers, statuses, priorities, assigners;
    qint64 store = -1;
    QString completeFrom, completeTo, exportFrom, exportTo;  // "yyyy-MM-dd"
    QString content;
    std::optional<bool> workHour;  // true: overtime tasks
    bool operator==(const TaskFilterValues&) const = default;

    // Read back from a map this filter wrote (keys of other forms are ignored).
    static TaskFilterValues fromMap(const QVariantMap& map);
    QVariantMap toMap() const;
};

// A range end's day from its "yyyy-MM-dd" text; none for any other text.
std::optional<QDate> taskFilterDay(const QString& text);

}  // namespace dashboard
