/*
 * Blocking helpers that share no state: whole-file writes and reads, polling of a local port, and
 * an orderly process stop.
 */
#include "testing/world_files.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QTcpSocket>
#include <QThread>

namespace testing {

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    // An error gives -1 and a short write a smaller count, so neither equals the size.
    return file.write(bytes) == bytes.size();
}

QByteArray readFileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool waitForPort(quint16 port, int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        QTcpSocket socket;
        socket.connectToHost(QStringLiteral("127.0.0.1"), port);
        // A try begun just before the deadline may overrun it by up to 200 ms.
        if (socket.waitForConnected(200)) return true;
        QThread::msleep(20);
    }
    return false;
}

void stopProcess(QProcess* process, int graceMs) {
    if (!process || process->state() == QProcess::NotRunning) return;
    process->terminate();
    // Waits again after the kill, at most one second.
    if (!process->waitForFinished(graceMs)) {
        process->kill();
        process->waitForFinished(1000);
    }
}

}  // namespace testing
