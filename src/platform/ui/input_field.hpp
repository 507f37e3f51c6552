#pragma once

#include "platform/ui/button.hpp"

namespace hw {

struct InputEvent;

/// One line that the player types; it draws its own text.
class InputField : public Control {
public:
    std::string placeholder;  ///< A term, shown while it is empty.
    int limit = 200;          ///< In UTF-16 units.
    float size = 20;
    bool masked = false;
    bool digitsOnly = false;
    Event<std::string> onChanged;
    Event<std::string> onEndEdit;  ///< By Return, Escape or a press elsewhere.
    Event<std::string> onSubmit;   ///< By Return, after `onEndEdit`.

    InputField() { sinks_ = false; }
    void describe(Fields& fields) override;
    void onDisable() override;
    void paint(Painter& painter, const Box& box) override;
    void affect(WidgetState& state, const Box& box) const override;
    void onPointerClick(const PointerEvent& event) override;

    const std::string& text() const { return text_; }
    /// Raises `onChanged` if this changes it.
    void setText(const std::string& text);
    bool isFocused() const;
    /// Takes the focus with the whole text selected, so that what is typed next replaces it.
    void focus();
    bool isSelected() const { return selected_; }
    void endEditing();
    /// Takes a key or typed text while it has the focus.
    void handle(const InputEvent& event);

private:
    void handleKey(std::string_view key);
    void insert(std::string_view typed);
    void edit(const std::u32string& characters, size_t caret);
    /// Drops the selected text, as what is typed or erased over it does.
    void dropSelection();
    std::string shown(std::u32string characters) const;

    std::string text_;
    std::string composition_;  ///< The syllable that the input method is still building.
    size_t caret_ = 0;         ///< In characters.
    bool selected_ = false;    ///< All of the text, from taking the focus until a key moves the caret.
};

}  // namespace hw
