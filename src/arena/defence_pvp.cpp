/*
 * Runs a match between two castles from one endless routine. The player's purchases are paid for
 * at once and wait in `UnitQueue`, which the tick drains into a worker or a pair of soldiers. The
 * rival has no queue: about once a second a random draw may spawn something for it directly. Both
 * sides share the spawning code, which wakes an inactive soldier before it makes a new one.
 * `SettingArmy` and `WhatArmy` supply the levels and decks that spawning indexes, so they belong
 * before `StartPVP`.
 */
#include "arena/defence_pvp.hpp"

#include "arena/pvp_worker.hpp"
#include "arena/simul_arena.hpp"
#include "core/gamemanger.hpp"
#include "core/unit_table.hpp"
#include "defence/ally_wave.hpp"
#include "defence/defence_ui_manager.hpp"
#include "defence/enemy_manager.hpp"
#include "heroes/player_info.hpp"
#include "lobby/ui_manager.hpp"
#include "platform/scene/fields.hpp"
#include "platform/text/number_format.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "units/castle_unit.hpp"
#include "units/combat.hpp"

namespace hw {
namespace {

constexpr int kSlots = 4;
constexpr int kWorkerSlot = 0;
constexpr int kWorkerPrice = 75;
constexpr int kPairPrice = 25;
constexpr int kPlayersFirstPoints = 100;
constexpr int kRivalsFirstPoints = 150;
constexpr int kRowsPerKind = 4;
// The end is exclusive, so new soldiers muster at entries 4, 5 and 6 of `Defence`.
constexpr int kFirstMusterBase = 4, kMusterBasesEnd = 7;
constexpr float kMusterSpread = 5;
constexpr float kHealRadius = 8;

// The counters gain a tick's length on every tick, however long the frame was.
constexpr float kTick = 0.01f;
constexpr float kTrainingTime = 1.25f;

// The opponent's mind. One draw in a hundred buys a worker, or else soldiers, or else reviews its order.
constexpr int kWorkerDrawsEnd = 10, kSoldierDrawsEnd = 25;
constexpr int kSmallestAssault = 6;
constexpr float kRetreatShare = 0.2f;
constexpr float kCautiousBelow = 0.2f;
constexpr float kHeroStormsBelow = 0.35f;

// The children of the hub's unit panel, and of each slot.
enum PanelChild { kSlotRow, kAttackButton, kHoldButton, kPoints };
enum SlotChild { kIcon, kProgress, kCount };

template <class Widget>
Widget& slotPart(int slot, SlotChild part) {
    // The path runs from the panel to its slot row, the slot and the part, so the enums must match
    // the order of the children in the scene.
    return *hub().UnitSpwanButton->child(kSlotRow)->child(slot)->child(part)->get<Widget>();
}

template <class Widget>
Widget& panelPart(PanelChild part) {
    return *hub().UnitSpwanButton->child(part)->child(0)->get<Widget>();
}

}  // namespace

int ArenaSide::activeWorkers() const {
    return static_cast<int>(std::ranges::count_if(Worker, [](const auto& one) { return one->object().activeSelf(); }));
}

int ArenaSide::activeUnits() const {
    return static_cast<int>(std::ranges::count_if(
        Poor, [](const CastlePoor& unit) { return unit.PoorObject && unit.PoorObject->object().activeSelf(); }));
}

// Only soldiers in the field are told. Inactive ones pick up the standing order from `GOToAttack`
// when `spawnUnit` brings them back.
void ArenaSide::order(bool attack) {
    GOToAttack = attack;
    for (const CastlePoor& unit : Poor) {
        if (unit.PoorObject && unit.PoorObject->object().activeSelf()) unit.PoorObject->PVP_GOTO(attack);
    }
}

HW_COMPONENT(DefencePVP);

void DefencePVP::describe(Fields& fields) {
    HW_FIELDS(ally, rival);
}

void DefencePVP::start() {
    hub().PlayerPosMove(ally.Pos.Heros->position());
}

void DefencePVP::SettingArmy(const LeveAndSkill& My, const LeveAndSkill& enemy) {
    ally.progress = My;
    rival.progress = enemy;
}

void DefencePVP::WhatArmy(List<int> My, List<int> Enemy, std::array<int, 2> Point) {
    ally.Army = std::move(My);
    rival.Army = std::move(Enemy);
    rival.HallPoint = Point[0];
    rival.Relics = Point[1];
    // The worker's slot is skipped and keeps its icon. A soldier kind covers four rows of the unit
    // table, so kind 3 reads its icon from row 12.
    for (int slot = kWorkerSlot + 1; slot < kSlots; ++slot) {
        slotPart<Image>(slot, kIcon).sprite =
            ally.Army.hasIndex(slot) ? hub().defenceUIManager->HumanUnit->Get(ally.Army[slot] * kRowsPerKind).Icon
                                     : hub().uIManager->NoneImage;
    }
    GoTOAttack(false);
    // Adding the difference brings the score to 100 whatever was left over, and redraws the text:
    // with 30 points left, 70 are added.
    ScoreChange(kPlayersFirstPoints - ally.ScoreValue);
    rival.ScoreValue = kRivalsFirstPoints;

    // The player's first worker costs nothing but still has to be trained, while the rival's
    // starts at once.
    UnitQueue = {kWorkerSlot};
    showQueue();
    startWorker(rival);
}

void DefencePVP::StartPVP() {
    hub().defencePVP = this;
    restart(Handler, RecoverSam());
}

// The player's panel

void DefencePVP::Swpan(int Number) {
    const bool isWorker = Number == kWorkerSlot;
    const int price = isWorker ? kWorkerPrice : kPairPrice;
    if (Number >= kSlots || !ally.Army.hasIndex(Number) || ally.ScoreValue < price) return;
    // Workers still in the queue count towards the limit, or more could be paid for than there are
    // idle ones to start. With three workers, two active and one queued, a further order is
    // refused before any points are taken.
    if (isWorker && ally.activeWorkers() + queued(kWorkerSlot) >= ally.Worker.count()) return;
    ScoreChange(-price);
    UnitQueue.push_back(Number);
    showQueue();
}

void DefencePVP::GoTOAttack(bool GoTo) {
    // The standing order's button is sunk.
    constexpr Color kGiven{0, 0, 0, 1}, kOpen{1, 1, 1, 1};
    panelPart<Image>(kAttackButton).color = GoTo ? kGiven : kOpen;
    panelPart<Image>(kHoldButton).color = GoTo ? kOpen : kGiven;
    ally.order(GoTo);
}

// Changes to the player's points go through here so that the panel stays in step with the score.
void DefencePVP::ScoreChange(int Value) {
    ally.ScoreValue += Value;
    panelPart<Text>(kPoints).setText(formatThousands(ally.ScoreValue));
}

int DefencePVP::queued(int slot) const {
    return static_cast<int>(std::ranges::count(UnitQueue, slot));
}

// Only the slot at the front of the queue shows progress. Its count includes the unit in training,
// since an entry leaves the queue only when it is finished.
void DefencePVP::showQueue() const {
    for (int slot = 0; slot < kSlots; ++slot) {
        const bool isTraining = !UnitQueue.empty() && UnitQueue.front() == slot;
        slotPart<Image>(slot, kProgress).setFill(isTraining ? queueCounter_ / kTrainingTime : 0);
        slotPart<Text>(slot, kCount).setText(std::to_string(queued(slot)));
    }
}

// Either side

void DefencePVP::startWorker(ArenaSide& side) {
    // Workers are never created here: when all are active the call does nothing.
    const auto idle = std::ranges::find_if(side.Worker, [](const auto& one) { return !one->object().activeSelf(); });
    if (idle == side.Worker.end()) return;
    // The last entry of `Mine` is left out of the draw below, so no worker is sent to dig at the
    // drop point.
    const Vec3 dropPoint = side.Mine.back()->position();
    side.WorksParent->setActive(true);
    (*idle)->transform().setPosition(dropPoint);
    (*idle)->init(side.Mine[dice().range(0, side.Mine.count() - 1)]->position(), dropPoint, this);
}

void DefencePVP::spawnUnit(ArenaSide& side, int number) {
    const bool isPlayers = &side == &ally;
    const int kind = side.Army[number];
    // The match is on the deck number, so a soldier is reused only for the entry it was made for.
    // `Poor` grows only when no inactive one is left for that entry.
    const auto idle = std::ranges::find_if(side.Poor, [number](const CastlePoor& unit) {
        return unit.Number == number && unit.PoorObject && !unit.PoorObject->object().activeSelf();
    });
    Ref<AllyWave> unit = idle != side.Poor.end() ? idle->PoorObject : nullptr;
    if (!unit) {
        const auto& barracks = isPlayers ? hub().enemyManager->units : hub().enemyManager->EnemyUnits;
        // A base is drawn only for a new soldier. A reused one is placed around the parent it
        // already has.
        const Ref<Transform> base = side.Pos.Defence[dice().range(kFirstMusterBase, kMusterBasesEnd)];
        unit = instantiate(barracks[kind].Units[side.progress.ClassLevel[kind]], base)->get<AllyWave>();
        side.Poor.push_back({unit, number});
    }
    const float x = dice().range(-kMusterSpread, kMusterSpread);
    unit->transform().setLocalPosition({x, 0, dice().range(-kMusterSpread, kMusterSpread)});
    unit->transform().setYaw(isPlayers ? 90.f : -90.f);
    // The target is the other side's castle. Passing the standing order here lets a soldier that
    // was inactive when the order changed follow it too.
    unit->PvP_Setting((isPlayers ? rival : ally).castle, side.progress.Level[kind], side.GOToAttack);
}

// The tick

Routine DefencePVP::RecoverSam() {
    // The queue moves on every tick, but healing and the rival's decision wait until the counter
    // passes 1, which takes roughly a hundred ticks.
    for (float counter = 0;; co_await seconds(kTick)) {
        counter += kTick;
        const bool isDue = counter > 1;
        if (isDue) counter = 0;
        if (isDue) healHeroes();
        if (!UnitQueue.empty()) advanceQueue();
        if (isDue) decideForRival();
    }
}

/// Only the player's zone works: the simulated hero takes no heals.
void DefencePVP::healHeroes() const {
    // The return inside the loop means that at most one hero is healed each time, the first living
    // one found. The amount is the castle's `SamHP` as a share of the hero's `OriginalHP`.
    for (const auto& collider : Physics::overlapSphere(ally.RecoverSam->position(), kHealRadius, 1 << kHeroLayer)) {
        const Ref<PlayerInfo> hero = collider->get<PlayerInfo>();
        if (hero && !hero->isDeath) return hero->getHeal({.Damage = ally.castle->castleInfo.SamHP * hero->OriginalHP});
    }
}

void DefencePVP::advanceQueue() {
    const int slot = UnitQueue.front();
    // Training advances one tick at a time until the counter has passed 1.25; the next tick
    // delivers the unit. While it runs, only this slot's bar needs redrawing.
    if (queueCounter_ <= kTrainingTime) {
        queueCounter_ += kTick;
        return slotPart<Image>(slot, kProgress).setFill(queueCounter_ / kTrainingTime);
    }
    // The counter and the queue are both updated before the redraw, so the next entry starts with
    // an empty bar and the finished one is no longer counted.
    queueCounter_ = 0;
    UnitQueue.removeAt(0);
    showQueue();
    if (slot == kWorkerSlot) return startWorker(ally);
    // One purchase yields two soldiers, hence the two calls.
    spawnUnit(ally, slot);
    spawnUnit(ally, slot);
}

// Draws 0 to 9 try for a worker, 10 to 24 for soldiers, and 25 to 99 review the order. A draw
// whose purchase cannot be made is simply lost.
void DefencePVP::decideForRival() {
    const int draw = dice().range(0, 100);
    if (draw >= kSoldierDrawsEnd) {
        commandRival();
    } else if (draw >= kWorkerDrawsEnd) {
        // The comparison is strict, so with exactly 25 points the rival waits. Entry 0 of its army
        // is the worker, so a count above 1 means there is a soldier to buy.
        if (rival.ScoreValue > kPairPrice && rival.Army.count() > 1) {
            // Each soldier is drawn separately, so the rival's pair may mix two kinds, unlike the
            // player's.
            for (int i = 0; i < 2; ++i) spawnUnit(rival, dice().range(1, rival.Army.count()));
            EnemyScoreChange(-kPairPrice);
        }
    } else if (rival.ScoreValue > kWorkerPrice && rival.activeWorkers() < rival.Worker.count()) {
        startWorker(rival);
        EnemyScoreChange(-kWorkerPrice);
    }
    // This is checked on every decision, whatever was drawn.
    if (ally.castle->getHP() < kHeroStormsBelow) Arenas->CurrentTarget = ally.castle->transform();
}

void DefencePVP::commandRival() {
    const int strength = rival.activeUnits();
    // An attack is called off when the active soldiers fall to a fifth of those counted when it
    // was ordered: one begun with 10 ends at 2. To attack, the rival needs at least 6 soldiers, no
    // fewer than the player has, and a castle above 0.2. With 7 against 8 it holds.
    const bool changes = rival.GOToAttack ? strength <= toInt(kRetreatShare * static_cast<float>(rivalsAtLastOrder_))
                                          : rival.castle->getHP() > kCautiousBelow && strength >= kSmallestAssault &&
                                                strength >= ally.activeUnits();
    if (!changes) return;
    rivalsAtLastOrder_ = strength;
    rival.order(!rival.GOToAttack);
}

}  // namespace hw
