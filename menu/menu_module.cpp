#include "menu/menu_module.h"

namespace menu {

MenuModule& MenuModule::instance() {
    static MenuModule module;
    return module;
}

}  // namespace menu
