/*
 * Keeps colours as text and works them out only when asked, so an entry can refer to another that
 * is added or replaced later.
 */
#include "platform/models/palette.hpp"

#include <charconv>

#include "platform/animation/definition.hpp"

namespace hw {

void Palette::add(const Definition& entries) {
    for (const auto& [name, color] : entries.members()) entries_[name] = color.text();
}

void Palette::add(const Palette& other) {
    for (const auto& [name, color] : other.entries_) entries_[name] = color;
}

Color Palette::resolve(const Definition& color) const {
    return resolve(color.text("#fff"), color, 0);
}

Color Palette::resolve(std::string text, const Definition& user, int depth) const {
    constexpr int kDeepest = 8;
    // Everything after the first star must be one number, so "red*0.5" works and "red*0.5*0.5"
    // fails. Alpha is not shaded.
    if (const auto star = text.find('*'); star != std::string::npos) {
        float shade = 1;
        const char* end = text.data() + text.size();
        if (std::from_chars(text.data() + star + 1, end, shade).ptr != end) user.fail("expected a number after *");
        const Color plain = resolve(text.substr(0, star), user, depth);
        return {clamp01(plain.r * shade), clamp01(plain.g * shade), clamp01(plain.b * shade), plain.a};
    }
    // The depth limit stops entries that name each other in a loop after eight steps.
    if (const auto found = entries_.find(text); found != entries_.end() && depth < kDeepest) {
        return resolve(found->second, user, depth + 1);
    }
    // Doubles each digit, so "#f80" becomes "#ff8800".
    if (text.size() == 4 && text[0] == '#') text = {'#', text[1], text[1], text[2], text[2], text[3], text[3]};
    const auto color = Color::parse(text);
    if (!color) user.fail("unknown colour \"" + text + "\"");
    return *color;
}

}  // namespace hw
