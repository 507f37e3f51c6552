#include "platform/scene/component_type.hpp"

#include "platform/scene/component.hpp"

namespace hw {
namespace {

constexpr int kNotAskedYet = INT32_MIN;
constexpr int kUnrelated = INT32_MIN + 1;

std::unordered_map<std::string_view, const ComponentType*>& typesByName() {
    static std::unordered_map<std::string_view, const ComponentType*> types;
    return types;
}

}  // namespace

void* ComponentType::cast(Component& component, const ComponentQuery& query) const {
    if (query.id >= offsets.size()) offsets.resize(query.id + 1, kNotAskedYet);
    char* address = reinterpret_cast<char*>(&component);
    int& offset = offsets[query.id];
    if (offset == kNotAskedYet) {
        const char* found = static_cast<char*>(query.cast(&component));
        offset = found ? static_cast<int>(found - address) : kUnrelated;
    }
    return offset == kUnrelated ? nullptr : address + offset;
}

std::size_t nextComponentQueryId() {
    static std::size_t next = 0;
    return next++;
}

bool registerComponent(std::string_view name, const ComponentType& type) {
    return typesByName().emplace(name, &type).second;
}

const ComponentType* findComponentType(std::string_view name) {
    const auto found = typesByName().find(name);
    return found == typesByName().end() ? nullptr : found->second;
}

}  // namespace hw
