/*
 * Works as an app-wide bus: an event comes in, the answerFor overload for its type maps it to a
 * state or to nothing, and the state is emitted and followed at once by AppInitial. States are
 * therefore momentary signals rather than stored data, and a listener has to react to the change
 * itself. Events are handled one after another, so the two emits of one event are not mixed with
 * those of the next.
 */
#include "core/presentation/blocs/app_bloc.h"

#include <optional>

namespace core {

namespace {

// The answer of each kind; nothing for the kinds the bus only consumes.
std::optional<AppState> answerFor(StartCall) { return CallStarted{}; }
std::optional<AppState> answerFor(TicketScrollToTop) { return TicketScrollingToTop{}; }
std::optional<AppState> answerFor(GoToMyCreatedTicket) { return MyCreatedTicket{}; }
std::optional<AppState> answerFor(GoToTicketPreset e) { return TicketPresetChanged{e.id}; }
std::optional<AppState> answerFor(GoToChat) { return ChatOpened{}; }
std::optional<AppState> answerFor(GotoCampaign e) { return CampaignOpened{e.id}; }
std::optional<AppState> answerFor(GoToCall) { return std::nullopt; }
std::optional<AppState> answerFor(GoToInternalChat e) { return InternalChatOpened{e.id}; }
std::optional<AppState> answerFor(GoToInternalChatMqtt) { return std::nullopt; }
std::optional<AppState> answerFor(GoToSocialChatMqtt) { return std::nullopt; }
std::optional<AppState> answerFor(GoToSocialChat e) { return SocialChatOpened{e.id}; }
std::optional<AppState> answerFor(CreateTask e) {
    return TaskCreated{e.ticketId, std::move(e.task)};
}
std::optional<AppState> answerFor(UpdateTaskInfo e) { return TaskInfoUpdated{std::move(e.task)}; }
std::optional<AppState> answerFor(UpdateTicketInfo e) {
    return TicketInfoUpdated{std::move(e.ticket)};
}
std::optional<AppState> answerFor(RefreshTicket e) { return TicketRefreshed{std::move(e.ticket)}; }
std::optional<AppState> answerFor(UpdateTicket) { return UpdatedTicket{}; }
std::optional<AppState> answerFor(StopCurrentAudio e) { return CurrentAudioStopped{e.player}; }
std::optional<AppState> answerFor(ShowChatDate) { return std::nullopt; }
std::optional<AppState> answerFor(ShowConversationDate e) {
    return ConversationShownDate{std::move(e.chat), e.show};
}
std::optional<AppState> answerFor(UpdateChat e) { return ChatUpdated{std::move(e.chatInfo)}; }
std::optional<AppState> answerFor(TapBottom) { return std::nullopt; }
std::optional<AppState> answerFor(MarkNotificationAsRead e) {
    return NotificationRead{std::move(e.notification)};
}
std::optional<AppState> answerFor(ChangeIndex e) { return IndexChanged{e.index}; }
std::optional<AppState> answerFor(ChangeFontSize) { return std::nullopt; }

}  // namespace

QString appStateName(const AppState& state) {
    // Indexed by the variant's alternative, so the entries must stand in the order in which
    // AppState declares its alternatives.
    static const char* const names[] = {
        "initial",
        "callStarted",
        "ticketScrollingToTop",
        "myCreatedTicket",
        "ticketPresetChanged",
        "chatOpened",
        "campaignOpened",
        "internalChatOpened",
        "socialChatOpened",
        "taskCreated",
        "taskInfoUpdated",
        "ticketInfoUpdated",
        "ticketRefreshed",
        "updatedTicket",
        "currentAudioStopped",
        "conversationShownDate",
        "chatUpdated",
        "notificationRead",
        "indexChanged",
    };
    // Catches a state added without a name, but compares only the counts; a wrong order still
    // compiles.
    static_assert(std::size(names) == std::variant_size_v<AppState>);
    // For example, a state at index 0 gives "AppState.initial".
    return QStringLiteral("AppState.") + QLatin1String(names[state.index()]);
}

AppBloc::AppBloc(QObject* parent)
    : Bloc(AppInitial{}, foundation::EventHandling::Sequential, parent) {
    // Expands over every index of AppEvent and registers one _onEvent instance per alternative. A
    // new event kind is thus registered by itself, but it needs an answerFor overload to compile.
    [this]<std::size_t... I>(std::index_sequence<I...>) {
        (on(&AppBloc::_onEvent<std::variant_alternative_t<I, AppEvent>>), ...);
    }
    (std::make_index_sequence<std::variant_size_v<AppEvent>>{});
}

template <class E>
void AppBloc::_onEvent(E event) {
    // Overload resolution on E picks the answer. GoToTicketPreset with id 7 becomes
    // TicketPresetChanged with id 7, while TapBottom yields nothing and leaves the state
    // untouched.
    auto answer = answerFor(std::move(event));
    if (!answer) return;
    emit(std::move(*answer));
    // Going back to the initial state makes the next answer a change again, even when it equals
    // the last one, such as two TicketScrollToTop events in a row.
    emit(AppInitial{});
}

}  // namespace core

#include "moc_app_bloc.cpp"
