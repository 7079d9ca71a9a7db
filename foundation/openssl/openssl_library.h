#pragma once

namespace foundation {

// The OpenSSL crypto library is loaded the first time the app's own code needs it (a
// provisioning code to decrypt, a call server's certificate chain to check, the MQTT
// client's certificate folder), not at start: the first window has no use for it, and
// Qt's TLS loads it by itself with the first secure connection. The OpenSSL functions
// the app calls are defined in this library (linked by the modules that call them, each
// with a copy of its own that nothing outside sees) and reach OpenSSL once it is
// loaded; without it they fail as OpenSSL reports a failure (null, 0 or -1).
struct OpenSslLibrary {
    // Loads the crypto library on first call; false when it cannot be loaded.
    static bool load();
};

}  // namespace foundation
