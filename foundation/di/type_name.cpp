/*
 * Turns a type's internal name into readable text with __cxa_demangle, whose buffer must be
 * released with std::free, and falls back to the raw name when that fails.
 */
#include "foundation/di/type_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace foundation {

QString typeName(std::type_index type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return QString::fromUtf8(status == 0 && demangled ? demangled.get() : type.name());
}

}  // namespace foundation
