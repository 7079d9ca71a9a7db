#pragma once

#include <QObject>

namespace foundation::net {

// Lets a caller cancel requests it started; a cancelled request fails with the
// kind `cancelled`.
class CancelToken : public QObject {
    Q_OBJECT

  public:
    using QObject::QObject;

    bool isCancelled() const { return cancelled_; }
    void cancel() {
        if (cancelled_) return;
        cancelled_ = true;
        Q_EMIT cancelled();
    }

  Q_SIGNALS:
    void cancelled();

  private:
    bool cancelled_ = false;
};

}  // namespace foundation::net
