#pragma once

namespace hw {

class Json;
class Loader;

/// A set of layers, one bit each. Authored as a name, a list of names or the number.
struct LayerMask {
    int bits = 0;

    constexpr LayerMask(int bits = 0) : bits(bits) {}
    static constexpr LayerMask of(int layer) { return static_cast<int>(1u << layer); }

    constexpr bool has(int layer) const { return (bits & of(layer).bits) != 0; }
    constexpr LayerMask operator|(LayerMask other) const { return bits | other.bits; }
    constexpr LayerMask operator~() const { return ~bits; }
    bool operator==(const LayerMask&) const = default;
};

/// One layer as it is authored: by its name, such as "Enemy", or its number.
struct LayerNumber {
    int value = 0;
};

void loadValue(LayerNumber& layer, const Json& json, Loader& loader);
void loadValue(LayerMask& mask, const Json& json, Loader& loader);

namespace Layer {

constexpr int kDefault = 0;
constexpr int kIgnoreRay = 2;
constexpr int kInterface = 5;
constexpr int kUser = 8;  ///< The local hero.
constexpr int kGround = 9;
constexpr int kEnemy = 10;
constexpr int kEnvironment = 11;  ///< Walls, rocks and whatever else is in the way.
constexpr int kAlly = 12;
constexpr int kCount = 32;

}  // namespace Layer

namespace Mask {

constexpr LayerMask kUser = LayerMask::of(Layer::kUser);      // 256
constexpr LayerMask kGround = LayerMask::of(Layer::kGround);  // 512
constexpr LayerMask kEnemy = LayerMask::of(Layer::kEnemy);    // 1024
constexpr LayerMask kEnvironment = LayerMask::of(Layer::kEnvironment);
constexpr LayerMask kAlly = LayerMask::of(Layer::kAlly);
constexpr LayerMask kHeroSide = kUser | kAlly;  // 4352
constexpr LayerMask kAll = ~LayerMask();
constexpr LayerMask kRayDefault = ~LayerMask::of(Layer::kIgnoreRay);

}  // namespace Mask
}  // namespace hw
