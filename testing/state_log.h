#pragma once

#include <cxxabi.h>

#include <QObject>
#include <QStringList>
#include <QTest>
#include <cstddef>
#include <memory>
#include <source_location>
#include <typeinfo>
#include <variant>
#include <vector>

namespace testing {

// The readable name of a type: "core::DnDLoading".
inline QString typeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return QString::fromLatin1(status == 0 && name ? name.get() : type.name());
}

// Every state a holder delivers to its listeners, in order.
//
// A holder stores a state at once but hands it to its listeners on a later turn
// of the event loop, so the log may lag the holder's own state(): a test that
// reads the log waits on the log (waitNext, waitCount), never on the holder.
template <class B>
class StateLog : public QObject {
  public:
    using State = typename B::State;

    explicit StateLog(B& bloc) : _bloc(&bloc) {
        bloc.listen(this, [this](const State& s) { states.push_back(s); });
    }
    std::size_t count() const { return states.size(); }
    template <class S>
    bool is(std::size_t i) const {
        return i < states.size() && std::holds_alternative<S>(states[i]);
    }
    // The state at i, which must be an S; otherwise the running test fails with
    // both kinds named (and a default S is returned so the test can go on to its
    // next check instead of throwing out of the test function).
    template <class S>
    const S& at(std::size_t i, std::source_location where = std::source_location::current()) const {
        if (is<S>(i)) return std::get<S>(states[i]);
        static const S none{};
        _fail(QStringLiteral("the state at %1 is %2, not %3 (%4)")
                  .arg(i)
                  .arg(i < states.size() ? kindOf(states[i]) : QStringLiteral("missing"))
                  .arg(typeName(typeid(S)), held()),
              where);
        return none;
    }
    // The last state delivered, which must be an S (as at()).
    template <class S>
    const S& last(std::source_location where = std::source_location::current()) const {
        return at<S>(states.empty() ? 0 : states.size() - 1, where);
    }
    // Whether any state from `from` on is an S.
    template <class S>
    bool any(std::size_t from = 0) const {
        for (std::size_t i = from; i < states.size(); ++i)
            if (std::holds_alternative<S>(states[i])) return true;
        return false;
    }

    // Waits until the listeners are handed an S at index `from` or later (by
    // default: a state delivered after this call), and keeps its index in
    // found(). On time-out the running test fails with the states the log holds;
    // returns whether it came, for QVERIFY.
    template <class S>
    bool waitNext(int timeoutMs = 5000,
                  std::source_location where = std::source_location::current()) {
        return waitFrom<S>(states.size(), timeoutMs, where);
    }
    template <class S>
    bool waitFrom(std::size_t from, int timeoutMs = 5000,
                  std::source_location where = std::source_location::current()) {
        return _waitFor<S>(
            from, [](const S&) { return true; }, timeoutMs, where);
    }
    // As waitNext, for the next S that `match(s)` accepts.
    template <class S, class Match>
    bool waitNextWhere(Match match, int timeoutMs = 5000,
                       std::source_location where = std::source_location::current()) {
        return _waitFor<S>(states.size(), match, timeoutMs, where);
    }
    // Waits until the log holds exactly n states (failing the test, as waitNext,
    // when it holds fewer at the end or more at any time).
    bool waitCount(std::size_t n, int timeoutMs = 5000,
                   std::source_location where = std::source_location::current()) {
        (void)QTest::qWaitFor([&] { return states.size() >= n; }, timeoutMs);
        if (states.size() == n) return true;
        _fail(QStringLiteral("%1 states were delivered, not %2 (%3)")
                  .arg(states.size())
                  .arg(n)
                  .arg(held()),
              where);
        return false;
    }
    // Waits until the last state delivered is the holder's own current state:
    // every state it took so far has reached the listeners.
    bool waitCaughtUp(int timeoutMs = 5000,
                      std::source_location where = std::source_location::current()) {
        const auto caughtUp = [this] { return !states.empty() && states.back() == _bloc->state(); };
        if (QTest::qWaitFor(caughtUp, timeoutMs)) return true;
        _fail(QStringLiteral("the holder is at %1 (%2)").arg(kindOf(_bloc->state()), held()),
              where);
        return false;
    }
    // The index of the state the last waitNext/waitFrom found.
    std::size_t found() const { return _found; }

    static QString kindOf(const State& s) {
        return std::visit([](const auto& v) { return typeName(typeid(v)); }, s);
    }
    // "held: A, B, C": every state delivered so far.
    QString held() const {
        QStringList kinds;
        for (const auto& s : states) kinds << kindOf(s);
        return QStringLiteral("held: ") +
               (kinds.isEmpty() ? QStringLiteral("nothing") : kinds.join(QStringLiteral(", ")));
    }

    std::vector<State> states;

  private:
    template <class S, class Match>
    bool _waitFor(std::size_t from, const Match& match, int timeoutMs,
                  const std::source_location& where) {
        const auto seen = [&] {
            for (std::size_t i = from; i < states.size(); ++i)
                if (const S* s = std::get_if<S>(&states[i]); s && match(*s)) {
                    _found = i;
                    return true;
                }
            return false;
        };
        if (QTest::qWaitFor(seen, timeoutMs)) return true;
        _fail(QStringLiteral("no such %1 was delivered from state %2 on within %3 ms (%4)")
                  .arg(typeName(typeid(S)))
                  .arg(from)
                  .arg(timeoutMs)
                  .arg(held()),
              where);
        return false;
    }
    static void _fail(const QString& what, const std::source_location& where) {
        QTest::qFail(qPrintable(what), where.file_name(), int(where.line()));
    }
    B* _bloc;
    std::size_t _found = 0;
};

}  // namespace testing
