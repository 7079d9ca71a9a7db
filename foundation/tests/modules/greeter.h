#pragma once

#include <QString>
#include <QtPlugin>

// The interface of the module the tests load on demand.
class Greeter {
  public:
    virtual ~Greeter() = default;
    virtual QString greet(const QString& name) const = 0;
};

#define PelmGreeter_iid "vn.pelm.tests.Greeter/1"
Q_DECLARE_INTERFACE(Greeter, PelmGreeter_iid)

// An interface no module implements.
class Unimplemented {
  public:
    virtual ~Unimplemented() = default;
};
Q_DECLARE_INTERFACE(Unimplemented, "vn.pelm.tests.Unimplemented/1")
