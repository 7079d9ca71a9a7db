#pragma once

namespace core {

// The MQTT library (Paho) is loaded with the first client, not at start: the broker
// is reached only after sign-in, and Paho brings the TLS libraries with it. The
// MQTTAsync_* functions the client calls are defined here and reach the library once
// it is loaded; without it, creating a client fails and the client reports so.
struct PahoLibrary {
    // Loads Paho on first call; false when it cannot be loaded.
    static bool load();
};

}  // namespace core
