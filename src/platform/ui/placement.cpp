/*
 * Reads the text notation for rectangles into anchors, pivot, position and size. Placement::parse
 * splits the words and chooses between "fill" with margins and an optional anchor name with
 * offsets and lengths. The helpers then read one axis at a time, writing into the same Placement
 * as they go. A false result from them makes parse drop it whole, so half-read values do not get
 * out.
 */
#include "platform/ui/placement.hpp"

#include <string>
#include <vector>

#include "platform/text/strings.hpp"

namespace hw {
namespace {

/// `low` and `high` are the margins at the left and right, or at the bottom and top.
void stretch(Placement& placement, int axis, float low, float high) {
    // Margins of 10 and 30 give a size of -40 and, with the pivot at 0.5, a position of -10. In a
    // parent 200 wide the pivot then lies at 90 and the box runs from 10 to 170.
    placement.anchorMin[axis] = 0;
    placement.anchorMax[axis] = 1;
    placement.size[axis] = -low - high;
    placement.position[axis] = low - (low + high) * placement.pivot[axis];
}

/// One margin, or two in reading order: "left,right" or "top,bottom".
bool readStretch(Placement& placement, int axis, std::string_view margins) {
    const std::vector<std::string> pieces = split(margins, ',');
    const auto first = parseFloat(pieces.front()), second = parseFloat(pieces.back());
    if (!first || !second || pieces.size() > 2) return false;
    // The vertical pair is written top first, but stretch takes the bottom first.
    stretch(placement, axis, axis == 0 ? *first : *second, axis == 0 ? *second : *first);
    return true;
}

bool readAxis(Placement& placement, int axis, std::string_view offset, std::string_view length) {
    if (length == "*") return readStretch(placement, axis, offset);
    const bool isShare = length.ends_with('%');
    if (isShare) length.remove_suffix(1);
    placement.fitsContent[axis] = length == "auto";
    // "auto" passes as a length of 0, since Rect::sizeIn measures the content later.
    const auto inward = parseFloat(offset), amount = length == "auto" ? 0.f : parseFloat(length);
    if (!inward || !amount) return false;

    const float anchor = placement.pivot[axis], share = isShare ? *amount / 100 : 0;
    // The share grows away from the anchor: 50% spans 0.25 to 0.75 at the center and 0.5 to 1 at
    // the right. 100% spans 0 to 1, so it counts as stretching in a row or column.
    placement.anchorMin[axis] = anchor * (1 - share);
    placement.anchorMax[axis] = placement.anchorMin[axis] + share;
    placement.size[axis] = isShare ? 0 : *amount;
    // Offsets at the right and top count inward, so 20 becomes -20 there.
    placement.position[axis] = anchor == 1 ? -*inward : *inward;
    return true;
}

/// "fill", then margins: none, one for all sides, sides and ends, or left, top, right and bottom.
bool readFill(Placement& placement, const std::vector<std::string>& margins) {
    switch (margins.size()) {
        case 0: return true;
        case 1:
        case 2: return readStretch(placement, 0, margins.front()) && readStretch(placement, 1, margins.back());
        case 4:
            return readStretch(placement, 0, margins[0] + ',' + margins[2]) &&
                   readStretch(placement, 1, margins[1] + ',' + margins[3]);
        default: return false;
    }
}

}  // namespace

std::optional<Vec2> anchorNamed(std::string_view name) {
    constexpr std::string_view kNames[]{"bottom-left", "bottom",   "bottom-right", "left",     "center",
                                        "right",       "top-left", "top",          "top-right"};
    // The names run in rows of three from the bottom: "top" is number 7, which gives {1, 2} / 2 =
    // {0.5, 1}.
    for (int i = 0; i < 9; ++i)
        if (kNames[i] == name) return Vec2{i % 3, i / 3} / 2.f;
    return std::nullopt;
}

std::optional<Placement> Placement::parse(std::string_view notation) {
    std::vector<std::string> words = split(notation, ' ');
    // Repeated spaces leave empty words, which would upset the counts below.
    std::erase(words, "");
    Placement placement;
    if (words.empty()) return placement;
    if (words.front() == "fill") {
        words.erase(words.begin());
        return readFill(placement, words) ? std::optional(placement) : std::nullopt;
    }
    if (const auto anchor = anchorNamed(words.front())) {
        placement.pivot = *anchor;
        words.erase(words.begin());
    }
    // Two words are a size alone, so "center 200 60" reads as "center 0 0 200 60".
    if (words.size() == 2) words.insert(words.begin(), 2, "0");
    const bool isSound =
        words.size() == 4 && readAxis(placement, 0, words[0], words[2]) && readAxis(placement, 1, words[1], words[3]);
    return isSound ? std::optional(placement) : std::nullopt;
}

}  // namespace hw
