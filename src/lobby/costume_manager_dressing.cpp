/*
 * Puts a costume on a character model part by part, in a coroutine that waits between parts. The
 * hero's path and the path for another player's model both end in `dress`, but each has its own
 * busy flag, so neither blocks the other. A flag is raised before its routine is started and
 * lowered once `dress` has returned.
 */
#include "backend/network_manager.hpp"
#include "core/gamemanger.hpp"
#include "heroes/player_info.hpp"
#include "lobby/costume_manager.hpp"
#include "lobby/item_bundles.hpp"
#include "lobby/ui_manager.hpp"
#include "platform/models/bundle.hpp"
#include "town/charater.hpp"

namespace hw {
namespace {

// The wait after each worn part, and once more at the end: eight owned parts take nine waits,
// about 0.45 seconds.
constexpr float kSecondsPerPart = 0.05f;

/// A null part takes off what is worn there.
void Equip(Charater& model, CostumeType kind, const std::shared_ptr<const ModelShape>& part) {
    switch (kind) {
        case CostumeType::HELM: return model.HELM_C(part);
        case CostumeType::SHOULDER: return model.SHOULDER_C(part);
        case CostumeType::REG_R: return model.LEGR_C(part);
        case CostumeType::REG_L: return model.LEGL_C(part);
        case CostumeType::ARM_R: return model.ARMR_C(part);
        case CostumeType::ARM_L: return model.ARML_C(part);
        case CostumeType::BELT: return model.BELT_C(part);
        case CostumeType::TORSO: return model.TORSO_C(part);
        case CostumeType::TORSOADD: return model.TORSOADD_C(part);
        case CostumeType::NONE: return;
    }
}

}  // namespace

void CostumeManager::EquipCostume() {
    // A request that comes while the hero is still being dressed is dropped, not queued.
    if (MyCurrentquip) return;
    if (ownedParts(*CurrentLightCostume) == 0) return hub().refuse("해당 코스튬의 부위가 하나도 없습니다.");
    wearShown(true);
}

void CostumeManager::CurrentCostumeChange(std::string_view name) {
    // During a running change the choice is stored but not put on. A name without a slot keeps the
    // earlier choice.
    if (const Ref<SlotCostume> slot = slotOf(name)) CurrentLightCostume = slot->LightCostumeInfo;
    if (!MyCurrentquip) wearShown(false);
}

void CostumeManager::wearShown(bool saves) {
    // `Equip_Costume` must be set before the title is drawn, because `showCostumeTitle` compares
    // the name with it to add the worn mark.
    MyCurrentquip = true;
    Equip_Costume = CurrentLightCostume->Name;
    showCostumeTitle(Equip_Costume);
    Myhandler = run(dressHero(CurrentLightCostume, saves));
}

/// Keeps its own costume, because a tap on another slot replaces `CurrentLightCostume` meanwhile.
Routine CostumeManager::dressHero(CostumePtr costume, bool saves) {
    // The steps below wait for the last part. They also run when `dress` ends early, so the flag
    // cannot stay raised and block later changes.
    co_await dress(hub().Player->get<Charater>(), uIManager->BundleName, *costume);
    MyCurrentquip = false;
    CurrentEqauipCostume = costume;
    hub().playerInfo->AdjustAblitiy();
    if (saves) gateway().CostumeSave();
    if (hub().Detail) uIManager->previewHero();
}

void CostumeManager::ArenaEquipCostume(int gender, int, Ref<Charater> model, const LightCostumeInfo& costume) {
    // Tests and raises the flag in one step. It is shared by all models dressed this way, so a
    // second one is refused until the first is done.
    if (std::exchange(EnemyCurrentquip, true)) return;
    // `itemBundleName` gives the female bundle for every number except 1, so numbers other than 1
    // and 2 must be kept from it here.
    const bool hasBundle = gender == 1 || gender == 2;
    ArenaHandler = run(dressOther(model, std::string(hasBundle ? itemBundleName(gender) : ""), costume));
}

// Takes the costume by value: the caller's reference may be gone by the time the routine resumes
// after a wait.
Routine CostumeManager::dressOther(Ref<Charater> model, std::string bundle, LightCostumeInfo costume) {
    co_await dress(model, bundle, costume);
    EnemyCurrentquip = false;
}

/// Puts on one owned part at a time. It ends early when the model is gone, as when its player has left.
Routine CostumeManager::dress(Ref<Charater> model, std::string bundle, LightCostumeInfo costume) {
    if (!model) co_return;
    ArenaEquipNull(model);
    // Holding the shared pointer keeps the bundle alive across the waits. Without a bundle the old
    // parts still come off and nothing replaces them.
    const auto wardrobe = loadedBundle(bundle);
    for (const CostumeObject& part : costume.Costume) {
        if (!part.isIt) continue;
        if (wardrobe) Equip(*model, part.CostumeType, wardrobe->model(part.ObjectName));
        co_await seconds(kSecondsPerPart);
        // The model can disappear during any wait, so it is checked again before the next part
        // touches it.
        if (!model) co_return;
    }
    co_await seconds(kSecondsPerPart);
}

void CostumeManager::ArenaEquipNull(Ref<Charater> model) {
    // Relies on `NONE` being the last costume type and on the others counting up from 0 without
    // gaps. The model must not be null.
    for (int kind = 0; kind < toInt(CostumeType::NONE); ++kind) Equip(*model, static_cast<CostumeType>(kind), nullptr);
}

}  // namespace hw
