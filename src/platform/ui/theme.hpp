#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/math.hpp"

namespace hw {

class ModelShape;

/// A picture's name: a sprite of the theme, or an icon of data/icons/. Empty for none.
using Sprite = std::string;
/// The sprite that is a rectangle of one colour.
inline const Sprite kPlainSprite = "plain";

/// How a sprite of the theme is made and stretched.
struct SpriteStyle {
    std::string file;  ///< In data/ui/sprites/, without the ending.
    std::map<std::string, std::string> recolor;
    Vec2 slice{0};           ///< The border that keeps its size; zero for a picture that scales as a whole.
    float outset = 0;        ///< How far it reaches beyond its rectangle, for a shadow or a glow.
    bool stretches = false;  ///< Fills its rectangle instead of keeping its proportions.
    bool solid = false;      ///< Stops the pointer.
};

/// The colours and sprites of data/ui/theme.json.
class Theme {
public:
    static const Theme& get();

    /// A colour of the theme by name, or "#rrggbb", or "#rrggbbaa".
    std::optional<Color> findColor(std::string_view name) const;
    Color color(std::string_view name) const { return findColor(name).value_or(Color{}); }
    /// Null for an icon.
    const SpriteStyle* style(std::string_view sprite) const;
    bool hasSprite(std::string_view sprite) const {
        return sprite == kPlainSprite || modelOf(sprite) || !source(sprite).empty();
    }
    /// The sprite "model:goblin" is an icon drawn from that model. Null for any other sprite.
    static std::shared_ptr<const ModelShape> modelOf(std::string_view sprite);
    /// The SVG source of a sprite or icon; empty if there is none of that name.
    std::string source(std::string_view sprite) const;

private:
    Theme();

    std::map<std::string, Color, std::less<>> colors_;
    std::map<std::string, SpriteStyle, std::less<>> sprites_;
};

}  // namespace hw
