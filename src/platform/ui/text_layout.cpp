/*
 * Turns tagged UTF-8 text into placed glyphs: readGlyphs() resolves the tags into boldness and
 * colour per glyph, breakLines() splits the glyphs by width, and setLines() gives them their pens.
 * Widths stay in units of the font size until the last step, so layOutText() reads the text once
 * and merely breaks it again for each smaller size. stripTags() uses the same reader, so it agrees
 * with the layout on what a tag is.
 */
#include "platform/ui/text_layout.hpp"

#include "platform/text/strings.hpp"
#include "platform/text/unicode.hpp"
#include "platform/ui/font.hpp"
#include "platform/ui/theme.hpp"

namespace hw {
namespace {

using Glyphs = std::vector<TextLayout::Glyph>;

// In units of the font size.
constexpr float kLinePitch = 1.32f;
constexpr float kLineHeight = 1.08f;
constexpr float kBaseline = 0.89f;  // Below the top of the line.
constexpr float kBoldSpacing = 0.03f;

constexpr char32_t kTagBreaker = U'\u200b';  // Has no width, and no tag begins with it.
constexpr float kTolerance = 0.01f;

/// The tags that are open at some point of a text.
struct OpenTags {
    // A count, so nested bold tags need as many closing ones; a surplus closing tag has no effect.
    int bold = 0;
    std::vector<Color> colors;

    /// False if this is no tag of ours.
    bool apply(const std::string& tag) {
        constexpr std::string_view kColor = "color=";
        if (tag == "b" || tag == "/b") {
            bold = std::max(0, bold + (tag == "b" ? 1 : -1));
        } else if (tag == "/color") {
            if (!colors.empty()) colors.pop_back();
        } else if (tag.starts_with(kColor)) {
            const auto color = Theme::get().findColor(replaceAll(tag.substr(kColor.size()), "\"", ""));
            if (!color) return false;
            colors.push_back(*color);
        } else {
            return false;
        }
        return true;
    }
};

Glyphs readGlyphs(std::string_view text, const TextStyle& style) {
    const std::u32string characters = decodeUtf8(text);
    Glyphs glyphs;
    OpenTags tags;
    for (size_t i = 0; i < characters.size(); ++i) {
        const char32_t character = characters[i];
        if (character == '<' && !style.literal) {
            const size_t end = characters.find('>', i);
            // If there is no closing bracket or apply() refuses the tag, the '<' falls through and
            // is shown like other characters.
            if (end != characters.npos && tags.apply(encodeUtf8(characters.substr(i + 1, end - i - 1)))) {
                i = end;
                continue;
            }
        }
        // The breaker has done its work once apply() has refused the tag, so it leaves no glyph
        // behind.
        if (character == kTagBreaker || (character < ' ' && character != '\n')) continue;
        TextLayout::Glyph& glyph = glyphs.emplace_back(character, style.bold || tags.bold > 0);
        if (!tags.colors.empty()) glyph.color = tags.colors.back();
        if (character != '\n') glyph.advance = font::advance(character) + (glyph.bold ? kBoldSpacing : 0);
    }
    return glyphs;
}

struct Line {
    size_t begin;
    size_t end;
    float width;
};

/// The lines of a text, measured in units of the font size.
struct Lines {
    std::vector<Line> lines;
    Vec2 extent{0};
    bool cutsWord = false;

    void add(const Line& line) {
        // The size is taken before the line is added, so it counts the lines above: a third line
        // makes the height 1.08 + 2 * 1.32 = 3.72.
        extent = {std::max(extent.x, line.width), kLineHeight + kLinePitch * static_cast<float>(lines.size())};
        lines.push_back(line);
    }
};

// Fills each line greedily, while upToBlank remembers the line as it stood before its latest
// blank. At width 5 with glyphs 1 wide, "abc def" overflows at the e, goes back to "abc", drops
// the blank and starts again at the d. Without a blank the line is cut before the glyph that did
// not fit, and cutsWord tells the caller.
Lines breakLines(const Glyphs& glyphs, float width) {
    Lines result;
    Line line{0, 0, 0};
    std::optional<Line> upToBlank;
    while (line.end < glyphs.size()) {
        const TextLayout::Glyph& glyph = glyphs[line.end];
        if (glyph.character == ' ' || glyph.character == '\n') upToBlank = line;
        // The first glyph of a line is taken even if it is too wide; otherwise the loop would not
        // advance.
        if (glyph.character != '\n' && (line.width + glyph.advance <= width || line.end == line.begin)) {
            line.width += glyph.advance;
            ++line.end;
            continue;
        }
        result.add(upToBlank.value_or(line));
        result.cutsWord |= !upToBlank;
        const size_t next = upToBlank ? upToBlank->end + 1 : line.end;
        line = {next, next, 0};
        upToBlank.reset();
    }
    // Adds the rest, which is an empty line if the text ends with a line feed.
    result.add(line);
    return result;
}

void setLines(TextLayout& layout, const Glyphs& glyphs, const Lines& lines, Vec2 align, Vec2 room) {
    // y points up, so the first baseline hangs from the top of the aligned block. Two lines at
    // size 10 are 24 high; centred in a room of 100 their top is at 62 and the baseline at 53.1.
    float baseline = (room.y - layout.extent.y) * align.y + layout.extent.y - kBaseline * layout.fontSize;
    for (const Line& line : lines.lines) {
        float x = (room.x - line.width * layout.fontSize) * align.x;
        for (size_t i = line.begin; i < line.end; ++i) {
            layout.glyphs.emplace_back(glyphs[i]).pen = {x, baseline};
            x += glyphs[i].advance * layout.fontSize;
        }
        baseline -= kLinePitch * layout.fontSize;
    }
}

}  // namespace

TextLayout layOutText(std::string_view text, const TextStyle& style, Vec2 room) {
    const Glyphs glyphs = readGlyphs(text, style);
    TextLayout layout{.fontSize = std::max(style.size, 1.f)};
    if (glyphs.empty()) return layout;
    // Shrinks by whole units until everything fits with no word cut, or until another step would
    // pass the least size. With size 20 and minSize 18.5 it tries 20 and 19, and keeps 19 even if
    // that overflows.
    for (;; layout.fontSize -= 1) {
        const Lines lines = breakLines(glyphs, style.wraps ? (room.x + kTolerance) / layout.fontSize : kUnbounded);
        layout.extent = lines.extent * layout.fontSize;
        // Twice the tolerance used for breaking, so a line that just fitted there does not count
        // as too wide here.
        layout.overflows = glm::any(glm::greaterThan(layout.extent, room + 2 * kTolerance));
        if ((!layout.overflows && !lines.cutsWord) || layout.fontSize - 1 < std::max(style.minSize, 1.f)) {
            setLines(layout, glyphs, lines, style.align, room);
            return layout;
        }
    }
}

std::string stripTags(std::string_view text) {
    std::u32string characters;
    for (const TextLayout::Glyph& glyph : readGlyphs(text, {})) characters += glyph.character;
    return encodeUtf8(characters);
}

std::string escapeTags(std::string_view text) {
    return replaceAll(text, "<", encodeUtf8(std::u32string{U'<', kTagBreaker}));
}

}  // namespace hw
