#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <optional>

namespace core {

// The core module's small local store: a box and the names of its two keys.
class CoreLocalService {
  public:
    CoreLocalService(QString boxName, QString fCMTokenKey, QString splashIndexKey)
        : _boxName(std::move(boxName)),
          _fCMTokenKey(std::move(fCMTokenKey)),
          _splashIndexKey(std::move(splashIndexKey)) {}
    virtual ~CoreLocalService() = default;

    // Opens the box (creating it when it does not exist).
    virtual QCoro::Task<> initialize() = 0;
    // The stored push-messaging token; nothing on the desktop writes it.
    virtual std::optional<QString> fCMToken() const = 0;
    // The splash picture to show at the next start.
    virtual std::optional<int> splashIndex() const = 0;
    virtual QCoro::Task<> saveSplashIndex(int index) = 0;

    const QString& boxName() const { return _boxName; }

  protected:
    QString _boxName;
    QString _fCMTokenKey;
    QString _splashIndexKey;
};

}  // namespace core
