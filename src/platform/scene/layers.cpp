/*
 * Reads authored layer names and numbers, turning a single layer into its number and a set into a
 * bit mask.
 */
#include "platform/scene/layers.hpp"

#include "platform/scene/loader.hpp"

namespace hw {

void loadValue(LayerNumber& layer, const Json& json, Loader& loader) {
    using namespace Layer;
    static constexpr std::pair<std::string_view, int> kNames[] = {
        {"default", kDefault}, {"ignoreRay", kIgnoreRay},     {"UI", kInterface}, {"user", kUser}, {"ground", kGround},
        {"Enemy", kEnemy},     {"environment", kEnvironment}, {"Ally", kAlly}};
    int number = json.isInteger() ? json.asInt() : -1;
    for (const auto& [name, value] : kNames) {
        if (name == json.asString()) number = value;
    }
    // When lenient, a bad value leaves the layer unchanged.
    if (loader.expect(number >= 0 && number < kCount, "the name or number of a layer", json)) layer.value = number;
}

void loadValue(LayerMask& mask, const Json& json, Loader& loader) {
    mask = json.asInt();
    // A bare integer is the whole mask, while an integer in a list is one layer: 10 means layers 1
    // and 3, but [10] means layer 10, bit 1024.
    if (json.isInteger()) return;
    for (const Json& name : json.isArray() ? json.items() : Json::Array{json}) {
        LayerNumber layer;
        loadValue(layer, name, loader);
        mask = mask | LayerMask::of(layer.value);
    }
}

}  // namespace hw
