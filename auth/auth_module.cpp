#include "auth/auth_module.h"

namespace auth {

AuthModule& AuthModule::instance() {
    static AuthModule module;
    return module;
}

}  // namespace auth
