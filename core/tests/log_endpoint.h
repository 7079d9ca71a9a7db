#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSslCertificate>
#include <QSslServer>
#include <QTemporaryDir>

// A stand-in for the remote log endpoint: HTTPS on 127.0.0.1 with a certificate
// made at start (openssl, self-signed, nothing committed), answering every
// request with `status` and recording it. trust() names its certificate in the
// installation setting PELM_EXTRA_CA_FILE, as an installation with a private CA does.
class LogEndpoint : public QObject {
  public:
    struct Request {
        QByteArray method;
        QByteArray path;
        QMap<QByteArray, QByteArray> headers;  // names in lower case
        QByteArray body;
    };

    bool start();
    void trust() const;
    quint16 port() const { return _server.serverPort(); }

    int status = 200;
    QList<Request> requests;

  private:
    void _read(QSslSocket* socket);

    QTemporaryDir _dir;
    QSslServer _server;
    QSslCertificate _certificate;
    QMap<QSslSocket*, QByteArray> _buffers;
};
