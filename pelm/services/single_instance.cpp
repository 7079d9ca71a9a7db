#include "pelm/services/single_instance.h"

#include <unistd.h>

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QPointer>
#include <QStandardPaths>

#include "core/config/env.h"
#include "foundation/log/categories.h"

namespace pelm {

namespace {
// A handshake line keeps strangers' bytes from being taken for arguments.
const QByteArray kMagic = QByteArrayLiteral("PELM-ACTIVATE-1");
constexpr qint64 kMaxMessage = 64 * 1024;

// True when the socket's folder is this user's alone (the runtime folder): nobody else
// can reach a socket in it, whatever the socket's own mode.
bool inPrivateFolder(const QString& socketPath) {
    const QFileInfo socket(socketPath);
    if (!socket.isAbsolute()) return false;
    const QFileInfo folder(socket.absolutePath());
    constexpr QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                                QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                                QFileDevice::WriteOther | QFileDevice::ExeOther;
    return folder.isDir() && folder.ownerId() == ::getuid() && !(folder.permissions() & others);
}
}  // namespace

SingleInstance::SingleInstance(QString name, QObject* parent)
    : QObject(parent), _name(name.isEmpty() ? defaultName() : std::move(name)) {
    connect(&_server, &QLocalServer::newConnection, this, &SingleInstance::_onConnection);
}

SingleInstance::~SingleInstance() { _server.close(); }

QString SingleInstance::defaultName() {
    const QByteArray user = QByteArray::number(qulonglong(::getuid()));
    const QByteArray key = QCryptographicHash::hash(core::Env::appBundleId().toUtf8() + '/' + user,
                                                    QCryptographicHash::Sha1)
                               .toHex()
                               .left(16);
    QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    const QString file = QStringLiteral("pelm-") + QString::fromLatin1(key);
    if (runtime.isEmpty()) return file;  // Qt places it in its temporary folder
    return runtime + QLatin1Char('/') + file;
}

bool SingleInstance::sendToRunning(const QStringList& arguments, int timeoutMs) {
    QLocalSocket socket;
    socket.connectToServer(_name);
    if (!socket.waitForConnected(timeoutMs)) return false;
    QByteArray payload;
    {
        QDataStream out(&payload, QIODevice::WriteOnly);
        out << arguments;
    }
    QByteArray message = kMagic + '\n';
    QDataStream out(&message, QIODevice::Append);
    out << payload;
    socket.write(message);
    if (!socket.waitForBytesWritten(timeoutMs)) return false;
    // The running instance closes the connection once it read the message.
    socket.waitForDisconnected(timeoutMs);
    return true;
}

bool SingleInstance::listen() {
    // Outside a private folder the socket is made for its user only, which costs a
    // folder made and removed on the way (slow on a busy disk); inside one it needs not.
    _server.setSocketOptions(inPrivateFolder(_name) ? QLocalServer::NoOptions
                                                    : QLocalServer::UserAccessOption);
    if (_server.listen(_name)) return true;
    // A socket left by a run that crashed: nobody answers on it.
    QLocalSocket probe;
    probe.connectToServer(_name);
    if (probe.waitForConnected(200)) {
        qCWarning(foundation::lcShell) << "Another instance listens already";
        return false;
    }
    QLocalServer::removeServer(_name);
    if (_server.listen(_name)) return true;
    qCWarning(foundation::lcShell) << "Cannot listen for later launches:" << _server.errorString();
    return false;
}

void SingleInstance::_onConnection() {
    while (QLocalSocket* socket = _server.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        QPointer<QLocalSocket> guarded(socket);
        connect(socket, &QLocalSocket::readyRead, this, [this, guarded] {
            if (!guarded) return;
            QLocalSocket* s = guarded.data();
            if (s->bytesAvailable() > kMaxMessage + kMagic.size() + 8) {
                s->abort();
                return;
            }
            QByteArray all = s->peek(s->bytesAvailable());
            const int newline = all.indexOf('\n');
            if (newline < 0) return;  // wait for more
            if (all.left(newline) != kMagic) {
                s->abort();
                return;
            }
            QDataStream in(all.mid(newline + 1));
            QByteArray payload;
            in.startTransaction();
            in >> payload;
            if (!in.commitTransaction()) return;  // incomplete: wait for more
            QStringList arguments;
            QDataStream args(payload);
            args >> arguments;
            s->readAll();
            s->disconnectFromServer();
            if (args.status() != QDataStream::Ok) return;
            Q_EMIT activated(arguments);
        });
    }
}

}  // namespace pelm

#include "moc_single_instance.cpp"
