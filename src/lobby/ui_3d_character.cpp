/*
 * Shows a character by choosing the first model whose gender and tribe match, then giving it the
 * appearance, the weapon and the costume in that order. The models stay in the scene between
 * calls, so a call first hides them all and clears the chosen one. Weapon and costume go through
 * the hub's UIManager, which must be set by then.
 */
#include "lobby/ui_3d_character.hpp"

#include "backend/select_character_info.hpp"
#include "core/gamemanger.hpp"
#include "lobby/costume_manager.hpp"
#include "lobby/ui_manager.hpp"
#include "platform/scene/fields.hpp"
#include "town/charater.hpp"
#include "town/create_character.hpp"

namespace hw {
namespace {

/// A little short of facing the camera, which its slow turn then passes.
constexpr float kFirstHeading = 150;

}  // namespace

HW_COMPONENT(UI3dCharacter);

void UI3dCharacter::describe(Fields& fields) {
    HW_FIELDS(character);
}

void UI3dCharacter::CharacterView(const CharacterAttriBute& appearance, const LightCostumeInfo* costume,
                                  const std::string& weapon) {
    object().setActive(true);
    for (const ViewList& row : character) row.Character->setActive(false);
    const auto row = std::ranges::find_if(character, [&](const ViewList& candidate) {
        return candidate.Gender == appearance.Gender && candidate.Tribe == appearance.Tribe;
    });
    // Without a match the models all stay hidden, although the preview object itself has been made
    // active.
    if (row == character.end()) return;

    row->Character->setActive(true);
    row->Character->setYaw(kFirstHeading);
    const Ref<Charater> model = row->Character->get<Charater>();
    model->DestroyItems();
    SelectCharacterInfo info;
    info.CharacterAttriBute = appearance;
    CreateCharacter::createCharacter->SceneCharacter(info, row->Character);

    UIManager& lobby = *hub().uIManager;
    // `weaponOfJob` is called only for jobs 1 to 4. With a job of 0 both weapon calls are skipped,
    // but a costume is still put on.
    if (appearance.Job >= 1 && appearance.Job <= 4) {
        lobby.ArenaEnemyWeaponDestory(model);
        lobby.ArenaEnemy(weapon, weaponOfJob(appearance.Job), model, appearance.Gender, 0);
    }
    if (costume) lobby.costumeManager->ArenaEquipCostume(appearance.Gender, appearance.Tribe, model, *costume);
}

}  // namespace hw
