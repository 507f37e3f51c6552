#pragma once

#include "platform/ui/text_layout.hpp"
#include "platform/ui/widget.hpp"

namespace hw {

/// A text, or a term in the current language. It wraps, and shrinks until it fits its rectangle.
class Text : public Widget {
public:
    float size = 20;
    float minSize = 11;
    Color color = Theme::get().color("text");
    Vec2 align{0.5f};
    float outline = 0;
    float maxWidth = kUnbounded;  ///< Where a text of automatic width wraps.
    bool bold = false;
    bool wraps = true;
    bool literal = false;  ///< Tags are shown as they stand: for what players typed.

    void describe(Fields& fields) override;
    Vec2 measure(float width) override;
    void paint(Painter& painter, const Box& box) override;

    /// What is shown, tags included. An unknown term shows its key.
    const std::string& text() const;
    /// Takes the place of the term.
    void setText(std::string text);
    const std::string& term() const { return term_; }
    void setTerm(std::string key);
    /// As set in its rectangle.
    const TextLayout& layout();

private:
    /// A layout and what it was made from.
    struct Memo {
        std::string text;
        TextStyle style;
        Vec2 room{-1};
        TextLayout layout;
    };

    const TextLayout& layOut(Memo& memo, Vec2 room) const;

    std::string text_;
    std::string term_;
    Memo shown_;
    Memo widest_;
    Memo wrapped_;
};

}  // namespace hw
