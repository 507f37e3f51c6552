#pragma once

#include "platform/particles/emitter.hpp"

namespace hw {

constexpr int kSpritesPerRow = 4;

/// The column and row of a sprite in the atlas.
inline Vec2 atlasCell(ParticleSprite sprite) {
    return Vec2(toInt(sprite) % kSpritesPerRow, toInt(sprite) / kSpritesPerRow);
}

}  // namespace hw
