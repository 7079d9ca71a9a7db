#pragma once

#include <QCoroTask>
#include <QLabel>
#include <QPointer>
#include <QTimer>

namespace foundation::net {
class HttpClient;
}

namespace pelm {

// The strip at the top of the home window while the server cannot be reached: the lists
// below keep their stored rows, and this says they are not fresh. It follows the shared
// HTTP client (a refused or timed-out request shows it, any answer hides it) and, while
// shown, asks the server itself every `probeIntervalMs` without credentials, so it goes
// away on its own once the server is back.
class ServerStatusBar : public QLabel {
    Q_OBJECT

  public:
    static constexpr int probeIntervalMs = 5000;

    explicit ServerStatusBar(QWidget* parent = nullptr);

    bool offline() const { return _offline; }
    void setOffline(bool offline);

  private:
    QCoro::Task<> _probe();
    void _retranslate();

    QPointer<foundation::net::HttpClient> _http;
    QTimer _timer;
    bool _offline = false;
    bool _probing = false;
};

}  // namespace pelm
