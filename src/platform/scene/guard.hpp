#pragma once

#include <exception>
#include <string>
#include <string_view>
#include <typeinfo>

namespace hw {

class Component;

/// The class's name without its namespace.
std::string readableName(const std::type_info& type);
void reportFault(std::string_view during, const Component* owner, const std::exception& fault);

/// The platform's boundary: runs game code, and turns a fault in it into a logged error.
template <class Action>
void guarded(std::string_view during, const Component* owner, Action&& action) {
    try {
        action();
    } catch (const std::exception& fault) {
        reportFault(during, owner, fault);
    }
}

}  // namespace hw
