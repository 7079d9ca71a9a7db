#pragma once

#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>
#include <variant>
#include <vector>

#include "dashboard/data/models/task_calendar/task_calendar.h"
#include "foundation/bloc/persisted_bloc.h"

namespace dashboard {

// What the task calendar showed last: its entries and the range they were loaded for,
// and the account ("user id@server") they belong to.
struct TaskCalendarCacheData {
    std::vector<TaskCalendar> tasks;
    QDateTime startDate;
    QDateTime endDate;
    QString account;
    bool operator==(const TaskCalendarCacheData&) const = default;
};
struct TaskCalendarCacheInitial : TaskCalendarCacheData {
    bool operator==(const TaskCalendarCacheInitial&) const = default;
};
struct TaskCalendarCacheLoaded : TaskCalendarCacheData {
    bool operator==(const TaskCalendarCacheLoaded&) const = default;
};
using TaskCalendarCacheState = std::variant<TaskCalendarCacheInitial, TaskCalendarCacheLoaded>;

const TaskCalendarCacheData& taskCalendarCacheData(const TaskCalendarCacheState& state);

struct SaveTaskCalendarStateEvent {
    std::vector<TaskCalendar> tasks;
    QDateTime startDate;
    QDateTime endDate;
    bool operator==(const SaveTaskCalendarStateEvent&) const = default;
};
struct ResetTaskCalendarStateEvent {
    bool operator==(const ResetTaskCalendarStateEvent&) const = default;
};
using TaskCalendarCacheEvent =
    std::variant<SaveTaskCalendarStateEvent, ResetTaskCalendarStateEvent>;

// The task calendar's entries between runs, stored as {"tasks", "startDate",
// "account"}; the end of the range is not stored, so a restored range ends at the
// moment of restoring. The cache belongs to one account: an entry of another account
// (or server) is dropped when it is restored and whenever ensureAccount() finds
// another account signed in; sign-out resets it.
class TaskCalendarCacheBloc
    : public foundation::PersistedBloc<TaskCalendarCacheBloc, TaskCalendarCacheEvent,
                                       TaskCalendarCacheState> {
    Q_OBJECT

  public:
    static constexpr std::string_view kTypeName = "TaskCalendarCacheBloc";

    // `account` names the signed-in account ("user id@server"; empty when unknown).
    using AccountSource = std::function<QString()>;
    explicit TaskCalendarCacheBloc(AccountSource account = {}, QObject* parent = nullptr);

    const TaskCalendarCacheData& data() const { return taskCalendarCacheData(state()); }

    // Drops the cache when it belongs to another account than the one signed in now;
    // the calendar calls it as it opens.
    void ensureAccount();

    // No tasks, from day 1 of the previous month at 00:00 to now.
    static TaskCalendarCacheInitial initialState();

    static std::optional<TaskCalendarCacheState> fromJson(const boost::json::value& json);
    static boost::json::value toJson(const TaskCalendarCacheState& state);

  private:
    void _save(SaveTaskCalendarStateEvent event);
    void _reset(ResetTaskCalendarStateEvent event);
    QString _accountNow() const;

    AccountSource _account;
};

}  // namespace dashboard
