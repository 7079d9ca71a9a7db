#pragma once

#include <QObject>
#include <QVariantMap>

namespace core {

// The push messages the user opened by tapping them, as their data maps. A push
// service of the platform emits them here; screens that open what a message names
// listen while they exist.
class PushMessages : public QObject {
    Q_OBJECT

  public:
    static PushMessages& instance();

  Q_SIGNALS:
    void messageOpened(const QVariantMap& data);

  private:
    PushMessages() = default;
};

}  // namespace core
