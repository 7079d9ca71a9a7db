#include "core/services/p2p/sip/voip_engine_process.h"

#include <sys/socket.h>
#include <sys/types.h>

#include <QCoreApplication>
#include <QDir>
#include <QJsonDocument>
#include <QStandardPaths>
#include <algorithm>

#include "foundation/log/categories.h"
#include "foundation/time/clock.h"

namespace core {

namespace {

constexpr qsizetype maxLine = 64 * 1024;
// The delay before the n-th restart in a row: 0.5 s, 1 s, 2 s … at most 30 s.
qint64 restartDelayMs(int failuresInRow) {
    return std::min<qint64>(30000, 500LL << std::min(failuresInRow, 6));
}

}  // namespace

VoipEngineProcess::VoipEngineProcess(QObject* parent) : VoipChannel(parent) {
    _server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&_server, &QLocalServer::newConnection, this, &VoipEngineProcess::_onNewConnection);
}

VoipEngineProcess::~VoipEngineProcess() {
    _open = false;
    _closing = true;
    _endWaits(QStringLiteral("the engine channel was closed"));
    if (_socket) _socket->disconnectFromServer();
    // The engine ends by itself once the socket is closed (after unregistering);
    // give it that moment, then make sure.
    for (QProcess* process : {_process.data(), _leaving.data()}) {
        if (!process) continue;
        process->disconnect(this);
        if (process->state() != QProcess::NotRunning && !process->waitForFinished(1500)) {
            process->kill();
            process->waitForFinished(500);
        }
        delete process;
    }
}

// The app's own engine only: an installation missing it has no TLS calls
// (the start fails and says so), it never borrows another one.
QString VoipEngineProcess::enginePath() {
    const QString fromEnv = qEnvironmentVariable("PELM_VOIP_ENGINE");
    if (!fromEnv.isEmpty()) return fromEnv;
    return QCoreApplication::applicationDirPath() + QStringLiteral("/pelm-voip-engine");
}

qint64 VoipEngineProcess::processId() const { return _process ? _process->processId() : 0; }

void VoipEngineProcess::open() {
    if (_open) return;
    _open = true;
    _closing = false;
    _start();
}

void VoipEngineProcess::_start() {
    ++_generation;
    if (!_dir || !_dir->isValid()) {
        // QTemporaryDir makes its folder with mode 0700.
        QString base = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
        if (base.isEmpty()) base = QDir::tempPath();
        _dir = std::make_unique<QTemporaryDir>(base + QStringLiteral("/pelm-voip-XXXXXX"));
    }
    const QString path = _dir->filePath(QStringLiteral("engine.sock"));
    _server.close();
    QLocalServer::removeServer(path);
    if (!_dir->isValid() || !_server.listen(path)) {
        qCWarning(foundation::lcCore) << "VoIP engine: no private socket";
        _scheduleRestart();
        return;
    }
    auto* process = new QProcess(this);
    process->setProcessChannelMode(QProcess::SeparateChannels);
    process->setStandardOutputFile(QProcess::nullDevice());
    // Its diagnostics come on stderr: read that channel.
    process->setReadChannel(QProcess::StandardError);
    connect(process, &QProcess::readyReadStandardError, this, [process] {
        // The engine writes no secrets; its lines are diagnostics for the console.
        // Read first: a disabled debug category skips the whole logging statement.
        while (process->canReadLine()) {
            const QByteArray line = process->readLine().trimmed();
            qCDebug(foundation::lcCore).noquote() << line;
        }
    });
    connect(process, &QProcess::finished, this, [this, process] {
        if (process == _process) _onFinished();
    });
    connect(process, &QProcess::errorOccurred, this, [this, process](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart && process == _process) _onFinished();
    });
    _process = process;
    process->start(enginePath(), {QStringLiteral("--socket"), path});
}

void VoipEngineProcess::_onNewConnection() {
    while (QLocalSocket* socket = _server.nextPendingConnection()) {
        // Only our own child may speak for the engine.
        struct ucred peer {};
        socklen_t len = sizeof(peer);
        const bool ours = getsockopt(int(socket->socketDescriptor()), SOL_SOCKET, SO_PEERCRED,
                                     &peer, &len) == 0 &&
                          _process && peer.pid == _process->processId() && !_socket;
        if (!ours) {
            qCWarning(foundation::lcCore) << "VoIP engine: a stranger connected; refused";
            socket->abort();
            socket->deleteLater();
            continue;
        }
        _socket = socket;
        socket->setParent(this);
        connect(socket, &QLocalSocket::readyRead, this, &VoipEngineProcess::_onReadyRead);
        // Nothing else may connect now.
        _server.close();
        for (const QByteArray& line : std::as_const(_queued)) socket->write(line);
        _queued.clear();
        socket->flush();
    }
}

