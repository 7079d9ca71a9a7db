#pragma once

#include <QCoreApplication>
#include <QTimer>
#include <boost/json/value.hpp>
#include <chrono>
#include <optional>
#include <string_view>
#include <type_traits>

#include "foundation/bloc/bloc.h"
#include "foundation/store/persisted_state_store.h"

namespace foundation {

// A state holder whose state outlives the process: one JSON entry, under the
// holder's type name, in the PersistedStateStore.
//
// Derived provides (static, so they can run while the holder is being built or
// destroyed):
//     static constexpr std::string_view kTypeName = "PreloadsBloc";
//     static std::optional<State> fromJson(const boost::json::value& json);
//     static std::optional<boost::json::value> toJson(const State& state);
//                                       // or boost::json::value toJson(...)
//
// - The entry is read synchronously in the constructor and becomes the state
//   without being broadcast. An entry fromJson cannot read (nullopt or a throw)
//   restores nothing: the holder starts from its initial state.
// - Every accepted emit marks the state for writing; the write happens on the
//   next event-loop turn (several emits of one turn make one write), when the
//   application is about to quit, and when the holder is destroyed.
// - toJson returning nullopt leaves the last entry in place: that is how a holder
//   that writes only its loaded state keeps it over its loading and error states.
// - A holder whose state is large and changes in bursts sets a write delay
//   (_setWriteDelay): the emits of that span make one write.
// - Secrets never go into the entry: fromJson joins them back from the secure
//   store.
template <class Derived, class EventT, class StateT>
class PersistedBloc : public Bloc<EventT, StateT> {
    using Base = Bloc<EventT, StateT>;

  public:
    using State = StateT;

    ~PersistedBloc() override {
        if (_dirty) _write();
    }

    QString debugName() const override { return _name(); }

    // Writes a pending state now.
    void flushState() {
        if (_dirty) _write();
    }

  protected:
    explicit PersistedBloc(State initial, EventHandling handling = EventHandling::Concurrent,
                           QObject* parent = nullptr)
        : Base(std::move(initial), handling, parent) {
        _restore();
        if (auto* app = QCoreApplication::instance()) {
            QObject::connect(app, &QCoreApplication::aboutToQuit, this, [this] {
                flushState();
                PersistedStateStore::instance().flush();
            });
        }
    }

    // Writes at most once per `delay` (and at quit and destruction, as always).
    void _setWriteDelay(std::chrono::milliseconds delay) { _writeDelay = delay; }

    void _onStateChanged() override {
        _dirty = true;
        if (_writeScheduled) return;
        _writeScheduled = true;
        if (_writeDelay.count() > 0) {
            QTimer::singleShot(_writeDelay, this, [this] {
                _writeScheduled = false;
                flushState();
            });
            return;
        }
        QMetaObject::invokeMethod(
            this,
            [this] {
                _writeScheduled = false;
                flushState();
            },
            Qt::QueuedConnection);
    }

  private:
    void _restore() {
        try {
            const auto stored = PersistedStateStore::instance().read(Derived::kTypeName);
            if (!stored) return;
            std::optional<State> state = Derived::fromJson(*stored);
            if (state)
                this->_restoreState(std::move(*state));
            else
                qCWarning(lcBloc).noquote()
                    << "The stored state of" << _name() << "is unreadable; not restored";
        } catch (const std::exception& e) {
            qCWarning(lcBloc).noquote()
                << "The stored state of" << _name() << "is unreadable; not restored:" << e.what();
        }
    }

    void _write() {
        _dirty = false;
        try {
            using Result = decltype(Derived::toJson(this->state()));
            if constexpr (std::is_same_v<std::decay_t<Result>, boost::json::value>) {
                PersistedStateStore::instance().write(Derived::kTypeName,
                                                      Derived::toJson(this->state()));
            } else {
                auto json = Derived::toJson(this->state());
                if (json)
                    PersistedStateStore::instance().write(Derived::kTypeName, std::move(*json));
            }
        } catch (const std::exception& e) {
            qCWarning(lcBloc).noquote()
                << "The state of" << _name() << "could not be stored:" << e.what();
        }
    }

    static QString _name() {
        return QString::fromUtf8(Derived::kTypeName.data(), Derived::kTypeName.size());
    }

    bool _dirty = false;
    bool _writeScheduled = false;
    std::chrono::milliseconds _writeDelay{0};
};

}  // namespace foundation
