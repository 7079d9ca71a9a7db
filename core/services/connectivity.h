#pragma once

#include <QCoroTask>
#include <memory>

namespace core {

// The platform's check whether the internet can be reached.
class Connectivity {
  public:
    virtual ~Connectivity() = default;

    virtual QCoro::Task<bool> isOnline() = 0;

    // The operating system's view of the network. When it cannot tell (no
    // network-information backend on this machine), the answer is yes: the
    // request that follows finds out.
    static std::shared_ptr<Connectivity> system();
    // The one registered in the service locator (tests fix it there), else system().
    static std::shared_ptr<Connectivity> registeredOrSystem();
};

// An answer fixed by the caller (tests; a run without any network backend).
class FixedConnectivity : public Connectivity {
  public:
    explicit FixedConnectivity(bool online = true) : _online(online) {}
    void setOnline(bool online) { _online = online; }
    QCoro::Task<bool> isOnline() override;

  private:
    bool _online;
};

}  // namespace core
