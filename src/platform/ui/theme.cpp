/*
 * Loads the colours and sprite styles on the first Theme::get() and answers lookups by name from
 * memory afterwards. Faulty entries throw DataError out of the constructor, which leaves the
 * static unset, so the next get() reads the data again. Sprite sources are not kept: source()
 * opens the file on each call.
 */
#include "platform/ui/theme.hpp"

#include <fstream>

#include "platform/animation/definition.hpp"
#include "platform/base/data_files.hpp"
#include "platform/models/model_shape.hpp"
#include "platform/text/strings.hpp"

namespace hw {
namespace {

// `style` comes in as a copy of the base, and the entry's fields overwrite it. The base's file is
// kept too, so a derived sprite can recolour the same drawing; its recolor pairs are merged with
// the base's by key.
SpriteStyle readStyle(const std::string& name, const Json& entry, SpriteStyle style) {
    if (style.file.empty()) style.file = name;
    for (const auto& [key, value] : entry.members()) {
        if (key == "slice") {
            style.slice = value.isArray() ? Vec2{value[0].asFloat(), value[1].asFloat()} : Vec2{value.asFloat()};
            // Fields apply in the order of members(), so a "stretches" that comes after the slice
            // overrides this.
            style.stretches = true;
        } else if (key == "recolor") {
            for (const auto& [from, to] : value.members()) style.recolor[from] = to.asString();
        } else if (key == "outset") {
            style.outset = value.asFloat();
        } else if (key == "stretches") {
            style.stretches = value.asBool();
        } else if (key == "solid") {
            style.solid = value.asBool();
        } else if (key != "base") {
            throw DataError("ui/theme: sprite " + name + " has the unknown field " + key);
        }
    }
    return style;
}

}  // namespace

const Theme& Theme::get() {
    static const Theme theme;
    return theme;
}

Theme::Theme() {
    const Json& data = DataFiles::read("ui/theme");
    for (const auto& [name, value] : data["colors"].members()) {
        // findColor() also searches the colours stored so far, so a value may be the name of an
        // earlier colour.
        const auto parsed = findColor(value.asString());
        if (!parsed) throw DataError("ui/theme: " + name + " is not a colour");
        colors_[name] = *parsed;
    }
    for (const auto& [name, entry] : data["sprites"].members()) {
        // The search covers the sprites stored so far, so a base must come before the sprites that
        // build on it.
        const SpriteStyle* base = style(entry["base"].asString());
        if (!base && entry.has("base")) throw DataError("ui/theme: sprite " + name + " has an unknown base");
        sprites_[name] = readStyle(name, entry, base ? *base : SpriteStyle{});
    }
}

std::optional<Color> Theme::findColor(std::string_view name) const {
    const auto found = colors_.find(name);
    return found != colors_.end() ? found->second : Color::parse(name);
}

const SpriteStyle* Theme::style(std::string_view sprite) const {
    const auto found = sprites_.find(sprite);
    return found != sprites_.end() ? &found->second : nullptr;
}

std::shared_ptr<const ModelShape> Theme::modelOf(std::string_view sprite) {
    constexpr std::string_view kPrefix = "model:";
    if (!sprite.starts_with(kPrefix)) return nullptr;
    sprite.remove_prefix(kPrefix.size());
    return ModelShape::catalogue().has(sprite) ? ModelShape::named(sprite) : nullptr;
}

std::string Theme::source(std::string_view sprite) const {
    if (containsText(sprite, "..")) return {};
    const SpriteStyle* themed = style(sprite);
    // A file that cannot be opened gives an empty text, which hasSprite() takes as no such sprite.
    std::ifstream file(
        DataFiles::path((themed ? "ui/sprites/" + themed->file : "icons/" + std::string(sprite)) + ".svg"));
    std::string text(std::istreambuf_iterator<char>(file), {});
    if (themed)
        for (const auto& [from, to] : themed->recolor) text = replaceAll(text, from, to);
    return text;
}

}  // namespace hw
