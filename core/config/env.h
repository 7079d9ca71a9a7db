#pragma once

#include <QString>

namespace core {

// Configuration constants of the whole process.
struct Env {
    // The backend's API path: the base address is "https://" + domain + "/" + apiVersion.
    static QString apiVersion();
    // The application's bundle identifier (a build setting).
    static QString appBundleId();
    // The public STUN server of calls, host:port (a build setting).
    static QString stunServer();
};

}  // namespace core
