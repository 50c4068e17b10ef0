/*
 * Keeps the parts of Singleton that need no template: making a readable type name and reporting
 * the two ways resolution can go wrong.
 */
#include "core/Singleton.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace rg::singleton_detail {

std::string TypeName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so the pointer must release it with free,
    // not delete.
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    std::string name = (status == 0 && demangled) ? demangled.get() : type.name();
    // Keep the last name of a qualified one, ignoring "::" inside template arguments.
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] == '<') ++depth;
        if (name[i] == '>') --depth;
        // For "rg::Pool<a::B>" the first "::" moves start to 4, the inner one sits at depth 1 and
        // is skipped, leaving "Pool<a::B>".
        if (depth == 0 && name.compare(i, 2, "::") == 0) start = i + 2;
    }
    return name.substr(start);
}

void WarnDuplicates(const std::string& typeName) {
    platform::Log::Warning("There is more than one instance of Singleton of type \"" + typeName +
                           "\". Keeping the first one. Destroying the others.");
}

void FailNoScene(const std::string& typeName) {
    const std::string message = typeName + "::Instance() was read with no loaded scene";
    platform::Log::Error(message);
    throw std::logic_error(message);
}

}  // namespace rg::singleton_detail
