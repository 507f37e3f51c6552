/*
 * Lists fields that data writes as text but that hold a colour or a point. Each keeps the ordinary
 * codec of its type and replaces only the load function, which looks the text up by name. Text
 * that isn't found goes to the loader as an error and the value stays untouched.
 */
#include "platform/ui/widget.hpp"

#include "platform/scene/fields.hpp"
#include "platform/ui/rect.hpp"

namespace hw {
namespace {

/// The codec of T, with another way of reading it.
template <class T>
Codec readWith(void (*load)(void*, const Json&, Loader&)) {
    Codec codec = codecOf<T>();
    codec.load = load;
    return codec;
}

}  // namespace

Rect& Widget::rect() const {
    return Rect::of(object());
}

void addThemeColor(Fields& fields, std::string_view name, Color& color) {
    // The lambda can't capture anything, because readWith takes a plain function pointer; the
    // field therefore arrives as a void*.
    static const Codec codec = readWith<Color>([](void* value, const Json& json, Loader& loader) {
        const std::optional<Color> found = Theme::get().findColor(json.asString());
        if (loader.expect(found.has_value(), "a colour of the theme or \"#rrggbb\"", json))
            *static_cast<Color*>(value) = *found;
    });
    fields.add(name, &color, codec);
}

void addAlignment(Fields& fields, std::string_view name, Vec2& alignment) {
    static const Codec codec = readWith<Vec2>([](void* value, const Json& json, Loader& loader) {
        const std::optional<Vec2> found = anchorNamed(json.asString());
        if (loader.expect(found.has_value(), "an alignment such as \"top-left\"", json))
            *static_cast<Vec2*>(value) = *found;
    });
    fields.add(name, &alignment, codec);
}

}  // namespace hw