void VoipEngineProcess::_onReadyRead() {
    QLocalSocket* socket = _socket;
    if (!socket) return;
    while (socket->canReadLine()) {
        const QByteArray line = socket->readLine(maxLine + 1);
        if (line.size() > maxLine) break;
        const QJsonDocument doc = QJsonDocument::fromJson(line);
        if (!doc.isObject()) continue;
        const QJsonObject message = doc.object();
        if (message.contains(QStringLiteral("report"))) {
            const QString name = message.value(QStringLiteral("report")).toString();
            if (name == QLatin1String("registered")) _failuresInRow = 0;
            Q_EMIT report(name, message.value(QStringLiteral("args")));
            if (!_socket) return;
            continue;
        }
        const qint64 id = message.value(QStringLiteral("id")).toInteger();
        QPointer<VoipPendingReply> pending = _pending.take(id);
        if (!pending) continue;
        if (message.contains(QStringLiteral("error")))
            pending->finish({}, message.value(QStringLiteral("error")).toString());
        else
            pending->finish(message.value(QStringLiteral("result")), {});
    }
}

void VoipEngineProcess::_send(const QJsonObject& message) {
    QByteArray line = QJsonDocument(message).toJson(QJsonDocument::Compact);
    line.append('\n');
    if (_socket && _socket->state() == QLocalSocket::ConnectedState) {
        _socket->write(line);
        _socket->flush();
    } else {
        _queued.append(line);
    }
}

QCoro::Task<QJsonValue> VoipEngineProcess::invoke(QString method, QJsonValue args) {
    if (!_open) throw VoipChannelError("the engine is not running");
    const qint64 id = ++_nextId;
    QPointer<VoipPendingReply> pending = new VoipPendingReply(this);
    _pending.insert(id, pending);
    QJsonObject message{{QStringLiteral("id"), id}, {QStringLiteral("method"), method}};
    if (!args.isUndefined() && !args.isNull()) message.insert(QStringLiteral("args"), args);
    _send(message);
    auto answer = pending->answer(std::chrono::milliseconds(requestTimeoutMs));
    co_await answer;
    if (!pending) throw VoipChannelError("the engine channel is gone");
    const bool finished = pending->finished;
    const QJsonValue result = pending->result;
    const QString error = pending->error;
    pending->deleteLater();
    if (!finished) {
        _pending.remove(id);
        throw VoipChannelError("the engine did not answer " + method.toStdString());
    }
    if (!error.isEmpty()) throw VoipChannelError(error.toStdString());
    if (method == QLatin1String("setConfigs")) _lastConfigs = args;
    co_return result;
}

void VoipEngineProcess::_endWaits(const QString& why) {
    // A request's answer reaches its coroutine a loop turn after it is given,
    // and no later turn may come (the process may be ending): every reply, those
    // answered already and not yet taken too, resumes its coroutine now.
    _failAll(why);
    const QList<VoipPendingReply*> replies =
        findChildren<VoipPendingReply*>(Qt::FindDirectChildrenOnly);
    for (VoipPendingReply* reply : replies) {
        reply->finish({}, why);
        reply->resumeNow();
    }
}

void VoipEngineProcess::_failAll(const QString& why) {
    const auto pending = std::exchange(_pending, {});
    for (const QPointer<VoipPendingReply>& p : pending)
        if (p) p->finish({}, why);
    _queued.clear();
}

void VoipEngineProcess::_onFinished() {
    QProcess* process = _process;
    _process = nullptr;
    if (process) process->deleteLater();
    if (_socket) {
        _socket->disconnect(this);
        _socket->deleteLater();
        _socket = nullptr;
    }
    if (_closing || !_open) return;
    qCWarning(foundation::lcCore) << "VoIP engine stopped unasked; starting a new one";
    _failAll(QStringLiteral("the engine stopped"));
    Q_EMIT engineLost();
    _scheduleRestart();
}

void VoipEngineProcess::_scheduleRestart() {
    const quint64 generation = _generation;
    const qint64 delay = restartDelayMs(_failuresInRow++);
    foundation::after(delay, this, [this, generation] {
        if (!_open || _closing || generation != _generation || _process) return;
        ++_restarts;
        _start();
        // The engine starts with its defaults: write the last configuration again.
        if (_lastConfigs) {
            QJsonObject message{{QStringLiteral("id"), ++_nextId},
                                {QStringLiteral("method"), QStringLiteral("setConfigs")},
                                {QStringLiteral("args"), *_lastConfigs}};
            _send(message);
        }
    });
}

void VoipEngineProcess::close() {
    if (!_open) return;
    _open = false;
    _closing = true;
    ++_generation;
    _failAll(QStringLiteral("the engine channel was closed"));
    if (_socket) {
        // Let go of the old engine's socket: the next open() accepts only a
        // new engine, and a kept socket would turn that one away as a stranger.
        _socket->flush();
        _socket->disconnect(this);
        _socket->disconnectFromServer();
        _socket->deleteLater();
        _socket = nullptr;
    }
    _server.close();
    if (QProcess* process = _process) {
        // It unregisters and ends by itself; make sure it does within a bound.
        foundation::after(2500, process, [process] {
            if (process->state() != QProcess::NotRunning) process->kill();
        });
        process->disconnect(this);
        connect(process, &QProcess::finished, process, &QObject::deleteLater);
        if (_leaving && _leaving->state() != QProcess::NotRunning) _leaving->kill();
        _leaving = process;
        _process = nullptr;
    }
}

}  // namespace core

#include "moc_voip_engine_process.cpp"
