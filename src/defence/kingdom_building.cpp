/*
 * Shows a building at its saved level when it wakes, with a sign that gives its localized name and
 * that level.
 */
#include "defence/kingdom_building.hpp"

#include <fmt/core.h>

#include "core/gamemanger.hpp"
#include "defence/defence_ui_manager.hpp"
#include "platform/scene/fields.hpp"
#include "platform/storage/localization.hpp"
#include "platform/ui/text.hpp"

namespace hw {

HW_COMPONENT(KingdomBuilding);

void KingdomBuilding::describe(Fields& fields) {
    HW_FIELDS(number, term, stages, model, sign);
}

void KingdomBuilding::awake() {
    if (!Gamemanger::gamemanger) return;  // in the viewer
    const int level = hub().defenceUIManager->Wisdomsave.BuildLevel[number];
    model->object().setActive(level > 0);
    // Level 1 shows `stages[0]`; level 0 has no shape, so the model is hidden and the list left
    // alone.
    if (level > 0) model->setShape(stages[level - 1]);
    sign->setText(fmt::format("{} <color=gold>Lv. {}</color>", hw::term(term), level));
}

}  // namespace hw
