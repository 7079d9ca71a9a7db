/*
 * Opens the keyring over D-Bus in coroutines that suspend on each call instead of blocking. open()
 * lets one caller at a time run _ask(), stores the answer in _state and wakes the callers waiting
 * on answered(). whenOpen() puts callbacks in a queue that _drain() serves from the front,
 * starting a question through _openFor() when the front entry needs one. _ask() looks up the
 * collection, creates or unlocks it, and hands a prompt, if the service returns one, to _prompt().
 */
#include "foundation/store/secret_service_gate.h"

#include <qcoro/qcorodbuspendingcall.h>
#include <qcoro/qcorosignal.h>

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QPointer>
#include <QVariantMap>

#include "foundation/async/session_bus.h"
#include "foundation/async/spawn.h"
#include "foundation/store/store_log.h"

namespace foundation {

namespace {

const QString kService = QStringLiteral("org.freedesktop.secrets");
const QString kServicePath = QStringLiteral("/org/freedesktop/secrets");
const QString kServiceInterface = QStringLiteral("org.freedesktop.Secret.Service");
const QString kCollectionInterface = QStringLiteral("org.freedesktop.Secret.Collection");
const QString kPromptInterface = QStringLiteral("org.freedesktop.Secret.Prompt");
// The Secret Service returns this path where there is no object: no collection behind the alias,
// or no prompt to show.
const QString kNoObject = QStringLiteral("/");

QDBusMessage call(const QString& path, const QString& interface, const QString& method,
                  const QVariantList& arguments = {}) {
    QDBusMessage message = QDBusMessage::createMethodCall(kService, path, interface, method);
    message.setArguments(arguments);
    return message;
}

QString objectPath(const QVariant& value) {
    if (value.canConvert<QDBusObjectPath>()) return value.value<QDBusObjectPath>().path();
    return value.toString();
}

}  // namespace

// Receives the Completed signal of one prompt.
class SecretPromptWatch : public QObject {
    Q_OBJECT
  public:
    using QObject::QObject;
    // Starts as a refusal, so only a Completed signal that says otherwise counts as consent.
    bool dismissed = true;
    // Remembers a signal that came before anyone awaited done(); _prompt() would otherwise wait
    // for an emission already past.
    bool finished = false;
  public Q_SLOTS:
    void completed(bool wasDismissed, const QDBusVariant&) {
        dismissed = wasDismissed;
        finished = true;
        Q_EMIT done();
    }
  Q_SIGNALS:
    void done();
};

SecretServiceGate::SecretServiceGate(QObject* parent) : QObject(parent) {}

SecretServiceGate& SecretServiceGate::instance() {
    static SecretServiceGate* gate = new SecretServiceGate;  // lives with the process
    return *gate;
}

SecretServiceGate::Outcome SecretServiceGate::outcome() const {
    switch (_state) {
        case State::open:
            return Outcome::open;
        case State::refused:
            return Outcome::refused;
        case State::unavailable:
            return Outcome::unavailable;
        case State::unknown:
        case State::asking:
        case State::missing:
            break;
    }
    return Outcome::missing;
}

// A question in progress is left alone: resetting its state would let a second open() ask in
// parallel.
void SecretServiceGate::forget() {
    if (_state != State::asking) _state = State::unknown;
}

// The wait is a loop because another waiter may resume first and start a new question. With
// open(false) running and open(true) waiting, the answer missing wakes the second, which finds
// State::missing with create set and asks again to make the collection.
QCoro::Task<SecretServiceGate::Outcome> SecretServiceGate::open(bool create) {
    while (_state == State::asking) co_await qCoro(this, &SecretServiceGate::answered);
    switch (_state) {
        case State::open:
        case State::refused:
        case State::unavailable:
            co_return outcome();
        case State::missing:
            if (!create) co_return Outcome::missing;
            break;
        case State::unknown:
        case State::asking:
            break;
    }
    // Set before the first suspension, so callers arriving during _ask() wait instead of asking
    // too.
    _state = State::asking;
    const Outcome answer = co_await _ask(create);
    switch (answer) {
        case Outcome::open:
            _state = State::open;
            break;
        case Outcome::missing:
            _state = State::missing;
            break;
        case Outcome::refused:
            _state = State::refused;
            break;
        case Outcome::unavailable:
            _state = State::unavailable;
            break;
    }
    // _state must hold the answer by now, since woken callers test it again. _drain() may begin
    // another question, hence the local answer is returned and not outcome().
    Q_EMIT answered();
    _drain();
    co_return answer;
}

// Must agree with open(): if this said yes where open() replies without asking, nothing would call
// _drain() afterwards and the entry would stay queued.
bool SecretServiceGate::_needsAsking(bool create) const {
    return _state == State::unknown || (_state == State::missing && create);
}

// The callback is queued even when the outcome is known, which keeps it behind earlier ones; it
// may run before this method returns.
void SecretServiceGate::whenOpen(bool create, std::function<void(Outcome)> then) {
    _waiting.push_back({create, std::move(then)});
    if (_state != State::asking) _drain();
}

void SecretServiceGate::_drain() {
    while (!_waiting.empty()) {
        if (_state == State::asking) return;  // answered at the end of that question
        if (_needsAsking(_waiting.front().create)) {
            // The entry stays in the queue; open() calls _drain() again once it has an answer. A
            // read (create false) followed by a write (create true) with no collection gives two
            // questions: the read gets missing, then the write's question makes the collection.
            spawn(_openFor(_waiting.front().create));
            return;
        }
        // Taken off the queue before the call, because the callback may call whenOpen() and
        // re-enter _drain().
        Waiting next = std::move(_waiting.front());
        _waiting.pop_front();
        next.then(outcome());
    }
}

QCoro::Task<> SecretServiceGate::_openFor(bool create) { co_await open(create); }

void SecretServiceGate::_report(const QString& what) const {
    qCWarning(lcStore).noquote() << QStringLiteral("secure store: %1").arg(what);
}

// The gate may be destroyed during a wait, so self is tested after each co_await before a member
// is used.
QCoro::Task<SecretServiceGate::Outcome> SecretServiceGate::_ask(bool create) {
    QPointer<SecretServiceGate> self(this);
    QDBusConnection bus = co_await connectedSessionBus();
    if (!self) co_return Outcome::unavailable;
    if (!bus.isConnected()) {
        _report(QStringLiteral("no session bus, hence no credential store"));
        co_return Outcome::unavailable;
    }
    // The Secret Service is started on this call when the bus knows how.
    QDBusPendingCall alias = bus.asyncCall(call(
        kServicePath, kServiceInterface, QStringLiteral("ReadAlias"), {QStringLiteral("default")}));
    co_await alias;
    if (!self) co_return Outcome::unavailable;
    const QDBusMessage aliasReply = alias.reply();
    if (aliasReply.type() != QDBusMessage::ReplyMessage || aliasReply.arguments().isEmpty()) {
        _report(QStringLiteral("no credential store to keep secrets in (%1)")
                    .arg(aliasReply.errorName()));
        co_return Outcome::unavailable;
    }
    const QString collection = objectPath(aliasReply.arguments().constFirst());

    if (collection.isEmpty() || collection == kNoObject) {
        if (!create) co_return Outcome::missing;
        // The desktop asks the agent for the new keyring's password.
        QVariantMap properties{{QStringLiteral("org.freedesktop.Secret.Collection.Label"),
                                QStringLiteral("Default keyring")}};
        QDBusPendingCall made =
            bus.asyncCall(call(kServicePath, kServiceInterface, QStringLiteral("CreateCollection"),
                               {QVariant::fromValue(properties), QStringLiteral("default")}));
        co_await made;
        if (!self) co_return Outcome::unavailable;
        const QDBusMessage reply = made.reply();
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() < 2) {
            _report(
                QStringLiteral("the credential store made no keyring (%1)").arg(reply.errorName()));
            co_return Outcome::refused;
        }
        const QString prompt = objectPath(reply.arguments().at(1));
        if (prompt.isEmpty() || prompt == kNoObject) co_return Outcome::open;
        const bool accepted = co_await _prompt(prompt);
        if (!self) co_return Outcome::unavailable;
        if (!accepted) _report(QStringLiteral("the agent did not make the keyring"));
        co_return accepted ? Outcome::open : Outcome::refused;
    }

