#pragma once

#include <QString>
#include <typeindex>

namespace foundation {

// The readable (demangled) name of a type, for error messages.
QString typeName(std::type_index type);

}  // namespace foundation
