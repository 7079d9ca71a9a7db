#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>

// Small file and process steps the test worlds (broker, SIP servers) share.
namespace testing {

// Writes `bytes` to `path`, replacing it; false when it could not be written whole.
bool writeFile(const QString& path, const QByteArray& bytes);
// The file's bytes, or empty when it cannot be read.
QByteArray readFileBytes(const QString& path);
// True once something accepts TCP connections on 127.0.0.1:`port`, false after `timeoutMs`.
bool waitForPort(quint16 port, int timeoutMs);
// Terminates a running process, kills it after `graceMs`.
void stopProcess(QProcess* process, int graceMs);

}  // namespace testing
