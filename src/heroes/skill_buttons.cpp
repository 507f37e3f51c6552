#include "heroes/skill_buttons.hpp"

#include "core/debug.hpp"
#include "core/gamemanger.hpp"
#include "heroes/hero_rules.hpp"
#include "heroes/player_info.hpp"
#include "platform/animation/animator.hpp"
#include "platform/scene/fields.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/interface.hpp"
#include "platform/ui/rect.hpp"

namespace hw {
namespace {

constexpr Color kWhite{1, 1, 1}, kGrey{0.5f, 0.5f, 0.5f}, kBlack{0, 0, 0}, kRed{1, 0, 0};

}  // namespace

HW_COMPONENT(SkillClick);
HW_COMPONENT(SkillPressAndHold);

void SkillClick::InitSkill(int num) {
    playerinfo = hub().playerInfo;
    SkillNumber = num;
    Debug::Log("Skillnum : " + std::to_string(num));
}

/// A spell button drawn as refusing (no mana, the hero stunned) takes no press, from a finger or a key.
bool SkillClick::isLit() const {
    const Ref<Button> button = get<Button>();
    return !button || button->isUsable();
}

void SkillClick::onPointerDown(const PointerEvent&) {
    if (playerinfo && isLit()) get<Image>()->color = kGrey;
}

void SkillClick::onPointerUp(const PointerEvent&) {
    if (!playerinfo || !isLit()) return;
    // A window that opened over the button while it was held, such as a battle's result, takes the press.
    if (!world().system<Interface>().reachableCenter(*get<Rect>())) {
        get<Image>()->color = kWhite;
        return;
    }
    const bool started = playerinfo->ActiveSkill(SkillNumber);
    get<Image>()->color = started && SkillNumber != kComboSlot ? kBlack : kWhite;
}

void SkillPressAndHold::InitSkill() {
    player = hub().playerInfo;
    ButtonImage = get<Image>();
}

void SkillPressAndHold::onPointerDown(const PointerEvent&) {
    if (!player || player->StartMove) return;
    hold(true);
    player->GeneralAnims();
}

void SkillPressAndHold::hold(bool held) {
    if (!player) return;
    player->Attacks_General = held;
    player->animator->setBool("GENERAL", held);
    ButtonImage->color = held ? kRed : kWhite;
}

}  // namespace hw