    QDBusPendingCall locked =
        bus.asyncCall(QDBusMessage::createMethodCall(
                          kService, collection, QStringLiteral("org.freedesktop.DBus.Properties"),
                          QStringLiteral("Get"))
                      << kCollectionInterface << QStringLiteral("Locked"));
    co_await locked;
    if (!self) co_return Outcome::unavailable;
    const QDBusMessage lockedReply = locked.reply();
    // Get wraps the property in a variant, hence the two steps to the bool. A failed read does not
    // end the question: it goes on to Unlock as if the collection were locked.
    if (lockedReply.type() == QDBusMessage::ReplyMessage && !lockedReply.arguments().isEmpty() &&
        !lockedReply.arguments().constFirst().value<QDBusVariant>().variant().toBool())
        co_return Outcome::open;

    QDBusPendingCall unlock = bus.asyncCall(
        call(kServicePath, kServiceInterface, QStringLiteral("Unlock"),
             {QVariant::fromValue(QList<QDBusObjectPath>{QDBusObjectPath(collection)})}));
    co_await unlock;
    if (!self) co_return Outcome::unavailable;
    const QDBusMessage unlockReply = unlock.reply();
    if (unlockReply.type() != QDBusMessage::ReplyMessage || unlockReply.arguments().size() < 2) {
        _report(
            QStringLiteral("the keyring could not be unlocked (%1)").arg(unlockReply.errorName()));
        co_return Outcome::refused;
    }
    // The first argument lists what was unlocked without asking; when the second names no prompt,
    // the work is already done.
    const QString prompt = objectPath(unlockReply.arguments().at(1));
    if (prompt.isEmpty() || prompt == kNoObject) co_return Outcome::open;
    const bool accepted = co_await _prompt(prompt);
    if (!self) co_return Outcome::unavailable;
    if (!accepted) _report(QStringLiteral("the agent did not unlock the keyring"));
    co_return accepted ? Outcome::open : Outcome::refused;
}

