#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/base/math.hpp"

namespace hw {

struct TextStyle {
    float size = 20;
    float minSize = 20;  ///< The text shrinks as far as this to fit its rectangle.
    Vec2 align{0.5f};
    bool bold = false;
    bool wraps = true;
    bool literal = false;  ///< Tags are shown as they stand.

    bool operator==(const TextStyle&) const = default;
};

/// A text broken into lines and set in a rectangle whose bottom left corner is (0, 0).
struct TextLayout {
    struct Glyph {
        char32_t character = 0;
        bool bold = false;
        std::optional<Color> color;  ///< From a <color> tag.
        float advance = 0;           ///< In units of the font size.
        Vec2 pen{0};                 ///< On the baseline.
    };

    std::vector<Glyph> glyphs;
    float fontSize = 0;
    Vec2 extent{0};
    bool overflows = false;  ///< It does not fit even at the least size.
};

/// Room without end, on an axis that is to be measured.
inline constexpr float kUnbounded = 1e5f;

/// Understands <b> and <color=gold> or <color=#rrggbb>. Lines break at blanks, in Korean too; a word is
/// cut only when it is too long at the least size.
TextLayout layOutText(std::string_view text, const TextStyle& style, Vec2 room);

/// The words of a text without its tags.
std::string stripTags(std::string_view text);

/// Makes what a player typed safe to put among tags: it is shown as it stands.
std::string escapeTags(std::string_view text);

}  // namespace hw
