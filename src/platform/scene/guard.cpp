/*
 * Turns a caught exception into a log line, with the component's class and object path when an
 * owner is given.
 */
#include "platform/scene/guard.hpp"

#include <cxxabi.h>

#include "platform/base/log.hpp"
#include "platform/scene/component.hpp"

namespace hw {

std::string readableName(const std::type_info& type) {
    // The demangler allocates with malloc, hence free; it returns null on failure, and the mangled
    // name is used instead.
    const std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                           std::free);
    std::string name = demangled ? demangled.get() : type.name();
    constexpr std::string_view kNamespace = "hw::";
    // Template arguments lose the prefix too.
    for (std::size_t at; (at = name.find(kNamespace)) != std::string::npos;) name.erase(at, kNamespace.size());
    return name;
}

void reportFault(std::string_view during, const Component* owner, const std::exception& fault) {
    if (owner) {
        Log::error("{} on \"{}\", in {}: {}", readableName(typeid(*owner)), owner->object().path(), during,
                   fault.what());
    } else {
        Log::error("In {}: {}", during, fault.what());
    }
}

}  // namespace hw
