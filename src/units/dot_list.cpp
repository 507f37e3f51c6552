/*
 * Keeps the running effects on one victim and turns them into rolled ticks for the owner's
 * handler. Adding an entry either appends it or refreshes the one from the same source, then
 * starts a single routine if none runs. That routine visits the entries every frame, drops the
 * spent ones and ends when the list is empty.
 */
#include "units/dot_list.hpp"

#include "platform/scene/time.hpp"
#include "units/combat.hpp"

namespace hw {
namespace {

DamageInfo rollTick(const DotDamageInfo& source) {
    const bool critical = dice().value() < source.Critical;
    const float damage = rollDamage(source.Damage);
    return {critical,
            critical ? damage * source.CiriticalDamage : damage,
            source.PropertyRate,
            source.Who,
            DeathKind::Normal,
            source.property};
}

}  // namespace

void DotList::add(SharedDot entry, Merge merge) {
    const DotDamageInfo source = entry->DamageInfo;
    const auto running = std::ranges::find_if(entries_, [&](const SharedDot& other) {
        return other->DamageInfo.Who == source.Who && other->DamageInfo.SkillValue == source.SkillValue;
    });
    if (running == entries_.end()) {
        entries_.push_back(std::move(entry));
    } else {
        DotDamage& kept = **running;
        const SpellProperty element = kept.DamageInfo.property;
        // A refresh takes the new damage and interval but keeps the old element. With 6 ticks left
        // and 4 arriving, `Longer` keeps 6 and `Newer` sets 4.
        kept = {source, entry->Tick, 0, merge == Merge::Longer ? std::max(kept.Num, entry->Num) : entry->Num};
        kept.DamageInfo.property = element;
    }
    if (!Component::isRunning(DotHandler)) DotHandler = owner_.runBound(DotWhile());
}

void DotList::clear() {
    Component::stop(DotHandler);
    entries_.clear();
}

Routine DotList::DotWhile() {
    while (!entries_.empty()) {
        // By index, because a tick that kills the victim clears the list.
        for (int i = 0; i < entries_.count(); ++i) {
            DotDamage& dot = *entries_[i];
            dot.TickTemp += Time::deltaTime();
            // An entry can be shared with other holders, so its ticks may already be gone here.
            if (dot.Num <= 0 || dot.TickTemp <= dot.Tick) continue;
            // Counted before the handler runs, since the handler may clear the list and `dot` must
            // not be touched afterwards.
            --dot.Num;
            dot.TickTemp = 0;
            const DamageInfo tick = rollTick(dot.DamageInfo);
            // Critical hits carry over too: 100 doubled to 200 makes the next tick roll from 200.
            if (keepsRolls) dot.DamageInfo.Damage = tick.Damage;
            onTick_(tick);
        }
        entries_.removeIf([](const SharedDot& dot) { return dot->Num < 1; });
        co_await nextFrame();
    }
}

}  // namespace hw
