/*
 * Defines the MQTTAsync functions that MqttClient calls as forwarders into a library opened at run
 * time. The forwarders and the load check share one handle from a single accessor, so whichever
 * runs first opens the library for the others.
 */
#include "core/services/mqtt/paho_library.h"

#include <MQTTAsync.h>

#include "foundation/launch/lazy_library.h"

namespace core {

namespace {

// The first caller initialises the static while other threads wait. A null result is kept as well,
// so a failed load is not tried again until the process restarts.
void* libpaho() {
    static void* const handle = foundation::openLazyLibrary(
        {"libpaho-mqtt3as.so.1", "libpaho-mqtt3as.so"}, "The MQTT library");
    return handle;
}

}  // namespace

bool PahoLibrary::load() { return libpaho() != nullptr; }

}  // namespace core

// The last argument is the result given without the library. For creation it is a failure code,
// which leaves the client's handle null, so its connect, subscribe and disconnect return early;
// the void functions leave it empty.
PELM_LAZY_FUNCTION(core::libpaho, int, MQTTAsync_createWithOptions,
                   (MQTTAsync * handle, const char* serverURI, const char* clientId,
                    int persistence_type, void* persistence_context,
                    MQTTAsync_createOptions* options),
                   (handle, serverURI, clientId, persistence_type, persistence_context, options),
                   MQTTASYNC_FAILURE)
PELM_LAZY_FUNCTION(core::libpaho, int, MQTTAsync_setCallbacks,
                   (MQTTAsync handle, void* context, MQTTAsync_connectionLost* cl,
                    MQTTAsync_messageArrived* ma, MQTTAsync_deliveryComplete* dc),
                   (handle, context, cl, ma, dc), MQTTASYNC_FAILURE)
PELM_LAZY_FUNCTION(core::libpaho, int, MQTTAsync_setConnected,
                   (MQTTAsync handle, void* context, MQTTAsync_connected* co),
                   (handle, context, co), MQTTASYNC_FAILURE)
PELM_LAZY_FUNCTION(core::libpaho, int, MQTTAsync_connect,
                   (MQTTAsync handle, const MQTTAsync_connectOptions* options), (handle, options),
                   MQTTASYNC_FAILURE)
PELM_LAZY_FUNCTION(core::libpaho, int, MQTTAsync_disconnect,
                   (MQTTAsync handle, const MQTTAsync_disconnectOptions* options),
                   (handle, options), MQTTASYNC_FAILURE)
PELM_LAZY_FUNCTION(core::libpaho, int, MQTTAsync_isConnected, (MQTTAsync handle), (handle), 0)
PELM_LAZY_FUNCTION(core::libpaho, int, MQTTAsync_subscribe,
                   (MQTTAsync handle, const char* topic, int qos,
                    MQTTAsync_responseOptions* response),
                   (handle, topic, qos, response), MQTTASYNC_FAILURE)
PELM_LAZY_FUNCTION(core::libpaho, void, MQTTAsync_destroy, (MQTTAsync * handle), (handle), )
PELM_LAZY_FUNCTION(core::libpaho, void, MQTTAsync_free, (void* ptr), (ptr), )
PELM_LAZY_FUNCTION(core::libpaho, void, MQTTAsync_freeMessage, (MQTTAsync_message * *msg), (msg), )
