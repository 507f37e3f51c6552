#pragma once

#include "heroes/hero_records.hpp"
#include "platform/routines/routine.hpp"
#include "platform/scene/object.hpp"

// The formulas and motions of any hero, the local one or an opponent.
namespace hw {

inline constexpr int kComboSlot = 4;    ///< the spell slot of the automatic attack
inline constexpr int kAttackSteps = 3;  ///< of the general attack
inline constexpr int kAttackLayer = 1;  ///< the animator layer that plays them
inline constexpr float kAttackLayerWeight = 0.4f;
inline constexpr float kBlinkDistance = 15;

// The pieces that the tiers of an equipment set need.
inline constexpr int kFirstSetTier = 3;
inline constexpr int kSecondSetTier = 5;
inline constexpr int kThirdSetTier = 7;

/// The experience that completes a level.
float experienceForLevel(int level);

/// `stats` are unbuffed and full. `spellLevel` 100 raises the attack's share by 40 %.
int combatPower(const OtherPlayerinfo& stats, int spellLevel);

/// The sets among the items, in the order in which they are first met.
List<EquipSetEffect> countSetPieces(const List<UIItemInfo>& items);
int piecesWorn(const List<EquipSetEffect>& sets, ITEMSEST set);
int piecesNeeded(setEffect_Timer tier);

/// One hit before any bonus: the critical flag and the amount.
DamageInfo rollHeroHit(const OtherPlayerinfo& stats);
/// What passes a hero's armour; the elemental share counts only above `elementArmor`.
float damageThroughArmor(const DamageInfo& hit, float armor, float elementArmor);

/// A dash, recoil or push. Every `interval` it covers `step` more of the way that is left, so it starts fast.
Routine glide(Ref<Object> mover, Vec3 destination, float step, float interval);
/// Plays an effect from its start, even if it is still showing.
void replay(Object& effect);

}  // namespace hw
