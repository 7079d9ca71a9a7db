/*
 * Keeps the notification list of one category at a time and turns events into page loads, read
 * marks or a reset. A filter event passes through the paged list base, which calls back into
 * _fetchPage() for the rows. The chosen category lives in _listType, which the event handler and
 * the fetch share. Read marks are applied locally to the rows held, without a request.
 */
#include "notifications/presentation/blocs/all_notifications_bloc.h"

#include "core/data/remote/app_failure.h"

namespace notifications {

// Every state derives from NotificationListData. The explicit return type gives the visitor one
// common type and avoids a copy; the reference is valid only as long as `state` is.
const NotificationListData& listDataOf(const AllNotificationsState& state) {
    return std::visit([](const auto& s) -> const NotificationListData& { return s; }, state);
}

AllNotificationsBloc::AllNotificationsBloc(NotificationRepository& repository, QObject* parent)
    : AllNotificationsPagedList(AllNotificationsInitial{}, foundation::EventHandling::Concurrent,
                                parent),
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
        // A reload of the category shown keeps its rows; another starts empty.
        const bool sameList = event.type == _listType && !is<AllNotificationsInitial>();
        // Set before the load starts, because _fetchPage() reads the category from here and not
        // from the event.
        _listType = std::move(event.type);
        co_await _pageAt(0, sameList);
        co_return;
    }
    // A further page only onto a shown list of its own category.
    if (!takesFurtherPages() || event.type != _listType) co_return;
    co_await _pageAt(int(event.page));
}

QCoro::Task<core::MetaListResponse<core::Notification>> AllNotificationsBloc::_fetchPage(
    int page, QString, user_interface::PageRoad) {
    co_return co_await _repository.getFilterNotifications(page, _listType);
}

void AllNotificationsBloc::_emitMarked(const QString& type, qint64 id) {
    AllNotificationsUpdated updated;
    // Assigns only the shared base part, so page and hasReachedMax carry over and just the rows
    // are replaced below.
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

// An empty category stands for all of them, as before the first filter event.
void AllNotificationsBloc::_onReset(ResetAllNotificationsEvent) {
    _listType.clear();
    _resetList();
}

// Nothing sends these two; they change nothing.
void AllNotificationsBloc::_onRefresh(RefreshAllNotificationsEvent) {}
void AllNotificationsBloc::_onUpdateIn(UpdateInAllNotificationsEvent) {}

}  // namespace notifications

#include "moc_all_notifications_bloc.cpp"
