#pragma once

#include <qcoro/qcorotask.h>

#include <QObject>
#include <QString>
#include <deque>
#include <functional>

namespace foundation {

// The Secret Service's default collection (the "default" alias), opened before the
// credential store reads or writes it, so that the desktop asks the agent at most
// once per run: to unlock the collection, or to make it when there is none yet. The
// answer is kept for the run: a refusal is not asked again, and the store then keeps
// its secrets in memory. QtKeychain itself writes to the same collection; opening it
// here first means it never has to ask.
class SecretServiceGate : public QObject {
    Q_OBJECT
  public:
    enum class Outcome {
        open,         // unlocked (or made): reads and writes go through without a question
        missing,      // there is no default collection yet (nothing to read)
        refused,      // the agent declined to unlock or make it: not asked again this run
        unavailable,  // no session bus or no Secret Service on it
    };

    // The gate of the process (one default collection per session bus).
    static SecretServiceGate& instance();

    // The default collection, opened: unlocked when it is locked and, with `create`, made
    // when there is none. Concurrent callers share one question; an outcome other than
    // `missing` is final for the run (`missing` turns into another when a later caller
    // makes the collection).
    QCoro::Task<Outcome> open(bool create);

    // Runs `then` with the outcome once the collection is open (made too, with
    // `create`), at once when that is already known. Callers are answered in the order
    // they came, so work they start in `then` keeps that order.
    void whenOpen(bool create, std::function<void(Outcome)> then);

    // The outcome so far, if any question was settled.
    bool settled() const { return _state != State::unknown && _state != State::asking; }
    Outcome outcome() const;

    // Forgets the outcome (tests: a new run against the same desktop).
    void forget();

  Q_SIGNALS:
    void answered();

  private:
    explicit SecretServiceGate(QObject* parent = nullptr);
    QCoro::Task<Outcome> _ask(bool create);
    QCoro::Task<bool> _prompt(QString path);  // false when dismissed
    void _report(const QString& what) const;
    bool _needsAsking(bool create) const;
    void _drain();
    QCoro::Task<> _openFor(bool create);

    enum class State { unknown, asking, open, missing, refused, unavailable };
    State _state = State::unknown;
    struct Waiting {
        bool create = false;
        std::function<void(Outcome)> then;
    };
    std::deque<Waiting> _waiting;
};

}  // namespace foundation
