/*
 * Keeps each enabled hotkey in the list of the world's Interface, which searches it when a key
 * goes down, and paints the key's name over the widget's children.
 */
#include "platform/ui/hotkey.hpp"

#include "platform/base/data_files.hpp"
#include "platform/input/input.hpp"
#include "platform/scene/fields.hpp"
#include "platform/storage/settings.hpp"
#include "platform/ui/interface.hpp"
#include "platform/ui/text_layout.hpp"

namespace hw {

HW_COMPONENT(Hotkey);

void Hotkey::describe(Fields& fields) {
    HW_FIELDS(control, showsHint);
}

void Hotkey::checkData() {
    // The control is looked up in default-constructed settings; "back" passes without an entry
    // there.
    if (control != "back" && !Settings{}.keys.contains(control))
        throw DataError("no keys are set for the control '" + control + "'");
}

void Hotkey::onEnable() {
    // The place in the list matters: Interface searches from its end, so the hotkey enabled last
    // gets the first chance at a key.
    world().system<Interface>().hotkeys_.push_back(this);
}

void Hotkey::onDisable() {
    world().system<Interface>().hotkeys_.remove(Ref<Hotkey>(this));
}

void Hotkey::paintOverChildren(Painter& painter, const Box& box) {
    const std::vector<std::string>& keys = input().keysOf(control);
    if (showsHint && control != "back" && !keys.empty())
        paintKeyHint(painter, keys.front(), box.at({0.5f, 0}) + Vec2{0, 2});
}

void paintKeyHint(Painter& painter, std::string_view keys, Vec2 center) {
    constexpr float kHeight = 22, kFontSize = 13, kPadding = 6;
    if (keys.empty()) return;
    const TextLayout name =
        layOutText(keys, {.size = kFontSize, .bold = true, .wraps = false, .literal = true}, {0, 0});
    // The cap is never narrower than it is high: a name 8 units wide gets 22, one 30 wide gets 30
    // + 2 * 6 = 42.
    painter.drawSprite("keycap", Box::around(center, {std::max(kHeight, name.extent.x + 2 * kPadding), kHeight}), {});
    painter.drawText(name, center + Vec2{0, 1}, Theme::get().color("ink"), 0);
}

}  // namespace hw
