/*
 * Shows the name of a dropped item, spell or relic at a point in the scene. SwpanItem keeps one
 * list of labels for each of the three sorts, reuses a hidden label where it can and otherwise
 * clones a template, so the lists grow to the most labels shown at once.
 */
#include "core/dropped_loot.hpp"
#include "core/gamemanger.hpp"
#include "core/show_damage.hpp"
#include "platform/base/log.hpp"

namespace hw {
namespace {

constexpr int kLabelLevels = 3;
constexpr float kLabelStep = 1.5f;

Ref<DroppedGear> templateOf(const ItemSpwan& templates, UIItemQuality quality) {
    const SpwanItems* entry =
        templates.spwanItems.first([quality](const SpwanItems& e) { return e.quality == quality; });
    return entry ? entry->Items : nullptr;
}

/// Without a quality, any hidden label will do.
Ref<DroppedGear> hiddenLabel(const List<Ref<DroppedGear>>& labels, std::optional<UIItemQuality> quality) {
    for (const Ref<DroppedGear>& label : labels) {
        // Without a quality the label is compared with itself, which always matches.
        if (!label->object().activeSelf() && label->itemQuality == quality.value_or(label->itemQuality)) return label;
    }
    return {};
}

}  // namespace

void ShowDamage::SwpanItem(Vec3 point, UIItemQuality quality, std::string_view what, std::string text) {
    // Whatever is neither "ITEM" nor "SPELL" is handled as a relic.
    const bool isItem = what == "ITEM", isRelic = !isItem && what != "SPELL";
    if (isItem) {
        hub().getUiFx("ITEMREINFORCE");
    } else {
        hub().getGeneral("ITEMREINFORCE");
    }

    List<Ref<DroppedGear>>& labels = isRelic ? RulicsPoor : isItem ? ItemPoor : SpellPoor;
    Ref<DroppedGear> label = hiddenLabel(labels, isRelic ? std::nullopt : std::optional(quality));
    if (!label) {
        const Ref<DroppedGear> original = isRelic ? RulicsSpwan : templateOf(isItem ? ItemSpwan : SpellSpwan, quality);
        if (!original) return Log::warn("no label for a {} {}", enumName(quality), what);
        label = labels.emplace_back(instantiate(original, ItemParent));
        // Drops often share a spot, so their names hang at different heights.
        if (const Ref<DropLabel> plate = label->get<DropLabel>())
            plate->height += kLabelStep * static_cast<float>(label->object().siblingIndex() % kLabelLevels);
    }
    // The label is moved while still hidden, so it does not show at its old spot.
    label->transform().setPosition(point);
    label->object().setActive(true);
    label->ItemSwpan(std::move(text), quality);
}

}  // namespace hw
