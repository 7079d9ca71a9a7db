#include "calling/calling_module.h"

namespace calling {

CallingModule& CallingModule::instance() {
    static CallingModule module;
    return module;
}

}  // namespace calling
