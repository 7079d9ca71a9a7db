#pragma once

#include <optional>
#include <variant>

#include "foundation/bloc/persisted_bloc.h"
#include "notifications/domain/repositories/notification_repository.h"
#include "notifications/presentation/blocs/notification_list_data.h"
#include "user_interface/presentation/blocs/paged_list_bloc.h"

namespace notifications {

struct AllNotificationsInitial : NotificationListData {
    bool operator==(const AllNotificationsInitial&) const = default;
};
struct AllNotificationsLoading : NotificationListData {
    bool operator==(const AllNotificationsLoading&) const = default;
};
struct AllNotificationsLoaded : NotificationListData {
    bool operator==(const AllNotificationsLoaded&) const = default;
};
// After read marks of an opened conversation.
struct AllNotificationsUpdated : NotificationListData {
    bool operator==(const AllNotificationsUpdated&) const = default;
};
struct AllNotificationsError : NotificationListData {
    QString error;
    bool operator==(const AllNotificationsError&) const = default;
};

using AllNotificationsState =
    std::variant<AllNotificationsInitial, AllNotificationsLoading, AllNotificationsLoaded,
                 AllNotificationsUpdated, AllNotificationsError>;

const NotificationListData& listDataOf(const AllNotificationsState& state);

// `type`: a category's code, or "" for every category; `page` counted from 0.
struct FilterNotificationsEvent {
    QString type;
    qint64 page = 0;
    bool operator==(const FilterNotificationsEvent&) const = default;
};
struct ReadInternalChatAllNotificationsEvent {
    qint64 id = 0;
    bool operator==(const ReadInternalChatAllNotificationsEvent&) const = default;
};
struct ReadSocialChatAllNotificationsEvent {
    qint64 id = 0;
    bool operator==(const ReadSocialChatAllNotificationsEvent&) const = default;
};
struct ResetAllNotificationsEvent {
    bool operator==(const ResetAllNotificationsEvent&) const = default;
};
struct RefreshAllNotificationsEvent {
    bool operator==(const RefreshAllNotificationsEvent&) const = default;
};
struct UpdateInAllNotificationsEvent {
    bool operator==(const UpdateInAllNotificationsEvent&) const = default;
};

using AllNotificationsEvent =
    std::variant<FilterNotificationsEvent, ReadInternalChatAllNotificationsEvent,
                 ReadSocialChatAllNotificationsEvent, ResetAllNotificationsEvent,
                 RefreshAllNotificationsEvent, UpdateInAllNotificationsEvent>;

// Where the list keeps its rows, for the kernel's paged list: pages counted
// from 0 by the screen (they come in the events), the last one without
// `meta.next`, a further page asked without a loading state.
struct AllNotificationsList {
    using Record = core::Notification;
    using Data = NotificationListData;
    static qint64 keyOf(const Record& r) { return r.id; }
    static constexpr int kFirstPage = 0;
    static constexpr auto kEnd = user_interface::PageEnd::withoutNext;
    static constexpr bool kShowsLoadingMore = false;
    static constexpr auto rows = &Data::notifications;
    static constexpr auto page = &Data::page;
    static constexpr auto atEnd = &Data::hasReachedMax;
    using Initial = AllNotificationsInitial;
    using Loading = AllNotificationsLoading;
    using Loaded = AllNotificationsLoaded;
    using Error = AllNotificationsError;
};

class AllNotificationsBloc;
using AllNotificationsPagedList = user_interface::PagedListBloc<
    AllNotificationsBloc, AllNotificationsList,
    foundation::PersistedBloc<AllNotificationsBloc, AllNotificationsEvent, AllNotificationsState>>;

// The notification list of the notifications tab, persisted as
// "AllNotificationsBloc". Page 0 of a category replaces the list (a newer page 0
// supersedes one still waiting; a reload of the category shown keeps its rows
// while it loads and when it fails, another category starts empty); a further
// page is appended, one at a time, and only to the list of its own category. A
// reset drops every answer still on its way.
class AllNotificationsBloc : public AllNotificationsPagedList {
    Q_OBJECT

  public:
    static constexpr std::string_view kTypeName = "AllNotificationsBloc";
    // The entry is made and written off the UI thread, and only for states that
    // settle the list: a load on its way or a failed one keeps the last entry.
    static constexpr bool kWriteInBackground = true;
    static bool isSettled(const AllNotificationsState& state) {
        return !std::holds_alternative<AllNotificationsLoading>(state) &&
               !std::holds_alternative<AllNotificationsError>(state);
    }

    explicit AllNotificationsBloc(NotificationRepository& repository, QObject* parent = nullptr);

    const NotificationListData& data() const { return listData(); }
    // The category the list holds ("" for every category).
    const QString& listType() const { return _listType; }
    bool isShowingRows() const {
        return is<AllNotificationsLoaded>() || is<AllNotificationsUpdated>();
    }
    // A further page may go onto the rows shown: also after a further page failed (its
    // rows stay, and that page is asked again).
    bool takesFurtherPages() const {
        return isShowingRows() || (is<AllNotificationsError>() && !data().notifications.empty());
    }

    static std::optional<AllNotificationsState> fromJson(const boost::json::value& json);
    static boost::json::value toJson(const AllNotificationsState& state);

  private:
    friend AllNotificationsPagedList;

    QCoro::Task<> _onFilter(FilterNotificationsEvent event);
    QCoro::Task<core::MetaListResponse<core::Notification>> _fetchPage(int page, QString,
                                                                       user_interface::PageRoad);
    void _onReadInternal(ReadInternalChatAllNotificationsEvent event);
    void _onReadSocial(ReadSocialChatAllNotificationsEvent event);
    void _onReset(ResetAllNotificationsEvent event);
    void _onRefresh(RefreshAllNotificationsEvent event);
    void _onUpdateIn(UpdateInAllNotificationsEvent event);
    void _emitMarked(const QString& type, qint64 id);

    NotificationRepository& _repository;
    QString _listType;
};

}  // namespace notifications
