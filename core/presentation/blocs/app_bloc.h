#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <variant>

#include "core/data/models/chat_info.h"
#include "core/data/models/conversation_detail.h"
#include "core/data/models/notification.h"
#include "core/data/models/task.h"
#include "core/data/models/ticket.h"
#include "foundation/bloc/bloc.h"

namespace core {

// The requests modules post on the app-wide bus. The kinds the bus answers carry
// the fields their answer repeats; the six kinds without an answer (StartCall is
// answered, GoToCall, GoToInternalChatMqtt, GoToSocialChatMqtt, ShowChatDate,
// TapBottom and ChangeFontSize are not) carry nothing. `player` compares by
// identity, the records by value.
struct StartCall {
    bool operator==(const StartCall&) const = default;
};
struct TicketScrollToTop {
    bool operator==(const TicketScrollToTop&) const = default;
};
struct GoToMyCreatedTicket {
    bool operator==(const GoToMyCreatedTicket&) const = default;
};
struct GoToTicketPreset {
    qint64 id = 0;
    bool operator==(const GoToTicketPreset&) const = default;
};
struct GoToChat {
    bool operator==(const GoToChat&) const = default;
};
struct GotoCampaign {
    qint64 id = 0;
    bool operator==(const GotoCampaign&) const = default;
};
struct GoToCall {
    bool operator==(const GoToCall&) const = default;
};
struct GoToInternalChat {
    qint64 id = 0;
    bool operator==(const GoToInternalChat&) const = default;
};
struct GoToInternalChatMqtt {
    bool operator==(const GoToInternalChatMqtt&) const = default;
};
struct GoToSocialChatMqtt {
    bool operator==(const GoToSocialChatMqtt&) const = default;
};
struct GoToSocialChat {
    qint64 id = 0;
    bool operator==(const GoToSocialChat&) const = default;
};
struct CreateTask {
    qint64 ticketId = 0;
    Task task;
    bool operator==(const CreateTask&) const = default;
};
struct UpdateTaskInfo {
    Task task;
    bool operator==(const UpdateTaskInfo&) const = default;
};
struct UpdateTicketInfo {
    Ticket ticket;
    bool operator==(const UpdateTicketInfo&) const = default;
};
struct RefreshTicket {
    Ticket ticket;
    bool operator==(const RefreshTicket&) const = default;
};
struct UpdateTicket {
    bool operator==(const UpdateTicket&) const = default;
};
struct StopCurrentAudio {
    QPointer<QObject> player;
    bool operator==(const StopCurrentAudio& o) const { return player.data() == o.player.data(); }
};
struct ShowChatDate {
    bool operator==(const ShowChatDate&) const = default;
};
struct ShowConversationDate {
    ConversationDetail chat;
    bool show = false;
    bool operator==(const ShowConversationDate&) const = default;
};
struct UpdateChat {
    ChatInfo chatInfo;
    bool operator==(const UpdateChat&) const = default;
};
struct TapBottom {
    bool operator==(const TapBottom&) const = default;
};
struct MarkNotificationAsRead {
    Notification notification;
    bool operator==(const MarkNotificationAsRead&) const = default;
};
struct ChangeIndex {
    int index = 0;
    bool operator==(const ChangeIndex&) const = default;
};
struct ChangeFontSize {
    bool operator==(const ChangeFontSize&) const = default;
};

using AppEvent =
    std::variant<StartCall, TicketScrollToTop, GoToMyCreatedTicket, GoToTicketPreset, GoToChat,
                 GotoCampaign, GoToCall, GoToInternalChat, GoToInternalChatMqtt, GoToSocialChatMqtt,
                 GoToSocialChat, CreateTask, UpdateTaskInfo, UpdateTicketInfo, RefreshTicket,
                 UpdateTicket, StopCurrentAudio, ShowChatDate, ShowConversationDate, UpdateChat,
                 TapBottom, MarkNotificationAsRead, ChangeIndex, ChangeFontSize>;

// The answers the bus broadcasts, and AppInitial, where it rests between them.
struct AppInitial {
    bool operator==(const AppInitial&) const = default;
};
struct CallStarted {
    bool operator==(const CallStarted&) const = default;
};
struct TicketScrollingToTop {
    bool operator==(const TicketScrollingToTop&) const = default;
};
struct MyCreatedTicket {
    bool operator==(const MyCreatedTicket&) const = default;
};
struct TicketPresetChanged {
    qint64 id = 0;
    bool operator==(const TicketPresetChanged&) const = default;
};
struct ChatOpened {
    bool operator==(const ChatOpened&) const = default;
};
struct CampaignOpened {
    qint64 id = 0;
    bool operator==(const CampaignOpened&) const = default;
};
struct InternalChatOpened {
    qint64 id = 0;
    bool operator==(const InternalChatOpened&) const = default;
};
struct SocialChatOpened {
    qint64 id = 0;
    bool operator==(const SocialChatOpened&) const = default;
};
struct TaskCreated {
    qint64 ticketId = 0;
    Task task;
    bool operator==(const TaskCreated&) const = default;
};
struct TaskInfoUpdated {
    Task task;
    bool operator==(const TaskInfoUpdated&) const = default;
};
struct TicketInfoUpdated {
    Ticket ticket;
    bool operator==(const TicketInfoUpdated&) const = default;
};
struct TicketRefreshed {
    Ticket ticket;
    bool operator==(const TicketRefreshed&) const = default;
};
struct UpdatedTicket {
    bool operator==(const UpdatedTicket&) const = default;
};
struct CurrentAudioStopped {
    QPointer<QObject> player;
    bool operator==(const CurrentAudioStopped& o) const { return player.data() == o.player.data(); }
};
struct ConversationShownDate {
    ConversationDetail chat;
    bool show = false;
    bool operator==(const ConversationShownDate&) const = default;
};
struct ChatUpdated {
    ChatInfo chatInfo;
    bool operator==(const ChatUpdated&) const = default;
};
struct NotificationRead {
    Notification notification;
    bool operator==(const NotificationRead&) const = default;
};
struct IndexChanged {
    int index = 0;
    bool operator==(const IndexChanged&) const = default;
};

using AppState = std::variant<AppInitial, CallStarted, TicketScrollingToTop, MyCreatedTicket,
                              TicketPresetChanged, ChatOpened, CampaignOpened, InternalChatOpened,
                              SocialChatOpened, TaskCreated, TaskInfoUpdated, TicketInfoUpdated,
                              TicketRefreshed, UpdatedTicket, CurrentAudioStopped,
                              ConversationShownDate, ChatUpdated, NotificationRead, IndexChanged>;

// "AppState.indexChanged", "AppState.initial": the kind of a state, for debug lines.
QString appStateName(const AppState& state);

// The app-wide event bus between modules. Every event is taken on its own, in the
// order posted, and answered with a pulse: its answer state, then AppInitial
// again, both broadcast. A follower acts in its listener on the answer kinds it
// knows and never reads the current state, which is AppInitial whenever it could
// look. One bus per window, provided at the root of the application view.
class AppBloc : public foundation::Bloc<AppEvent, AppState> {
    Q_OBJECT

  public:
    explicit AppBloc(QObject* parent = nullptr);

  private:
    template <class E>
    void _onEvent(E event);
};

}  // namespace core
