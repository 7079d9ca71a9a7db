/*
 * Keeps the last shown calendar entries with their range and account, and turns them to and from
 * JSON. A save replaces the whole state and stamps it with the account signed in at that moment; a
 * reset or an account mismatch puts back the empty initial state.
 */
#include "dashboard/presentation/blocs/task_calendar_cache/task_calendar_cache_bloc.h"

#include "foundation/json/codec.h"
#include "foundation/time/clock.h"

namespace dashboard {

namespace {

// Local clock form with milliseconds and no offset, such as 2025-03-01T00:00:00.000. fromJson
// reads it with Qt::ISODateWithMs, which takes a text without an offset as local time.
constexpr auto kIsoFormat = "yyyy-MM-ddTHH:mm:ss.zzz";

QDateTime now() { return foundation::Clock::instance().now(); }

}  // namespace

const TaskCalendarCacheData& taskCalendarCacheData(const TaskCalendarCacheState& state) {
    return std::visit([](const auto& s) -> const TaskCalendarCacheData& { return s; }, state);
}

TaskCalendarCacheInitial TaskCalendarCacheBloc::initialState() {
    const QDateTime at = now();
    // Only the year and month of this date are used, so a day clamped by addMonths does no harm:
    // 31 March 2025 gives 28 February, and the range starts on 1 February. From 15 January 2025 it
    // starts on 1 December 2024.
    const QDate month = at.date().addMonths(-1);
    TaskCalendarCacheInitial initial;
    initial.startDate = QDateTime(QDate(month.year(), month.month(), 1), QTime(0, 0));
    initial.endDate = at;
    return initial;
}

TaskCalendarCacheBloc::TaskCalendarCacheBloc(AccountSource account, QObject* parent)
    : PersistedBloc(initialState(), foundation::EventHandling::Sequential, parent),
      _account(std::move(account)) {
    on(&TaskCalendarCacheBloc::_save);
    on(&TaskCalendarCacheBloc::_reset);
    ensureAccount();
}

QString TaskCalendarCacheBloc::_accountNow() const { return _account ? _account() : QString(); }

void TaskCalendarCacheBloc::ensureAccount() {
    const QString current = _accountNow();
    // An unknown account proves no mismatch, so the cache stays. The initial state has no entries
    // to drop, and skipping it avoids a needless emit.
    if (current.isEmpty() || is<TaskCalendarCacheInitial>()) return;
    // An entry stored without an account has an empty one here, which differs from any signed-in
    // account, so it is dropped too.
    if (data().account != current) emit(initialState());
}

std::optional<TaskCalendarCacheState> TaskCalendarCacheBloc::fromJson(
    const boost::json::value& json) {
    const auto* object = json.if_object();
    if (!object) return std::nullopt;
    const auto* tasks = object->if_contains("tasks");
    const auto* start = object->if_contains("startDate");
    // Tasks and start date are required, while a missing account is accepted below and left empty.
    if (!tasks || !tasks->is_array() || !start || !start->is_string()) return std::nullopt;
    const QString startText =
        QString::fromUtf8(start->as_string().data(), qsizetype(start->as_string().size()));
    const QDateTime startDate = QDateTime::fromString(startText, Qt::ISODateWithMs);
    if (!startDate.isValid()) return std::nullopt;
    TaskCalendarCacheLoaded loaded;
    loaded.tasks = foundation::json::decode<std::vector<TaskCalendar>>(*tasks);
    loaded.startDate = startDate;
    loaded.endDate = now();
    if (const auto* account = object->if_contains("account"); account && account->is_string())
        loaded.account =
            QString::fromUtf8(account->as_string().data(), qsizetype(account->as_string().size()));
    return loaded;
}

boost::json::value TaskCalendarCacheBloc::toJson(const TaskCalendarCacheState& state) {
    const auto& d = taskCalendarCacheData(state);
    boost::json::array tasks;
    tasks.reserve(d.tasks.size());
    for (const TaskCalendar& t : d.tasks) tasks.push_back(foundation::json::encode(t));
    return boost::json::object{
        {"tasks", std::move(tasks)},
        {"startDate", d.startDate.toString(QString::fromLatin1(kIsoFormat)).toStdString()},
        {"account", d.account.toStdString()}};
}

void TaskCalendarCacheBloc::_save(SaveTaskCalendarStateEvent event) {
    TaskCalendarCacheLoaded loaded;
    loaded.tasks = std::move(event.tasks);
    loaded.startDate = event.startDate;
    loaded.endDate = event.endDate;
    // Taken from the source and not from the event, so a caller cannot label entries with another
    // account.
    loaded.account = _accountNow();
    emit(std::move(loaded));
}

void TaskCalendarCacheBloc::_reset(ResetTaskCalendarStateEvent) { emit(initialState()); }

}  // namespace dashboard

#include "moc_task_calendar_cache_bloc.cpp"
