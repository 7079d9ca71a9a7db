/*
 * Serves HTTPS on the loopback address, one request for each connection. start() has the openssl
 * tool write a key and a certificate to the temporary folder, loads both into the server and
 * listens. From then on the event loop drives it: _read() gathers a socket's bytes in _buffers
 * until a request is whole, records it and answers. trust() names the certificate file that
 * start() writes, so start() goes first.
 */
#include "log_endpoint.h"

#include <QFile>
#include <QProcess>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>

bool LogEndpoint::start() {
    const QString key = _dir.filePath(QStringLiteral("key.pem"));
    const QString cert = _dir.filePath(QStringLiteral("cert.pem"));
    QProcess openssl;
    openssl.start(
        QStringLiteral("openssl"),
        {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out", cert, "-days",
         "1", "-subj", "/CN=localhost", "-addext", "subjectAltName=IP:127.0.0.1,DNS:localhost"});
    // Also false when the tool cannot be started, so a machine without openssl ends here.
    if (!openssl.waitForFinished(30'000) || openssl.exitCode() != 0) return false;
    QFile certFile(cert), keyFile(key);
    if (!certFile.open(QIODevice::ReadOnly) || !keyFile.open(QIODevice::ReadOnly)) return false;
    _certificate = QSslCertificate(certFile.readAll(), QSsl::Pem);
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    config.setLocalCertificate(_certificate);
    config.setPrivateKey(QSslKey(keyFile.readAll(), QSsl::Rsa, QSsl::Pem));
    config.setPeerVerifyMode(QSslSocket::VerifyNone);  // clients are not asked for certificates
    _server.setSslConfiguration(config);
    // For QSslServer this signal follows the TLS handshake, so the sockets taken here deliver
    // decrypted bytes.
    connect(&_server, &QTcpServer::pendingConnectionAvailable, this, [this] {
        // The queue is emptied in one go, as several connections may be waiting; a null pointer
        // ends the loop.
        while (auto* socket = qobject_cast<QSslSocket*>(_server.nextPendingConnection())) {
            connect(socket, &QSslSocket::readyRead, this, [this, socket] { _read(socket); });
            connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QObject::destroyed, this, [this, socket] { _buffers.remove(socket); });
        }
    });
    // No port is given, so the system picks a free one, which port() then reports.
    return _server.listen(QHostAddress::LocalHost);
}

void LogEndpoint::trust() const {
    // As an installation trusts a private CA: the extra CA file setting.
    qputenv("PELM_EXTRA_CA_FILE", QFile::encodeName(_dir.filePath(QStringLiteral("cert.pem"))));
}

void LogEndpoint::_read(QSslSocket* socket) {
    // A request may arrive in pieces: the entry, made empty at the first one, keeps the bytes
    // between calls.
    QByteArray& buffer = _buffers[socket];
    buffer += socket->readAll();
    const qsizetype end = buffer.indexOf("\r\n\r\n");
    if (end < 0) return;
    Request request;
    // Splitting at the line feed leaves a carriage return on each line, which trimmed() takes off
    // below.
    const QList<QByteArray> lines = buffer.left(end).split('\n');
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    request.method = first.value(0);
    request.path = first.value(1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        // Only the first colon divides name and value: "Host: localhost:8443" gives "host" and
        // "localhost:8443".
        const qsizetype colon = lines[i].indexOf(':');
        if (colon > 0)
            request.headers.insert(lines[i].left(colon).trimmed().toLower(),
                                   lines[i].mid(colon + 1).trimmed());
    }
    // Without this header the value is empty and converts to 0, so the request has no body.
    const qsizetype length = request.headers.value("content-length").toLongLong();
    // The 4 is the length of the blank-line mark. With end at 100 and a length of 20, the request
    // is whole at 124 bytes; before that, the next call parses the headers again.
    if (buffer.size() < end + 4 + length) return;
    request.body = buffer.mid(end + 4, length);
    buffer.clear();
    requests << request;
    const QByteArray body = "{\"ok\":true}";
    socket->write("HTTP/1.1 " + QByteArray::number(status) +
                  " Status\r\nContent-Type: application/json\r\n"
                  "Content-Length: " +
                  QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
    // Qt sends the bytes still waiting before it closes, so the answer is not cut off.
    socket->disconnectFromHost();
}
