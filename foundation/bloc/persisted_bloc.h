#pragma once

#include <QCoreApplication>
#include <QFutureWatcher>
#include <QPromise>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>
#include <boost/json/value.hpp>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <type_traits>

#include "foundation/bloc/bloc.h"
#include "foundation/store/json_file.h"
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
//   application is about to quit, and when the holder is destroyed. A holder
//   whose passing states (a page on its way) are not worth keeping names the
//   ones that are:
//       static bool isSettled(const State& state);
//   only those are written.
// - toJson returning nullopt leaves the last entry in place: that is how a holder
//   that writes only its loaded state keeps it over its loading and error states.
// - A holder whose state is large and changes in bursts sets a write delay
//   (_setWriteDelay): the emits of that span make one write.
// - Secrets never go into the entry: fromJson joins them back from the secure
//   store.
//
// A holder with a large entry (a long list) makes it off the UI thread:
//     static constexpr bool kWriteInBackground = true;
// Its toJson must then touch nothing but its argument: a copy of the state is
// handed to the store's worker, which makes, serialises, checks and writes the
// entry. One such write at a time; the states emitted meanwhile make one
// write after it.
//
// A holder with a large entry (a long list) restores it off the UI thread:
//     static constexpr bool kRestoreInBackground = true;
// Its fromJson must then touch nothing but its argument. The holder starts from
// its initial state; the entry is read and decoded on a worker, and the
// restored state is emitted (listeners hear it; it is not written back). The
// events added before that wait and run after it, in order, on top of the
// restored state: none is lost, and the restore never overwrites what they do.
// An unreadable entry restores nothing and releases the events all the same.
// The entry as the store holds it in memory (a write not flushed yet) is the
// one restored; else the file.
//
// A holder whose entry is a long list keeps it as JSON text, read and made by
// itself (foundation/bloc/stored_list.h does both for a list):
//     static std::optional<State> fromJsonText(std::string_view text,
//                                              const std::function<void(State)>& head);
// restores from the file's text (mapped on a worker, not kept); `head` may be handed, once, a state
// of the first rows, which the holder shows while the rest is read (not written; withdrawn if the
// rest turns out unreadable; never shown when the holder moved on meanwhile). And
//     struct EntryWriter { StoredListWriter<...> list; };   // one per holder, kept between writes
//     static PersistedStateStore::Text toJsonText(const State&, EntryWriter&);
// makes the text of a background write (null leaves the last entry in place); its
// list writer is told the entry's file, where it finds the text it wrote last.
template <class Derived>
concept RestoresInBackground = requires {
    requires Derived::kRestoreInBackground;
};
template <class Derived>
concept WritesInBackground = requires {
    requires Derived::kWriteInBackground;
};
template <class Derived, class State>
concept RestoresFromText = RestoresInBackground<Derived> &&
    requires(std::string_view text, const std::function<void(State)>& head) {
    { Derived::fromJsonText(text, head) } -> std::same_as<std::optional<State>>;
};
template <class Derived, class State>
concept WritesText = WritesInBackground<Derived> && requires(const State& state) {
    typename Derived::EntryWriter;
    {
        Derived::toJsonText(state, std::declval<typename Derived::EntryWriter&>())
        } -> std::convertible_to<PersistedStateStore::Text>;
};
// A text-writing holder may start its writer from the restored text, as its mark
// tells it apart (the writer finds the text itself in the entry's file):
//     static void seedEntryWriter(EntryWriter&, const State& restored,
//                                 json_file::TextMark text);
template <class Derived, class State>
concept SeedsEntryWriter = WritesText<Derived, State> && RestoresFromText<Derived, State> &&
    requires(typename Derived::EntryWriter& writer, const State& state, json_file::TextMark text) {
    Derived::seedEntryWriter(writer, state, text);
};

template <class Derived, class State>
concept NamesSettledStates = requires(const State& state) {
    { Derived::isSettled(state) } -> std::convertible_to<bool>;
};

template <class Derived, class EventT, class StateT>
class PersistedBloc : public Bloc<EventT, StateT> {
    using Base = Bloc<EventT, StateT>;

  public:
    using State = StateT;

    ~PersistedBloc() override {
        if (!_dirty) return;
        _writing = false;
        _write();
    }

    QString debugName() const override { return _name(); }

    // Writes a pending state now (a background write is handed to the worker).
    void flushState() {
        if (!_dirty) return;
        if (_writing) {
            PersistedStateStore::instance().waitForWorker();
            _writing = false;
        }
        _write();
    }

