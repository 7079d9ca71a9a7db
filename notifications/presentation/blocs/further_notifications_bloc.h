/*
 * Defines, as one template, a paged notification list that is instantiated for three tags. A Get
 * event asks the paged list base for the next page, which comes back through _fetchPage() and the
 * repository; read events rewrite the held rows locally; Reset empties the list. States and events
 * are nested in the template, so each tag has its own distinct types and an event of one list
 * cannot be sent to another by mistake.
 */
#pragma once

#include <variant>

#include "core/data/remote/app_failure.h"
#include "foundation/async/guard.h"
#include "foundation/bloc/persisted_bloc.h"
#include "notifications/domain/repositories/notification_repository.h"
#include "notifications/presentation/blocs/notification_list_data.h"
#include "user_interface/presentation/blocs/paged_list_bloc.h"

namespace notifications {

// The three further notification lists (communication, campaigns, tasks) share one
// shape: pages of every category counted from 1, appended one at a time, reset at
// sign-out. `Tag` names the holder and its stored entry.
template <class Tag>
struct FurtherNotifications {
    // The states carry the same list data, and only Error adds a field. The type alone tells them
    // apart, so a listener has to test the alternative and not the data.
    struct Initial : NotificationListData {
        bool operator==(const Initial&) const = default;
    };
    struct Loading : NotificationListData {
        bool operator==(const Loading&) const = default;
    };
    struct Loaded : NotificationListData {
        bool operator==(const Loaded&) const = default;
    };
    // Emitted by _mark() after read marks were set on the rows; page and hasReachedMax are those
    // of the state before.
    struct Updated : NotificationListData {
        bool operator==(const Updated&) const = default;
    };
    struct Error : NotificationListData {
        QString error;
        bool operator==(const Error&) const = default;
    };
    using State = std::variant<Initial, Loading, Loaded, Updated, Error>;

    struct Reset {
        bool operator==(const Reset&) const = default;
    };
    // Carries no page number: the list itself works out which page follows, so senders need no
    // count of their own.
    struct Get {
        bool operator==(const Get&) const = default;
    };
    struct Refresh {
        bool operator==(const Refresh&) const = default;
    };
    struct UpdateIn {
        bool operator==(const UpdateIn&) const = default;
    };
    // `id` is compared with a notification's idObject, the thing it is about, and not with the
    // notification's own id.
    struct ReadInternalChat {
        qint64 id = 0;
        bool operator==(const ReadInternalChat&) const = default;
    };
    struct ReadSocialChat {
        qint64 id = 0;
        bool operator==(const ReadSocialChat&) const = default;
    };
    using Event = std::variant<Reset, Get, Refresh, UpdateIn, ReadInternalChat, ReadSocialChat>;

    // Works for every alternative because each derives from NotificationListData. The reference
    // points into `state` and must not outlive it.
    static const NotificationListData& dataOf(const State& state) {
        return std::visit([](const auto& s) -> const NotificationListData& { return s; }, state);
    }

    // Where the list keeps its rows, for the kernel's paged list.
    struct List {
        using Record = core::Notification;
        using Data = NotificationListData;
        // Identifies a row by the notification's own id.
        static qint64 keyOf(const Record& r) { return r.id; }
        // These lists start at page 1, unlike the all-notifications list, which starts at 0.
        // Stored and requested page numbers of the two must not be mixed.
        static constexpr int kFirstPage = 1;
        static constexpr auto rows = &Data::notifications;
        static constexpr auto page = &Data::page;
        static constexpr auto atEnd = &Data::hasReachedMax;
        using Initial = FurtherNotifications::Initial;
        using Loading = FurtherNotifications::Loading;
        using Loaded = FurtherNotifications::Loaded;
        using Error = FurtherNotifications::Error;
    };

