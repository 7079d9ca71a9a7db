/*
 * Converts the task filter between typed values and a string-keyed map, and turns such a map into
 * query parameters. TaskFilterValues::fromMap reads the map and toMap writes it, while
 * taskFilterQuery works on the map alone and knows none of its keys. The two directions spell out
 * their keys separately, so a key added or renamed in one has to change in the other too, or the
 * value is lost on reopening.
 */
#include "dashboard/presentation/widgets/bottom_sheet/filters/task_filter/task_filter_map.h"

namespace dashboard {

using Strings = user_interface::DashboardStrings;
// The label is a pointer to a member, so it is read from whichever strings object the caller holds
// and is not fixed to one language here.
const TaskFilterPeriod kTaskFilterPeriods[7] = {
    {"TODAY", &Strings::periodToday},           {"YESTERDAY", &Strings::periodYesterday},
    {"THIS_MONTH", &Strings::periodThisMonth},  {"2_DAYS_AGO", &Strings::period2DaysAgo},
    {"3_DAYS_AGO", &Strings::period3DaysAgo},   {"7_DAYS_AGO", &Strings::period7DaysAgo},
    {"30_DAYS_AGO", &Strings::period30DaysAgo},
};

foundation::net::QueryParams taskFilterQuery(const QVariantMap& filter) {
    foundation::net::QueryParams query;
    for (auto it = filter.cbegin(); it != filter.cend(); ++it) {
        // Only a value stored as exactly QVariantList is spread: ids_status holding 3 and 5
        // becomes two entries of that key. A QList<qint64> put in the map directly would take the
        // other branch, which is why listOf builds a QVariantList.
        if (it.value().typeId() == QMetaType::QVariantList) {
            QStringList values;
            for (const QVariant& v : it.value().toList()) values << v.toString();
            query.addList(it.key(), values);
        } else {
            query.add(it.key(), it.value().toString());
        }
    }
    return query;
}

std::optional<QDate> taskFilterDay(const QString& text) {
    // A day that does not exist, such as 2023-02-30, parses to an invalid date and gives nullopt,
    // as empty text does.
    const QDate d = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
    return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
}

namespace {

// A value that is not a list gives an empty result, and an element that is not a number becomes 0.
QList<qint64> idsOf(const QVariant& v) {
    QList<qint64> out;
    for (const QVariant& e : v.toList()) out << e.toLongLong();
    return out;
}

QVariantList listOf(const QList<qint64>& ids) {
    QVariantList out;
    for (qint64 id : ids) out << id;
    return out;
}

}  // namespace

TaskFilterValues TaskFilterValues::fromMap(const QVariantMap& map) {
    TaskFilterValues v;
    // Creates the customer at the first of its three keys, so they may come in any order and a
    // name alone still gives a customer, with id -1.
    const auto customer = [&]() -> Customer& {
        if (!v.customer) v.customer = Customer{};
        return *v.customer;
    };
    // The ticket's name is looked up when its id key is met, so a name without an id is dropped.
    // For work_hour, 1 reads as true and any other number as false.
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        const QString& k = it.key();
        const QVariant& x = it.value();
        if (k == u"id_store"_qs)
            v.store = x.toLongLong();
        else if (k == u"time_filter"_qs)
            v.period = x.toString();
        else if (k == u"ids_status"_qs)
            v.statuses = idsOf(x);
        else if (k == u"ids_follower"_qs)
            v.followers = idsOf(x);
        else if (k == u"ids_creator"_qs)
            v.assigners = idsOf(x);
        else if (k == u"priority"_qs)
            v.priorities = idsOf(x);
        else if (k == u"note"_qs)
            v.content = x.toString();
        else if (k == u"id_customer"_qs)
            customer().id = x.toLongLong();
        else if (k == u"customer_name"_qs)
            customer().name = x.toString();
        else if (k == u"customer_phone"_qs)
            customer().phone = x.toString();
        else if (k == u"feedback_related"_qs)
            v.ticket = Ticket{x.toLongLong(), map.value(u"feedback_related_name"_qs).toString()};
        else if (k == u"complete_from_date"_qs)
            v.completeFrom = x.toString();
        else if (k == u"complete_to_date"_qs)
            v.completeTo = x.toString();
        else if (k == u"export_from_date"_qs)
            v.exportFrom = x.toString();
        else if (k == u"export_to_date"_qs)
            v.exportTo = x.toString();
        else if (k == u"work_hour"_qs)
            v.workHour = x.toInt() == 1;
    }
    return v;
}

QVariantMap TaskFilterValues::toMap() const {
    QVariantMap m;
    if (store != -1) m.insert(u"id_store"_qs, store);
    if (!period.isEmpty()) m.insert(u"time_filter"_qs, period);
    if (!statuses.isEmpty()) m.insert(u"ids_status"_qs, listOf(statuses));
    if (customer) {
        // A customer without an id is still written by name, even an empty one, so that fromMap
        // finds a customer again.
        if (customer->id != -1) m.insert(u"id_customer"_qs, customer->id);
        m.insert(u"customer_name"_qs, customer->name);
        if (!customer->phone.isEmpty()) m.insert(u"customer_phone"_qs, customer->phone);
    }
    if (!followers.isEmpty()) m.insert(u"ids_follower"_qs, listOf(followers));
    if (!content.isEmpty()) m.insert(u"note"_qs, content);
    if (!assigners.isEmpty()) m.insert(u"ids_creator"_qs, listOf(assigners));
    if (!priorities.isEmpty()) m.insert(u"priority"_qs, listOf(priorities));
    if (ticket) {
        m.insert(u"feedback_related"_qs, ticket->id);
        m.insert(u"feedback_related_name"_qs, ticket->name);
    }
    if (!completeFrom.isEmpty()) m.insert(u"complete_from_date"_qs, completeFrom);
    if (!completeTo.isEmpty()) m.insert(u"complete_to_date"_qs, completeTo);
    if (!exportFrom.isEmpty()) m.insert(u"export_from_date"_qs, exportFrom);
    if (!exportTo.isEmpty()) m.insert(u"export_to_date"_qs, exportTo);
    // Tests whether the optional is set, not its value: false is written as 0 and stays distinct
    // from unset, which writes no key.
    if (workHour) m.insert(u"work_hour"_qs, *workHour ? 1 : 0);
    return m;
}

}  // namespace dashboard
