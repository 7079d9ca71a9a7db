/*
 * Holds the unread counters and keeps them in step with the server and with local reads. A fetch
 * passes through Loading to Loaded or Error, while a refresh changes loaded counters quietly. Both
 * check the shared generation _fetches after waiting, so an answer overtaken by a newer fetch or a
 * reset is dropped. The decrease events only adjust the local copy.
 */
#include "notifications/presentation/blocs/notification_category_bloc.h"

#include <boost/json/object.hpp>

#include "core/data/remote/app_failure.h"
#include "foundation/json/codec.h"

namespace notifications {

const NotificationCategoryModel& categoryModelOf(const NotificationCategoryState& state) {
    return std::visit(
        [](const auto& s) -> const NotificationCategoryModel& { return s.categoryModel; }, state);
}

NotificationCategoryBloc::NotificationCategoryBloc(NotificationRepository& repository,
                                                   std::shared_ptr<core::Connectivity> connectivity,
                                                   QObject* parent)
    : PersistedBloc(NotificationCategoryInitial{}, foundation::EventHandling::Concurrent, parent),
      _repository(repository),
      _connectivity(std::move(connectivity)) {
    on(&NotificationCategoryBloc::_onFetch);
    on(&NotificationCategoryBloc::_onRefresh);
    on(&NotificationCategoryBloc::_onDecreaseUnread);
    on(&NotificationCategoryBloc::_onDecreaseTotalUnread);
    on(&NotificationCategoryBloc::_onReset);
}

// Anything but an object gives no state. An object whose "customer_detail" is missing or null
// gives Loaded with default counters.
std::optional<NotificationCategoryState> NotificationCategoryBloc::fromJson(
    const boost::json::value& json) {
    const auto* entry = json.if_object();
    if (!entry) return std::nullopt;
    const auto* stored = entry->if_contains("customer_detail");
    if (!stored || stored->is_null()) return NotificationCategoryLoaded{};
    return NotificationCategoryLoaded{foundation::json::decode<NotificationCategoryModel>(*stored)};
}

std::optional<boost::json::value> NotificationCategoryBloc::toJson(
    const NotificationCategoryState& state) {
    return boost::json::value(
        boost::json::object{{"customer_detail", foundation::json::encode(categoryModelOf(state))}});
}

QCoro::Task<> NotificationCategoryBloc::_onFetch(FetchNotificationCategory) {
    const auto alive = guard();
    // Taken before the first wait, so a later fetch makes this one stale even while it is still
    // checking the network.
    const auto ticket = _fetches.next(this);
    bool online = true;
    // Without a connectivity service the fetch goes ahead as if online.
    if (_connectivity) online = co_await _connectivity->isOnline();
    if (!alive || !ticket) co_return;
    if (!online) {
        // Offline: the counters already shown stay.
        emit(NotificationCategoryLoaded{categoryModel()});
        co_return;
    }
    emit(NotificationCategoryLoading{categoryModel()});
    try {
        auto answer = co_await _repository.getNotificationCategory();
        if (!alive || !ticket) co_return;
        emit(NotificationCategoryLoaded{std::move(answer)});
    } catch (...) {
        // Has to run inside the handler, where the current exception is still available.
        const QString text = core::failureText(std::current_exception());
        if (alive && ticket) emit(NotificationCategoryError{categoryModel(), text});
    }
}

QCoro::Task<> NotificationCategoryBloc::_onRefresh(RefreshNotificationCategory) {
    const auto alive = guard();
    // Takes the current generation without starting a new one: a refresh never supersedes a fetch,
    // but a fetch started later makes this refresh stale.
    const auto fetches = _fetches.current(this);
    try {
        const auto answer = co_await _repository.getNotificationCategory();
        if (!alive || !fetches) co_return;
        if (!isLoaded()) co_return;
        // Copied after the wait, so the other fields are those of the present state. Only the
        // total unread and the statistic come from the answer.
        NotificationCategoryModel model = categoryModel();
        model.data.total_unread = answer.data.total_unread;
        model.data.statistic = answer.data.statistic;
        emit(NotificationCategoryLoaded{std::move(model)});
    } catch (...) {
        // A failed refresh leaves the counters as they are.
    }
}

// Lowers the category's own counter and leaves the total alone, which has its own event. With
// `type` "CHAT", an unread count of 3 becomes 2, and 0 stays 0.
void NotificationCategoryBloc::_onDecreaseUnread(DecreaseUnread event) {
    if (!isLoaded()) return;
    NotificationCategoryModel model = categoryModel();
    for (auto& entry : model.data.statistic)
        if (entry.object == event.type && entry.unread > 0) --entry.unread;
    emit(NotificationCategoryLoaded{std::move(model)});
}

void NotificationCategoryBloc::_onDecreaseTotalUnread(DecreaseTotalUnread) {
    NotificationCategoryModel model = categoryModel();
    if (model.data.total_unread > 0) --model.data.total_unread;
    emit(NotificationCategoryLoaded{std::move(model)});
}

void NotificationCategoryBloc::_onReset(ResetNotificationCategory) {
    // Comes first so that an answer still on its way cannot bring the counters back after the
    // reset.
    _fetches.invalidate();
    emit(NotificationCategoryInitial{});  // written as the empty counters
}

}  // namespace notifications

#include "moc_notification_category_bloc.cpp"
