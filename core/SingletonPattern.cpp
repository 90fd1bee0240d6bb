/*
 * Demangles a type's name and cuts its enclosing scopes, falling back to the raw name when
 * demangling fails.
 */
#include "core/SingletonPattern.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

std::string SingletonClassName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // Drop namespaces, but not the "::" inside template arguments.
    size_t cut = name.find('<');
    // The search ends at the first '<', so a::Box<b::C> is cut after "a::" and gives Box<b::C>.
    size_t lastScope = name.rfind("::", cut == std::string::npos ? std::string::npos : cut);
    return lastScope == std::string::npos ? name : name.substr(lastScope + 2);
}
