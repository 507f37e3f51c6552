/*
 * Resolves a plain text or a localized term to the string that is shown, and lays it out for
 * painting and measuring. setText() and setTerm() each clear the other source, and a term takes
 * precedence if both are set. Three memos keep the painted layout and the two kinds of measurement
 * apart, so that they don't push each other out.
 */
#include "platform/ui/text.hpp"

#include "platform/scene/fields.hpp"
#include "platform/scene/shorthand.hpp"
#include "platform/scene/world.hpp"
#include "platform/storage/localization.hpp"
#include "platform/ui/rect.hpp"

namespace hw {

HW_COMPONENT(Text);
HW_SHORTHAND("term", Text, term);
HW_SHORTHAND("text", Text, text);
HW_SHORTHAND("size", Text, size);
HW_SHORTHAND("color", Text, color);
HW_SHORTHAND("align", Text, align);

void Text::describe(Fields& fields) {
    fields.add("term", term_);
    fields.add("text", text_);
    HW_FIELDS(size, minSize, outline, maxWidth, bold, wraps, literal);
    addThemeColor(fields, "color", color);
    addAlignment(fields, "align", align);
    HW_OPERATIONS(setText, setTerm);
}

const std::string& Text::text() const {
    if (term_.empty()) return text_;
    Terms& terms = world().system<Localization>();
    const std::string& translated = terms.get(term_);
    // A known term with an empty translation shows nothing; an unknown one falls back to its key.
    return translated.empty() && !terms.contains(term_) ? term_ : translated;
}

void Text::setText(std::string text) {
    text_ = std::move(text);
    term_.clear();
}

void Text::setTerm(std::string key) {
    term_ = std::move(key);
    text_.clear();
}

const TextLayout& Text::layOut(Memo& memo, Vec2 room) const {
    const bool isMeasured = room.y == kUnbounded;
    // With unbounded height a wrapping text keeps its full size, since it can take more lines
    // instead of shrinking.
    const TextStyle style{size, isMeasured && wraps ? size : std::min(minSize, size), align, bold, wraps, literal};
    // The resolved string is compared on each call, so a change of language renews the layout
    // without being announced.
    if (const std::string& shown = text(); memo.room != room || memo.style != style || memo.text != shown)
        memo = {shown, style, room, layOutText(shown, style, room)};
    return memo.layout;
}

const TextLayout& Text::layout() {
    return layOut(shown_, rect().size());
}

Vec2 Text::measure(float width) {
    const TextLayout& measured =
        width == kUnbounded ? layOut(widest_, {maxWidth, kUnbounded}) : layOut(wrapped_, {width, kUnbounded});
    return glm::ceil(measured.extent);
}

void Text::paint(Painter& painter, const Box& box) {
    painter.drawText(layout(), box.min, color, outline);
}

}  // namespace hw
