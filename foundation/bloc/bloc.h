#pragma once

#include <QCoro/QCoroTask>
#include <QPointer>
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "foundation/bloc/bloc_base.h"
#include "foundation/log/categories.h"
#include "foundation/log/logger.h"

namespace foundation {

namespace detail {

template <class T, class Variant>
struct VariantIndex;

template <class T, class... Ts>
struct VariantIndex<T, std::variant<Ts...>> {
    static constexpr std::size_t value = [] {
        constexpr bool matches[] = {std::is_same_v<T, Ts>...};
        std::size_t found = sizeof...(Ts);
        for (std::size_t i = 0; i < sizeof...(Ts); ++i)
            if (matches[i]) found = i;
        return found;
    }();
    static_assert(value < sizeof...(Ts), "the type is not an alternative of the variant");
};

}  // namespace detail

// A state holder. `Event` and `State` are std::variants of named structs with a
// defaulted operator==.
//
// - add(event) queues the event; its handler starts on a later event-loop turn,
//   never inside add().
// - Handlers are registered per event type with on<>(), as member coroutines
//   `QCoro::Task<> _onFetch(FetchThing event)` (parameters by value) or plain
//   member functions `void _onSelect(SelectThing event)`. They run concurrently
//   or one at a time, in order, as the holder was built. What a handler throws
//   is caught and logged; the holder goes on.
// - emit(state) drops a state equal to the current one, except the very first
//   emit; it stores the state at once (state() reads it) and delivers it to the
//   listeners on a later turn, in order, once per emitted state.
// - listen(context, fn): fn(state) for every state emitted from now on while
//   `context` lives.
//
// A handler re-checks guard() after every co_await (see foundation/async/guard.h):
// the holder may have been destroyed while it waited.
template <class EventT, class StateT>
class Bloc : public BlocBase {
  public:
    using Event = EventT;
    using State = StateT;
    using Listener = std::function<void(const State&)>;

    explicit Bloc(State initial, EventHandling handling = EventHandling::Concurrent,
                  QObject* parent = nullptr)
        : BlocBase(handling, parent), _state(std::move(initial)) {}

    void add(Event event) {
        if (_closed) {
            qCWarning(lcBloc).noquote() << debugName() << "is closed; an event was dropped";
            return;
        }
        _events.push_back(std::move(event));
        _scheduleDispatch();
    }

    const State& state() const { return _state; }

    template <class S>
    bool is() const {
        return std::holds_alternative<S>(_state);
    }

    // Returns an id for unlisten(). `context` must not be null.
    std::uint64_t listen(QObject* context, Listener listener) {
        Q_ASSERT(context);
        if (_closed || !context) return 0;
        const std::uint64_t id = ++_listenerSerial;
        _listeners.emplace(id, Subscription{QPointer<QObject>(context), std::move(listener)});
        QObject::connect(context, &QObject::destroyed, this, [this, id] { _listeners.erase(id); });
        return id;
    }

    void unlisten(std::uint64_t id) { _listeners.erase(id); }

    std::size_t listenerCount() const { return _listeners.size(); }

  protected:
    void emit(State state) {
        if (_closed) {
            qCWarning(lcBloc).noquote() << debugName() << "is closed; a state was dropped";
            return;
        }
        if (_emitted && state == _state) return;
        _emitted = true;
        _state = std::move(state);
        _pending.emplace_back(_state, _listenerSerial);
        _onStateChanged();
        _scheduleDelivery();
    }

    template <class E, class Derived>
    void on(QCoro::Task<> (Derived::*handler)(E)) {
        static_assert(std::is_base_of_v<Bloc, Derived>);
        _handlers[detail::VariantIndex<E, Event>::value].async = [this, handler](Event event) {
            return (static_cast<Derived*>(this)->*handler)(std::get<E>(std::move(event)));
        };
    }

    template <class E, class Derived>
    void on(void (Derived::*handler)(E)) {
        static_assert(std::is_base_of_v<Bloc, Derived>);
        _handlers[detail::VariantIndex<E, Event>::value].sync = [this, handler](Event event) {
            (static_cast<Derived*>(this)->*handler)(std::get<E>(std::move(event)));
        };
    }

    // Sets the state without broadcasting it (the restore of a persisted holder).
    void _restoreState(State state) { _state = std::move(state); }
    // While held, added events wait in their queue, in order; released, they run.
    void _holdEvents() { _eventsHeld = true; }
    void _releaseEvents() {
        _eventsHeld = false;
        if (!_events.empty()) _scheduleDispatch();
    }
    bool _holdsEvents() const { return _eventsHeld; }

    // Called after every accepted emit, before its delivery.
    virtual void _onStateChanged() {}

  private:
    struct Handler {
        std::function<QCoro::Task<>(Event)> async;
        std::function<void(Event)> sync;
    };
    struct Subscription {
        QPointer<QObject> context;
        Listener listener;
    };

    void _dispatch() override {
        if (_closed) {
            _events.clear();
            return;
        }
        if (_eventsHeld) return;
        const auto alive = guard();
        while (!_events.empty()) {
            if (handling() == EventHandling::Sequential && _running > 0) return;
            Event event = std::move(_events.front());
            _events.pop_front();
            ++_running;
            _run(std::move(event));  // runs up to its first suspension
            if (!alive) return;      // a handler destroyed its own holder
        }
    }

    QCoro::Task<> _run(Event event) {
        const auto alive = guard();
        const Handler& handler = _handlers[event.index()];
        try {
            if (handler.sync) {
                handler.sync(std::move(event));
            } else if (handler.async) {
                QCoro::Task<> task = handler.async(std::move(event));
                co_await task;
            } else {
                _warnNoHandler(event.index());
            }
        } catch (...) {
            Logger::instance().uncaught(std::current_exception());
        }
        if (!alive) co_return;
        --_running;
        if (!_events.empty()) _scheduleDispatch();
    }

    // Outside the coroutine: a logging macro's holder must not live in a coroutine frame.
    void _warnNoHandler(std::size_t index) const {
        qCWarning(lcBloc).noquote()
            << debugName() << "has no handler for event alternative" << index;
    }

    void _deliver() override {
        const auto alive = guard();
        auto batch = std::move(_pending);
        _pending.clear();
        for (auto& [state, lastListener] : batch) {
            std::vector<std::uint64_t> ids;
            for (const auto& [id, subscription] : _listeners)
                if (id <= lastListener) ids.push_back(id);
            for (const std::uint64_t id : ids) {
                auto it = _listeners.find(id);
                if (it == _listeners.end()) continue;
                if (it->second.context.isNull()) {
                    _listeners.erase(it);
                    continue;
                }
                const Listener listener = it->second.listener;  // it may unlisten itself
                try {
                    listener(state);
                } catch (...) {
                    Logger::instance().uncaught(std::current_exception());
                }
                if (!alive) return;
            }
        }
        if (_closed && _pending.empty()) _listeners.clear();
    }

    void _onClose() override {
        _events.clear();
        if (_pending.empty()) _listeners.clear();
    }

    State _state;
    bool _emitted = false;
    bool _eventsHeld = false;
    std::array<Handler, std::variant_size_v<Event>> _handlers;
    std::deque<Event> _events;
    std::deque<std::pair<State, std::uint64_t>> _pending;
    std::map<std::uint64_t, Subscription> _listeners;
    std::uint64_t _listenerSerial = 0;
};

}  // namespace foundation
