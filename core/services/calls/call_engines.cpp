/*
 * Holds the process-wide slots of the running engines, picks one by account type and tears them
 * all down.
 */
#include "core/services/calls/call_engines.h"

namespace core {

CallEngines& CallEngines::instance() {
    static CallEngines engines;
    return engines;
}

CallEngine* CallEngines::forAccount(bool isWss) const {
    return isWss ? webRtcMain.data() : tls.data();
}

void CallEngines::disposeAll() {
    for (QPointer<CallEngine>* engine : {&webRtcMain, &webRtcSecond, &tls}) {
        // The slot is emptied before dispose(), so code that runs during it no longer finds this
        // engine here.
        CallEngine* running = engine->data();
        *engine = nullptr;
        if (!running) continue;
        running->dispose();
        running->deleteLater();
    }
}

}  // namespace core
