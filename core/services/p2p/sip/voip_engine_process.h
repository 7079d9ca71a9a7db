#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <chrono>
#include <coroutine>
#include <memory>
#include <optional>
#include <utility>

#include "core/services/p2p/sip/voip_channel.h"

namespace core {

// One request waiting for the engine's answer. The reply resumes the coroutine
// that waits for it itself: on the loop turn after its answer, at its time-out,
// or at once when the channel goes (resumeNow). A queued signal would be lost
// with the reply or with the event loop, and its coroutine never resumed.
class VoipPendingReply : public QObject {
    Q_OBJECT

  public:
    explicit VoipPendingReply(QObject* parent = nullptr) : QObject(parent) {
        _timer.setSingleShot(true);
        connect(&_timer, &QTimer::timeout, this, &VoipPendingReply::resumeNow);
    }
    void finish(QJsonValue result, QString error) {
        if (finished) return;
        finished = true;
        this->result = std::move(result);
        this->error = std::move(error);
        if (_waiting)
            QMetaObject::invokeMethod(this, &VoipPendingReply::resumeNow, Qt::QueuedConnection);
    }
    // Resumes the waiting coroutine now, answered or not.
    void resumeNow() {
        _timer.stop();
        if (auto waiting = std::exchange(_waiting, {})) waiting.resume();
    }

    // co_await reply.answer(timeout): until the answer, the time-out or resumeNow().
    struct Answer {
        VoipPendingReply* reply;
        std::chrono::milliseconds timeout;
        bool await_ready() const noexcept { return reply->finished; }
        void await_suspend(std::coroutine_handle<> waiting) noexcept {
            reply->_waiting = waiting;
            reply->_timer.start(timeout);
        }
        void await_resume() const noexcept {}
    };
    Answer answer(std::chrono::milliseconds timeout) { return Answer{this, timeout}; }

    bool finished = false;
    QJsonValue result;
    QString error;

  private:
    std::coroutine_handle<> _waiting;
    QTimer _timer;
};

// The engine as a child process ("pelm-voip-engine"), spoken to over a local
// socket in a folder only this user can enter, one JSON message per line:
//     → {"id": 7, "method": "register", "args": [...]}
//     ← {"id": 7, "result": ...} or {"id": 7, "error": "..."}
//     ← {"report": "registered", "args": ...}
// Only the started child may connect. When it dies unasked, the channel says
// so (engineLost), fails what was waiting, and starts a new one after a growing
// delay, with the last configuration written again.
class VoipEngineProcess : public VoipChannel {
    Q_OBJECT

  public:
    explicit VoipEngineProcess(QObject* parent = nullptr);
    ~VoipEngineProcess() override;

    void open() override;
    void close() override;
    bool isOpen() const override { return _open; }
    QCoro::Task<QJsonValue> invoke(QString method, QJsonValue args) override;

    // The program: $PELM_VOIP_ENGINE, else "pelm-voip-engine" beside the app.
    static QString enginePath();
    // The running child's process id (0 when none); tests end it to see a crash.
    qint64 processId() const;
    // Restarts after an unasked exit so far.
    int restarts() const { return _restarts; }

    // How long a request waits for its answer, and for the engine to connect.
    static constexpr int requestTimeoutMs = 10000;

  private:
    void _start();
    void _onNewConnection();
    void _onReadyRead();
    void _onFinished();
    void _send(const QJsonObject& message);
    void _failAll(const QString& why);
    // Fails what waits and resumes the waiting coroutines at once (the channel goes).
    void _endWaits(const QString& why);
    void _scheduleRestart();

    bool _open = false;
    bool _closing = false;
    std::unique_ptr<QTemporaryDir> _dir;
    QLocalServer _server;
    QPointer<QLocalSocket> _socket;
    QPointer<QProcess> _process;
    QPointer<QProcess> _leaving;  // closed, unregistering before it ends
    QList<QByteArray> _queued;    // lines written before the engine connected
    QHash<qint64, QPointer<VoipPendingReply>> _pending;
    qint64 _nextId = 0;
    std::optional<QJsonValue> _lastConfigs;
    int _restarts = 0;
    int _failuresInRow = 0;
    quint64 _generation = 0;
};

}  // namespace core