  protected:
    explicit PersistedBloc(State initial, EventHandling handling = EventHandling::Concurrent,
                           QObject* parent = nullptr)
        : Base(std::move(initial), handling, parent) {
        if constexpr (RestoresInBackground<Derived>)
            _restoreInBackground();
        else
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

  public:
    // A background restore has not finished yet (its events wait).
    bool isRestoring() const { return _restoring; }

  protected:
    void _onStateChanged() override {
        if (_applyingRestore) return;  // the restored state is on disk already
        if (_restoring) _changedWhileRestoring = true;
        if constexpr (NamesSettledStates<Derived, State>)
            if (!Derived::isSettled(this->state())) return;
        _dirty = true;
        if (_writeScheduled) return;
        _writeScheduled = true;
        if (_writeDelay.count() > 0) {
            QTimer::singleShot(_writeDelay, this, [this] {
                _writeScheduled = false;
                if (_dirty) _write();
            });
            return;
        }
        QMetaObject::invokeMethod(
            this,
            [this] {
                _writeScheduled = false;
                if (_dirty) _write();
            },
            Qt::QueuedConnection);
    }

  private:
    struct Restored {
        std::optional<boost::json::value> read;  // what the file held (none when taken from memory)
        std::optional<json_file::TextMark> text;  // the text restored from, for the entry writer
        bool fromFile = false;
        bool head = false;  // the first rows only: the whole entry follows
        std::optional<State> state;
        bool unreadable = false;
        std::string error;
    };
    using RestoredPtr = std::shared_ptr<Restored>;

    static std::optional<State> _decodeText(QPromise<RestoredPtr>& promise, std::string_view text) {
        return Derived::fromJsonText(text, [&promise](State head) {
            auto r = std::make_shared<Restored>();
            r->head = true;
            r->state = std::move(head);
            promise.addResult(std::move(r));
        });
    }

    static void _decode(QPromise<RestoredPtr>& promise, PersistedStateStore::Held inMemory,
                        QString path) {
        auto r = std::make_shared<Restored>();
        try {
            if constexpr (RestoresFromText<Derived, State>) {
                const auto fromText = [&](std::string_view text) {
                    r->state = _decodeText(promise, text);
                    r->unreadable = !r->state;
                    if constexpr (SeedsEntryWriter<Derived, State>)
                        if (r->state) r->text = json_file::markOf(text);
                };
                if (!path.isEmpty()) {
                    r->fromFile = true;
                    if (const json_file::MappedText mapped(path); mapped) fromText(mapped.view());
                } else if (inMemory.text) {
                    fromText(*inMemory.text);
                } else if (inMemory.value) {
                    r->state = Derived::fromJson(*inMemory.value);
                    r->unreadable = !r->state;
                }
            } else {
                std::optional<boost::json::value> entry;
                if (!path.isEmpty()) {
                    r->fromFile = true;
                    entry = json_file::read(path);
                } else if (inMemory.text) {
                    entry = json_file::parseText(*inMemory.text, path);
                }
                const boost::json::value* source = entry ? &*entry : inMemory.value.get();
                if (source) {
                    r->state = Derived::fromJson(*source);
                    r->unreadable = !r->state;
                }
                if (r->fromFile) r->read = std::move(entry);
            }
        } catch (const std::exception& e) {
            r->state.reset();
            r->unreadable = true;
            r->error = e.what();
        }
        promise.addResult(std::move(r));
    }

    void _restoreInBackground() {
        PersistedStateStore::Held inMemory;
        QString path;
        try {
            auto& store = PersistedStateStore::instance();
            if (const auto held = store.heldAsIs(Derived::kTypeName)) {
                if (!*held) return;  // removed in this process: nothing to restore
                inMemory = *held;
            } else {
                path = store.entryPath(Derived::kTypeName);
            }
        } catch (const std::exception& e) {
            qCWarning(lcBloc).noquote()
                << "The stored state of" << _name() << "is unreadable; not restored:" << e.what();
            return;
        }
        _restoring = true;
        _beforeRestore = this->state();
        this->_holdEvents();
        auto* watcher = new QFutureWatcher<RestoredPtr>(this);
        QObject::connect(watcher, &QFutureWatcherBase::resultReadyAt, this,
                         [this, watcher](int index) {
                             RestoredPtr r = watcher->future().resultAt(index);
                             if (!r || !_restoring) return;
                             if (r->head) {
                                 _applyHead(std::move(*r->state));
                             } else {
                                 watcher->deleteLater();
                                 _applyRestored(std::move(*r));
                             }
                         });
        watcher->setFuture(QtConcurrent::run(&PersistedBloc::_decode, std::move(inMemory), path));
    }

    // The first rows of a long entry, shown while the rest is read.
    void _applyHead(State head) {
        if (_changedWhileRestoring || _headShown) return;
        _headShown = true;
        _applyingRestore = true;
        this->emit(std::move(head));
        _applyingRestore = false;
    }

    void _applyRestored(Restored r) {
        auto& store = PersistedStateStore::instance();
        if (r.fromFile) {
            if constexpr (RestoresFromText<Derived, State>) {
                // A text read whole is left to its file; one that did not read is none.
                if (!r.state) store.adoptUnreadable(Derived::kTypeName);
            } else {
                store.adopt(Derived::kTypeName, std::move(r.read));
            }
        }
        if (r.unreadable)
            qCWarning(lcBloc).noquote() << "The stored state of" << _name()
                                        << "is unreadable; not restored" << r.error.c_str();
        // The first write after the restore starts from the text the rows were read from.
        if constexpr (SeedsEntryWriter<Derived, State>) {
            if (r.state && r.text && !_entryWriter && !_changedWhileRestoring) {
                auto writer = _makeEntryWriter();
                Derived::seedEntryWriter(*writer, *r.state, *r.text);
                _entryWriter = std::move(writer);
            }
        }
        // A state the holder reached meanwhile is newer than the stored one.
        if (!_changedWhileRestoring) {
            _applyingRestore = true;
            if (r.state)
                this->emit(std::move(*r.state));
            else if (_headShown && _beforeRestore)  // the rest did not read: nothing restores
                this->emit(std::move(*_beforeRestore));
            _applyingRestore = false;
        }
        _beforeRestore.reset();
        _restoring = false;
        this->_releaseEvents();
    }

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
        if constexpr (WritesInBackground<Derived>) {
            _writeInBackground();
            return;
        }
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

    static std::optional<boost::json::value> _entryOf(const State& state) {
        using Result = decltype(Derived::toJson(state));
        if constexpr (std::is_same_v<std::decay_t<Result>, boost::json::value>)
            return Derived::toJson(state);
        else
            return std::optional<boost::json::value>(Derived::toJson(state));
    }

    void _writeInBackground() {
        if (_writing) return;  // written once the one on its way is done
        _dirty = false;
        _writing = true;
        try {
            const auto written = [this] {
                _writing = false;
                if (_dirty) _onStateChangedAgain();
            };
            if constexpr (WritesText<Derived, State>) {
                using Writer = typename Derived::EntryWriter;
                if (!_entryWriter) _entryWriter = _makeEntryWriter();
                PersistedStateStore::instance().writeTextLater(
                    Derived::kTypeName,
                    [state = this->state(), writer = std::static_pointer_cast<Writer>(
                                                _entryWriter)]() -> PersistedStateStore::Text {
                        return Derived::toJsonText(state, *writer);
                    },
                    this, written);
            } else {
                PersistedStateStore::instance().writeLater(
                    Derived::kTypeName, [state = this->state()] { return _entryOf(state); }, this,
                    written);
            }
        } catch (const std::exception& e) {
            _writing = false;
            qCWarning(lcBloc).noquote()
                << "The state of" << _name() << "could not be stored:" << e.what();
        }
    }
    // Schedules the write of a state marked while the last one was on its way.
    void _onStateChangedAgain() {
        if (_writeScheduled) return;
        _writeScheduled = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                _writeScheduled = false;
                if (_dirty) _write();
            },
            Qt::QueuedConnection);
    }

    static QString _name() {
        return QString::fromUtf8(Derived::kTypeName.data(), Derived::kTypeName.size());
    }

    bool _dirty = false;
    bool _writing = false;  // a background write is on its way
    bool _writeScheduled = false;
    bool _restoring = false;
    bool _applyingRestore = false;
    bool _changedWhileRestoring = false;
    bool _headShown = false;
    std::optional<State> _beforeRestore;  // what a withdrawn head gives way to
    std::chrono::milliseconds _writeDelay{0};
    // The EntryWriter of a holder whose entry is text (its writes use it one at a time).
    std::shared_ptr<void> _entryWriter;

    // A holder's entry writer, told the file of its entry.
    static auto _makeEntryWriter() {
        auto writer = std::make_shared<typename Derived::EntryWriter>();
        writer->list.setFile(PersistedStateStore::instance().entryPath(Derived::kTypeName));
        return writer;
    }
};

}  // namespace foundation
