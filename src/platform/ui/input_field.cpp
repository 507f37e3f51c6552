/*
 * Edits one line of UTF-8 text by decoding it, changing the characters and encoding them again, so
 * the caret counts characters and not bytes. While the field has the focus, Interface sends it
 * keys, typed text and compositions through handle. Typed text is filtered and shortened by
 * insert; erasing keys and setText go to edit, which stores the result and raises onChanged. The
 * focus is shared with Interface and the input: focus sets it in both, and endEditing clears it in
 * both.
 */
#include "platform/ui/input_field.hpp"

#include "platform/input/input.hpp"
#include "platform/scene/fields.hpp"
#include "platform/scene/time.hpp"
#include "platform/storage/localization.hpp"
#include "platform/text/unicode.hpp"
#include "platform/ui/interface.hpp"
#include "platform/ui/rect.hpp"
#include "platform/ui/text_layout.hpp"

namespace hw {

HW_COMPONENT(InputField);

namespace {

constexpr float kPadding = 14;
constexpr float kCaretWidth = 2;
constexpr float kLeastHintSize = 11;

}  // namespace

void InputField::describe(Fields& fields) {
    HW_FIELDS(placeholder, limit, size, masked, digitsOnly, onChanged, onEndEdit, onSubmit);
    fields.add("text", text_);
    Control::describe(fields);
    HW_OPERATIONS(focus, setText);
}

void InputField::onDisable() {
    Control::onDisable();
    endEditing();
}

void InputField::onPointerClick(const PointerEvent&) {
    if (isUsable()) focus();
}

bool InputField::isFocused() const {
    return world().system<Interface>().focused_ == this;
}

void InputField::focus() {
    if (isFocused() || !isLive()) return;
    Interface& interface = world().system<Interface>();
    // The old field must finish before the focus moves, because endEditing does nothing for a
    // field that is not focused and clears the very state that is set below.
    if (interface.focused_) interface.focused_->endEditing();
    interface.focused_ = this;
    input().isTyping = true;
    caret_ = decodeUtf8(text_).size();
    selected_ = !text_.empty();
    // The lower left corner of the box, turned from units into pixels: at 1.5 pixels per unit,
    // (100, 40) becomes (150, 60).
    if (const std::optional<WidgetState> state = rect().state())
        input().caret = state->transform(rect().box().min) * interface.pixelsPerUnit();
}

void InputField::endEditing() {
    if (!isFocused()) return;
    // A syllable still being built is kept as typed text. This comes while the field is focused
    // and may raise onChanged, so onChanged precedes onEndEdit.
    insert(std::exchange(composition_, {}));
    selected_ = false;
    // The focus is gone before onEndEdit is raised, so a handler that ends the editing again
    // returns at once, and one that focuses a field is not undone.
    world().system<Interface>().focused_ = {};
    input().isTyping = false;
    onEndEdit.raise(text_);
}

void InputField::setText(const std::string& text) {
    const std::u32string characters = decodeUtf8(utf16Prefix(text, limit));
    composition_.clear();
    edit(characters, characters.size());
}

void InputField::dropSelection() {
    if (std::exchange(selected_, false)) edit({}, 0);
}

void InputField::edit(const std::u32string& characters, size_t caret) {
    selected_ = false;
    caret_ = caret;
    const std::string edited = encodeUtf8(characters);
    // The new text is in place before the event, so handlers that read text() see it. An edit that
    // leaves the text the same still moves the caret but raises nothing.
    if (std::exchange(text_, edited) != edited) onChanged.raise(edited);
}

void InputField::insert(std::string_view typed) {
    std::u32string accepted = decodeUtf8(typed);
    // Filtering comes before the selection is dropped: a letter typed into a field for digits
    // leaves the selected text alone.
    std::erase_if(accepted, [&](char32_t c) { return c < ' ' || c == U'\x7f' || (digitsOnly && !isAsciiDigit(c)); });
    if (accepted.empty()) return;
    // Typing "x" over a selected "abc" raises onChanged twice, first with the empty text and then
    // with "x". Dropping first also frees the room that the limit below counts.
    dropSelection();
    // Only what still fits is taken. With a limit of 10 and 8 units in use, 2 remain: two letters,
    // or one character that needs a surrogate pair.
    accepted = decodeUtf8(utf16Prefix(encodeUtf8(accepted), std::max(0, limit - utf16Length(text_))));
    edit(decodeUtf8(text_).insert(caret_, accepted), caret_ + accepted.size());
}

void InputField::handle(const InputEvent& event) {
    if (event.kind == InputEvent::Kind::Composition) {
        // An empty composition means that the input method has withdrawn its text, which is no
        // reason to lose the selection.
        if (!event.text.empty()) dropSelection();
        composition_ = event.text;
    } else if (event.kind == InputEvent::Kind::Text) {
        composition_.clear();
        insert(event.text);
    } else if (composition_.empty()) {  // Until then the keys are the input method's.
        handleKey(event.text);
    }
}

void InputField::handleKey(std::string_view key) {
    // The window reports the key of every letter, and of Shift or Ctrl for a paste, before the text that it types:
    // only a key that moves the caret lets go of the selection, so that the text typed next still replaces it.
    if (key == "Left" || key == "Right" || key == "Home" || key == "End") selected_ = false;
    std::u32string characters = decodeUtf8(text_);
    if (selected_ && (key == "Backspace" || key == "Delete")) {
        edit({}, 0);
    } else if (key == "Backspace" && caret_ > 0) {
        edit(characters.erase(caret_ - 1, 1), caret_ - 1);
    } else if (key == "Delete") {
        // With the caret at the end this erases nothing, since a string accepts its own length as
        // the position.
        edit(characters.erase(caret_, 1), caret_);
    } else if (key == "Left" && caret_ > 0) {
        --caret_;
    } else if (key == "Right" && caret_ < characters.size()) {
        ++caret_;
    } else if (key == "Home" || key == "End") {
        caret_ = key == "Home" ? 0 : characters.size();
    } else if (key == "Escape") {
        input().consumeKey("Escape");
        endEditing();
    } else if (key == "Return") {
        // Copied because handlers of onEndEdit run first and may change the text; onSubmit still
        // gets what was entered.
        const std::string entered = text_;
        endEditing();
        onSubmit.raise(entered);
    }
}

std::string InputField::shown(std::u32string characters) const {
    // One dot for each character keeps the count, so the caret's index fits the masked text too.
    if (masked) characters.assign(characters.size(), U'●');
    return encodeUtf8(characters);
}

void InputField::affect(WidgetState& state, const Box& box) const {
    if (!isFocused()) Control::affect(state, box);
}

void InputField::paint(Painter& painter, const Box& box) {
    const Theme& theme = Theme::get();
    const Box line = box.grown({-kPadding, 0});
    TextStyle style{.size = size, .minSize = kLeastHintSize, .align = {0, 0.5f}, .wraps = false, .literal = true};
    if (text_.empty() && composition_.empty() && !placeholder.empty()) {
        const TextLayout hint = layOutText(world().system<Localization>().get(placeholder), style, line.size());
        painter.drawText(hint, line.min, theme.color("muted").withAlpha(0.65f), 0);
    }

    // The hint may shrink to fit, but typed text keeps its size and slides instead; the widths
    // below are reckoned with that size.
    style.minSize = size;
    const std::u32string composed = decodeUtf8(composition_);
    // The composition is shown at the caret, with the caret behind it. Without the focus the caret
    // counts as 0, so a long text shows its beginning.
    const size_t caret = isFocused() ? caret_ + composed.size() : 0;
    TextLayout layout = layOutText(shown(decodeUtf8(text_).insert(caret_, composed)), style, line.size());
    const float caretX = caret < layout.glyphs.size() ? layout.glyphs[caret].pen.x : layout.extent.x;
    // A long text slides so that the caret stays in sight.
    const float slide = std::max(0.f, caretX - line.size().x);
    std::erase_if(layout.glyphs, [&](const TextLayout::Glyph& glyph) {
        return glyph.pen.x < slide - kPadding / 2 ||
               glyph.pen.x + glyph.advance * size > slide + line.size().x + kPadding / 2;
    });
    if (selected_ && isFocused() && !layout.glyphs.empty()) {
        // The mark spans the whole text, even the part that has slid away, and is then cut to the
        // line.
        const Box marked{{line.min.x - slide, box.center().y - size * 0.65f},
                         {line.min.x - slide + layout.extent.x, box.center().y + size * 0.65f}};
        painter.drawSprite(kPlainSprite, marked.intersection(line.grown({kPadding / 2, 0})),
                           theme.color("gold").withAlpha(0.35f));
    }
    painter.drawText(layout, line.min - Vec2{slide, 0}, theme.color("text"), 0);

    if (!isFocused()) return;
    painter.drawSprite("selection", box, Color{}.withAlpha(0.8f));
    // The caret shows for the first 0.6 of each second, by the unscaled clock.
    if (std::fmod(Time::unscaledTime(), 1.0) < 0.6)
        painter.drawSprite(kPlainSprite,
                           Box::around({line.min.x + caretX - slide + 1, box.center().y}, {kCaretWidth, size * 1.2f}),
                           theme.color("gold"));
}

}  // namespace hw
