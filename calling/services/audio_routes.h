#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

namespace calling {

// The call's audio output on the desktop: the loudspeaker/earpiece choice of a
// phone becomes a choice among the system's output devices.
class AudioRoutes : public QObject {
    Q_OBJECT
  public:
    struct Route {
        QByteArray id;
        QString name;
        bool operator==(const Route&) const = default;
    };

    explicit AudioRoutes(QObject* parent = nullptr);

    QList<Route> available() const;
    Route current() const;
    // False (and `failed` emitted) when the device is gone; the call goes on on
    // the route it had.
    bool switchTo(const QByteArray& id);
    // The device last chosen for a call in this run (empty: the default one):
    // the ring tone of the next call plays there.
    static QByteArray chosenForCalls();

  Q_SIGNALS:
    void changed(const calling::AudioRoutes::Route& route);
    void failed(const QString& name);

  private:
    QByteArray _chosen;
};

}  // namespace calling