// path is taken by value because the coroutine's frame must own it across the waits. The watch is
// a child of the gate, and the QPointer turns null if it is deleted meanwhile.
QCoro::Task<bool> SecretServiceGate::_prompt(QString path) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    QPointer<SecretPromptWatch> watch = new SecretPromptWatch(this);
    // Connected before the prompt is shown: its answer can come at once.
    bus.connect(kService, path, kPromptInterface, QStringLiteral("Completed"), watch,
                SLOT(completed(bool, QDBusVariant)));
    QDBusPendingCall shown =
        bus.asyncCall(call(path, kPromptInterface, QStringLiteral("Prompt"), {QString()}));
    co_await shown;
    if (!watch) co_return false;
    // If the prompt could not be shown, no Completed signal is expected, so waiting for one might
    // not end.
    if (shown.reply().type() != QDBusMessage::ReplyMessage) {
        watch->deleteLater();
        co_return false;
    }
    if (!watch->finished) co_await qCoro(watch.data(), &SecretPromptWatch::done);
    if (!watch) co_return false;
    const bool accepted = !watch->dismissed;
    bus.disconnect(kService, path, kPromptInterface, QStringLiteral("Completed"), watch,
                   SLOT(completed(bool, QDBusVariant)));
    // deleteLater() because this code may be running inside the watch's own done() signal.
    watch->deleteLater();
    co_return accepted;
}

}  // namespace foundation

#include "moc_secret_service_gate.cpp"
#include "secret_service_gate.moc"