    // The state holder itself. It has no Q_OBJECT, since moc does not support template classes.
    // Names inherited from the base need `this->`, because the base depends on the template
    // parameter.
    class Bloc
        : public user_interface::PagedListBloc<Bloc, List,
                                               foundation::PersistedBloc<Bloc, Event, State>> {
        using Base = user_interface::PagedListBloc<Bloc, List,
                                                   foundation::PersistedBloc<Bloc, Event, State>>;
        // The base calls the private _fetchPage().
        friend Base;

      public:
        static constexpr std::string_view kTypeName = Tag::kTypeName;
        // Made and written off the UI thread, only for states that settle the list.
        static constexpr bool kWriteInBackground = true;
        // A loading or failed state is not written, so the stored entry remains the last list that
        // was settled.
        static bool isSettled(const State& state) {
            return !std::holds_alternative<Loading>(state) && !std::holds_alternative<Error>(state);
        }

        // Handlers run concurrently, so a reset or a read mark does not wait for a page still
        // loading.
        explicit Bloc(NotificationRepository& repository, QObject* parent = nullptr)
            : Base(Initial{}, foundation::EventHandling::Concurrent, parent),
              _repository(repository) {
            this->on(&Bloc::_onReset);
            this->on(&Bloc::_onGet);
            this->on(&Bloc::_onRefresh);
            this->on(&Bloc::_onUpdateIn);
            this->on(&Bloc::_onReadInternal);
            this->on(&Bloc::_onReadSocial);
        }

        const NotificationListData& data() const { return this->listData(); }

        // A readable entry comes back as Loaded, whichever settled state it was written from. An
        // unreadable one gives nothing.
        static std::optional<State> fromJson(const boost::json::value& json) {
            auto data = listDataFromJson(json);
            if (!data) return std::nullopt;
            return Loaded{std::move(*data)};
        }
        static boost::json::value toJson(const State& state) {
            return listDataToJson(dataOf(state));
        }

      private:
        void _onReset(Reset) { this->_resetList(); }

        QCoro::Task<> _onGet(Get) { co_await this->_nextPage(); }

        // Only the page number reaches the repository; the other two arguments of the base's hook
        // are not used here.
        QCoro::Task<core::MetaListResponse<core::Notification>> _fetchPage(
            int page, QString, user_interface::PageRoad) {
            co_return co_await _repository.getNotifications(page);
        }

        // Nothing sends these two; they change nothing.
        void _onRefresh(Refresh) {}
        void _onUpdateIn(UpdateIn) {}

        // Copies the current list data into an Updated state and marks the matching rows. The
        // state is emitted even when no row matches.
        void _mark(const QString& type, qint64 id) {
            Updated updated;
            static_cast<NotificationListData&>(updated) = data();
            updated.notifications = markedRead(std::move(updated.notifications).take(), type, id);
            this->emit(std::move(updated));
        }
        // The type is part of the match because ids of the two kinds of chat may coincide: id 7
        // here marks INTERNAL_CHAT rows about object 7 and leaves CHAT rows about object 7 unread.
        void _onReadInternal(ReadInternalChat event) {
            _mark(QStringLiteral("INTERNAL_CHAT"), event.id);
        }
        void _onReadSocial(ReadSocialChat event) { _mark(QStringLiteral("CHAT"), event.id); }

        NotificationRepository& _repository;
    };
};

// The string names the stored entry as well as the holder. Changing it would leave an entry saved
// under the former name unread.
struct CommunicationTag {
    static constexpr std::string_view kTypeName = "CommunicationNotificationsBloc";
};
struct CampaignTag {
    static constexpr std::string_view kTypeName = "CampaignNotificationsBloc";
};
struct TaskTag {
    static constexpr std::string_view kTypeName = "TaskNotificationsBloc";
};

using CommunicationNotifications = FurtherNotifications<CommunicationTag>;
using CommunicationNotificationsBloc = CommunicationNotifications::Bloc;
using ResetCommunicationNotificationsEvent = CommunicationNotifications::Reset;
using GetCommunicationNotificationsEvent = CommunicationNotifications::Get;
using ReadInternalChatCommunicationNotificationsEvent =
    CommunicationNotifications::ReadInternalChat;
using ReadSocialChatCommunicationNotificationsEvent = CommunicationNotifications::ReadSocialChat;

using CampaignNotifications = FurtherNotifications<CampaignTag>;
using CampaignNotificationsBloc = CampaignNotifications::Bloc;
using ResetCampaignNotificationsEvent = CampaignNotifications::Reset;
using GetCampaignNotificationsEvent = CampaignNotifications::Get;

using TaskNotifications = FurtherNotifications<TaskTag>;
using TaskNotificationsBloc = TaskNotifications::Bloc;
using ResetTaskNotificationsEvent = TaskNotifications::Reset;
using GetTaskNotificationsEvent = TaskNotifications::Get;

}  // namespace notifications
