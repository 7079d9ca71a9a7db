#include "notifications/presentation/blocs/all_notifications_bloc.h"

#include "core/data/remote/app_failure.h"

namespace notifications {

const NotificationListData& listDataOf(const AllNotificationsState& state) {
    return std::visit([](const auto& s) -> const NotificationListData& { return s; }, state);
}

AllNotificationsBloc::AllNotificationsBloc(NotificationRepository& repository, QObject* parent)
    : PersistedBloc(AllNotificationsInitial{}, foundation::EventHandling::Concurrent, parent),
      _repository(repository) {
    on(&AllNotificationsBloc::_onFilter);
    on(&AllNotificationsBloc::_onReadInternal);
    on(&AllNotificationsBloc::_onReadSocial);
    on(&AllNotificationsBloc::_onReset);
    on(&AllNotificationsBloc::_onRefresh);
    on(&AllNotificationsBloc::_onUpdateIn);
}

std::optional<AllNotificationsState> AllNotificationsBloc::fromJson(
    const boost::json::value& json) {
    auto data = listDataFromJson(json);
    if (!data) return std::nullopt;
    return AllNotificationsLoaded{std::move(*data)};
}

boost::json::value AllNotificationsBloc::toJson(const AllNotificationsState& state) {
    return listDataToJson(listDataOf(state));
}

QCoro::Task<> AllNotificationsBloc::_onFilter(FilterNotificationsEvent event) {
    if (event.page == 0) {
        co_await _firstPage(std::move(event.type));
        co_return;
    }
    if (isShowingRows() && data().hasReachedMax && event.page > data().page) co_return;
    co_await _loadMore(std::move(event));
}

QCoro::Task<> AllNotificationsBloc::_firstPage(QString type) {
    const auto alive = guard();
    const auto ticket = _lists.next(this);
    _loadingMore = false;
    // A reload of the category shown keeps its rows while it is on its way and
    // when it fails; another category starts empty.
    const bool sameList = type == _listType && is<AllNotificationsInitial>() == false;
    const NotificationListData kept = sameList ? data() : NotificationListData{};
    _listType = type;
    AllNotificationsLoading loading;
    static_cast<NotificationListData&>(loading) = kept;
    emit(std::move(loading));
    try {
        auto answer = co_await _repository.getFilterNotifications(0, type);
        if (!alive || !ticket) co_return;
        AllNotificationsLoaded loaded;
        loaded.notifications = std::move(answer.data).value_or(std::vector<core::Notification>{});
        loaded.page = 0;
        loaded.hasReachedMax = isLastPage(answer) || loaded.notifications.empty();
        emit(std::move(loaded));
    } catch (...) {
        const QString text = core::failureText(std::current_exception());
        if (!alive || !ticket) co_return;
        AllNotificationsError error;
        static_cast<NotificationListData&>(error) = data();
        error.error = text;
        emit(std::move(error));
    }
}

QCoro::Task<> AllNotificationsBloc::_loadMore(FilterNotificationsEvent event) {
    // One further page at a time, and only onto the list of its own category.
    if (_loadingMore || !isShowingRows() || data().hasReachedMax || event.type != _listType)
        co_return;
    const auto alive = guard();
    const auto ticket = _lists.current(this);
    _loadingMore = true;
    try {
        auto answer = co_await _repository.getFilterNotifications(event.page, event.type);
        if (!alive || !ticket) co_return;
        _loadingMore = false;
        // The list as it is now: read marks applied meanwhile stay.
        AllNotificationsLoaded loaded;
        loaded.notifications = data().notifications;
        if (answer.data && !answer.data->empty()) {
            auto& rows = loaded.notifications.edit();
            for (auto& item : *answer.data) rows.push_back(std::move(item));
        }
        loaded.page = event.page;
        // An empty page is the end of the list, not a failure.
        loaded.hasReachedMax = isLastPage(answer) || !answer.data || answer.data->empty();
        emit(std::move(loaded));
    } catch (...) {
        const QString text = core::failureText(std::current_exception());
        if (!alive || !ticket) co_return;
        _loadingMore = false;
        AllNotificationsError error;
        static_cast<NotificationListData&>(error) = data();
        error.error = text;
        emit(std::move(error));
    }
}

void AllNotificationsBloc::_emitMarked(const QString& type, qint64 id) {
    AllNotificationsUpdated updated;
    static_cast<NotificationListData&>(updated) = data();
    updated.notifications = markedRead(std::move(updated.notifications).take(), type, id);
    emit(std::move(updated));
}

void AllNotificationsBloc::_onReadInternal(ReadInternalChatAllNotificationsEvent event) {
    _emitMarked(QStringLiteral("INTERNAL_CHAT"), event.id);
}

void AllNotificationsBloc::_onReadSocial(ReadSocialChatAllNotificationsEvent event) {
    _emitMarked(QStringLiteral("CHAT"), event.id);
}

void AllNotificationsBloc::_onReset(ResetAllNotificationsEvent) {
    _lists.invalidate();
    _loadingMore = false;
    _listType.clear();
    emit(AllNotificationsInitial{});
}

// Nothing sends these two; they change nothing.
void AllNotificationsBloc::_onRefresh(RefreshAllNotificationsEvent) {}
void AllNotificationsBloc::_onUpdateIn(UpdateInAllNotificationsEvent) {}

}  // namespace notifications

#include "moc_all_notifications_bloc.cpp"
