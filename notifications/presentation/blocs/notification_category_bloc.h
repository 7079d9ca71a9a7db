#pragma once

#include <memory>
#include <variant>

#include "core/services/connectivity.h"
#include "foundation/async/guard.h"
#include "foundation/bloc/persisted_bloc.h"
#include "notifications/domain/repositories/notification_repository.h"

namespace notifications {

struct NotificationCategoryInitial {
    NotificationCategoryModel categoryModel;
    bool operator==(const NotificationCategoryInitial&) const = default;
};
struct NotificationCategoryLoading {
    NotificationCategoryModel categoryModel;
    bool operator==(const NotificationCategoryLoading&) const = default;
};
struct NotificationCategoryLoaded {
    NotificationCategoryModel categoryModel;
    bool operator==(const NotificationCategoryLoaded&) const = default;
};
// A fetch failed. The counters shown before stay: a failure never turns them to zero.
struct NotificationCategoryError {
    NotificationCategoryModel categoryModel;
    QString error;
    bool operator==(const NotificationCategoryError&) const = default;
};

using NotificationCategoryState =
    std::variant<NotificationCategoryInitial, NotificationCategoryLoading,
                 NotificationCategoryLoaded, NotificationCategoryError>;

const NotificationCategoryModel& categoryModelOf(const NotificationCategoryState& state);

struct FetchNotificationCategory {
    bool operator==(const FetchNotificationCategory&) const = default;
};
struct RefreshNotificationCategory {
    bool operator==(const RefreshNotificationCategory&) const = default;
};
struct DecreaseUnread {
    QString type;
    bool operator==(const DecreaseUnread&) const = default;
};
struct DecreaseTotalUnread {
    bool operator==(const DecreaseTotalUnread&) const = default;
};

// Sign-out: the counters go, shown and stored; answers still on their way are dropped.
struct ResetNotificationCategory {
    bool operator==(const ResetNotificationCategory&) const = default;
};

using NotificationCategoryEvent =
    std::variant<FetchNotificationCategory, RefreshNotificationCategory, DecreaseUnread,
                 DecreaseTotalUnread, ResetNotificationCategory>;

// The notification counters (total, total unread, per category), persisted as
// {"customer_detail": model}. Fetches and refreshes run concurrently; a fetch
// answer replaces the counters, a refresh answer updates them only while they
// are loaded, and an answer that a newer fetch superseded is dropped.
class NotificationCategoryBloc
    : public foundation::PersistedBloc<NotificationCategoryBloc, NotificationCategoryEvent,
                                       NotificationCategoryState> {
    Q_OBJECT

  public:
    static constexpr std::string_view kTypeName = "NotificationCategoryBloc";

    NotificationCategoryBloc(NotificationRepository& repository,
                             std::shared_ptr<core::Connectivity> connectivity,
                             QObject* parent = nullptr);

    const NotificationCategoryModel& categoryModel() const { return categoryModelOf(state()); }
    bool isLoaded() const { return is<NotificationCategoryLoaded>(); }

    static std::optional<NotificationCategoryState> fromJson(const boost::json::value& json);
    static std::optional<boost::json::value> toJson(const NotificationCategoryState& state);

  private:
    QCoro::Task<> _onFetch(FetchNotificationCategory event);
    QCoro::Task<> _onRefresh(RefreshNotificationCategory event);
    void _onDecreaseUnread(DecreaseUnread event);
    void _onDecreaseTotalUnread(DecreaseTotalUnread event);
    void _onReset(ResetNotificationCategory event);

    NotificationRepository& _repository;
    std::shared_ptr<core::Connectivity> _connectivity;
    foundation::Generation _fetches;
};

}  // namespace notifications
