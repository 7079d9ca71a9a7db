#pragma once

#include <QObject>

namespace foundation::net {

// Lets a caller cancel requests it started; a cancelled request fails with the
// kind `cancelled`.
class CancelToken : public QObject {
    Q_OBJECT

  public:
    using QObject::QObject;

    bool isCancelled() const { return _cancelled; }
    void cancel() {
        if (_cancelled) return;
        _cancelled = true;
        Q_EMIT cancelled();
    }

  Q_SIGNALS:
    void cancelled();

  private:
    bool _cancelled = false;
};

}  // namespace foundation::net
