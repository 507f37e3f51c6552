#pragma once

#include <cstdint>
#include <map>

#include "platform/render/interface_atlas.hpp"
#include "platform/render/interface_batch.hpp"
#include "platform/ui/text_layout.hpp"

namespace hw {

class World;

/// Draws a world's widgets over its picture.
class InterfacePainter final : private Painter {
public:
    /// Draws into the bound target, which is `width` by `height` pixels. Returns the number of draw calls.
    int draw(World& world, int width, int height);

private:
    struct Upload {
        gl::Texture texture;
        std::uint64_t revision = 0;
        bool isUsed = false;
    };

    void setState(const PaintState& state) override { batch_.setState(state); }
    void drawSprite(const Sprite& sprite, const Box& box, Color color, Fill fill) override;
    void drawTexture(const Texture& texture, const Box& box, Color color) override;
    void drawText(const TextLayout& text, Vec2 origin, Color color, float outline) override;

    void addSliced(const Sprite& sprite, const SpriteStyle& style, const Box& box, Color color, Fill fill);
    void addFilled(const Box& part, const Box& uv, Color color, Fill fill, const Box& whole);
    void addGlyph(const TextLayout::Glyph& glyph, float fontSize, Vec2 pen, Color color, float outline);
    Vec2 snapped(Vec2 point) const;
    /// Pixels for each unit of the current widget.
    float density() const { return pixelsPerUnit_ * batch_.state().detail; }

    InterfaceAtlas atlas_;
    InterfaceBatch batch_;
    std::map<const Texture*, Upload> uploads_;
    float pixelsPerUnit_ = 1;
};

}  // namespace hw
