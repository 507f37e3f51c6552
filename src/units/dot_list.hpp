#pragma once

#include <functional>

#include "platform/scene/component.hpp"
#include "units/damage.hpp"

namespace hw {

/// The damage over time on one victim. It ticks while the victim's object stays active.
class DotList {
public:
    /// How many ticks remain when a source strikes again.
    enum class Merge { Longer, Newer };
    /// Takes one rolled tick, before armour.
    using TickHandler = std::function<void(const DamageInfo&)>;

    /// `owner` is the component that holds this list.
    DotList(Component& owner, TickHandler onTick) : owner_(owner), onTick_(std::move(onTick)) {}

    void add(SharedDot entry, Merge merge);
    void clear();
    int count() const { return entries_.count(); }

    /// Each tick is rolled from the one before, not from the source's damage.
    bool keepsRolls = false;

private:
    Routine DotWhile();

    Component& owner_;
    TickHandler onTick_;
    List<SharedDot> entries_;
    RoutineHandle DotHandler;
};

}  // namespace hw
