#include "core/services/mqtt/paho_library.h"

#include <MQTTAsync.h>
#include <dlfcn.h>

#include "foundation/log/categories.h"

namespace core {

namespace {

void* libpaho() {
    static void* const handle = []() -> void* {
        for (const char* name : {"libpaho-mqtt3as.so.1", "libpaho-mqtt3as.so"}) {
            if (void* h = dlopen(name, RTLD_NOW | RTLD_LOCAL)) return h;
        }
        const char* why = dlerror();
        qCWarning(foundation::lcCore)
            << "The MQTT library could not be loaded:" << (why ? why : "not found");
        return nullptr;
    }();
    return handle;
}

template <class Fn>
Fn* symbol(const char* name) {
    void* lib = libpaho();
    return lib ? reinterpret_cast<Fn*>(dlsym(lib, name)) : nullptr;
}

}  // namespace

bool PahoLibrary::load() { return libpaho() != nullptr; }

}  // namespace core

// Each function looks its symbol up once. Without the library, or a symbol it lacks,
// the call does nothing and gives `fallback`.
#define PELM_PAHO_FORWARD(ret, name, params, args, fallback)           \
    extern "C" ret name params {                                       \
        static auto* const fn = core::symbol<decltype(::name)>(#name); \
        if (!fn) return fallback;                                      \
        return fn args;                                                \
    }

PELM_PAHO_FORWARD(int, MQTTAsync_createWithOptions,
                  (MQTTAsync * handle, const char* serverURI, const char* clientId,
                   int persistence_type, void* persistence_context,
                   MQTTAsync_createOptions* options),
                  (handle, serverURI, clientId, persistence_type, persistence_context, options),
                  MQTTASYNC_FAILURE)
PELM_PAHO_FORWARD(int, MQTTAsync_setCallbacks,
                  (MQTTAsync handle, void* context, MQTTAsync_connectionLost* cl,
                   MQTTAsync_messageArrived* ma, MQTTAsync_deliveryComplete* dc),
                  (handle, context, cl, ma, dc), MQTTASYNC_FAILURE)
PELM_PAHO_FORWARD(int, MQTTAsync_setConnected,
                  (MQTTAsync handle, void* context, MQTTAsync_connected* co), (handle, context, co),
                  MQTTASYNC_FAILURE)
PELM_PAHO_FORWARD(int, MQTTAsync_connect,
                  (MQTTAsync handle, const MQTTAsync_connectOptions* options), (handle, options),
                  MQTTASYNC_FAILURE)
PELM_PAHO_FORWARD(int, MQTTAsync_disconnect,
                  (MQTTAsync handle, const MQTTAsync_disconnectOptions* options), (handle, options),
                  MQTTASYNC_FAILURE)
PELM_PAHO_FORWARD(int, MQTTAsync_isConnected, (MQTTAsync handle), (handle), 0)
PELM_PAHO_FORWARD(int, MQTTAsync_subscribe,
                  (MQTTAsync handle, const char* topic, int qos,
                   MQTTAsync_responseOptions* response),
                  (handle, topic, qos, response), MQTTASYNC_FAILURE)
PELM_PAHO_FORWARD(void, MQTTAsync_destroy, (MQTTAsync * handle), (handle), )
PELM_PAHO_FORWARD(void, MQTTAsync_free, (void* ptr), (ptr), )
PELM_PAHO_FORWARD(void, MQTTAsync_freeMessage, (MQTTAsync_message * *msg), (msg), )
