/*
 * Loads, adds and removes the pinned messages of one staff chat and turns a loaded list into a
 * stored entry and back. Each request handler takes a ticket of the current session, emits the
 * loading state, awaits the repository and goes on only while the ticket holds. An add or a
 * removal does not edit the list in hand: _reloadAfter asks the server for the whole list again.
 * The reset invalidates the tickets, so an answer that comes in after it is dropped.
 */
#include "chatting/presentation/blocs/pin_chat/pin_chat_bloc.h"

#include <boost/json/object.hpp>

#include "foundation/json/codec.h"

namespace chatting {

PinChatBloc::PinChatBloc(InternalChatRepository& repository, QObject* parent)
    : PersistedBloc(PinListInitial{}, foundation::EventHandling::Concurrent, parent),
      _repository(repository) {
    on(&PinChatBloc::_getPinList);
    on(&PinChatBloc::_addPinChat);
    on(&PinChatBloc::_removePinChat);
    on(&PinChatBloc::_reset);
}

std::optional<PinChatState> PinChatBloc::fromJson(const boost::json::value& json) {
    const auto* entry = json.if_object();
    const auto* list = entry ? entry->if_contains("pinList") : nullptr;
    // An entry without a list, such as the empty object a reset writes, restores as the initial
    // state and not as a failure.
    if (!list) return PinListInitial{};
    PinListLoaded loaded;
    loaded.pinList = foundation::json::decode<PinListModel>(*list);
    // An id that is missing or not an integer leaves the default of 0, and the list is restored
    // all the same.
    if (const auto* id = entry->if_contains("internalChatId"); id && id->is_int64())
        loaded.internalChatId = id->get_int64();
    return loaded;
}

std::optional<boost::json::value> PinChatBloc::toJson(const PinChatState& state) {
    if (std::holds_alternative<PinListInitial>(state)) return boost::json::object{};
    const auto* loaded = std::get_if<PinListLoaded>(&state);
    if (!loaded) return std::nullopt;
    boost::json::object o;
    o["pinList"] = foundation::json::encode(loaded->pinList);
    o["internalChatId"] = loaded->internalChatId;
    return o;
}

QCoro::Task<> PinChatBloc::_getPinList(GetPinListEvent event) {
    const auto session = _session.current(this);
    emit(PinListLoading{});
    try {
        auto list = co_await _repository.pinList(event.internalChatId);
        if (!session) co_return;
        emit(PinListLoaded{std::move(list), event.internalChatId});
    } catch (...) {
        if (!session) co_return;
        emit(PinListError{{}, core::AppFailure::of(std::current_exception())});
    }
}

// Runs inside the try block of its caller, so a failure of this second request becomes the
// caller's error state. The caller's ticket is passed in, so one session covers both requests.
QCoro::Task<> PinChatBloc::_reloadAfter(bool success, std::vector<boost::json::value> errors,
                                        qint64 internalChatId, foundation::Ticket session) {
    // A refused change shows the server's errors and fetches nothing; the state that results
    // carries no pins.
    if (!success) {
        emit(PinListError{std::move(errors), {}});
        co_return;
    }
    auto list = co_await _repository.pinList(internalChatId);
    if (!session) co_return;
    emit(PinListLoaded{std::move(list), internalChatId});
}

QCoro::Task<> PinChatBloc::_addPinChat(AddPinChatEvent event) {
    const auto session = _session.current(this);
    emit(PinListLoading{});
    try {
        auto answer =
            co_await _repository.addPinChat(event.internalChatDetailId, event.internalChatId);
        if (!session) co_return;
        co_await _reloadAfter(answer.success, answer.errors, event.internalChatId, session);
    } catch (...) {
        if (!session) co_return;
        emit(PinListError{{}, core::AppFailure::of(std::current_exception())});
    }
}

QCoro::Task<> PinChatBloc::_removePinChat(RemovePinChatEvent event) {
    const auto session = _session.current(this);
    emit(PinListLoading{});
    try {
        auto answer =
            co_await _repository.removePin(event.internalChatDetailId, event.internalChatId);
        if (!session) co_return;
        co_await _reloadAfter(answer.success, answer.errors, event.internalChatId, session);
    } catch (...) {
        if (!session) co_return;
        emit(PinListError{{}, core::AppFailure::of(std::current_exception())});
    }
}

void PinChatBloc::_reset(ResetPinChatEvent) {
    // Requests still awaited fail their ticket check from here on, so they cannot put old pins
    // over the initial state.
    _session.invalidate();
    emit(PinListInitial{});
}

}  // namespace chatting

#include "moc_pin_chat_bloc.cpp"
