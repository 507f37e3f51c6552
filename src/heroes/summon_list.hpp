#pragma once

#include "platform/scene/object.hpp"

namespace hw {

struct MySommon {
    Ref<Object> Sommon;
    int ComponentType = 0;  ///< 1 for a tower
    int Number = 0;         ///< names it on the wire
};

/// What one hero has summoned, numbered so that peers can name the same object.
class SummonList {
public:
    static constexpr int kUnlisted = -100;

    /// Does nothing for an object that is listed already.
    void add(Ref<Object> summon);
    void remove(const Ref<Object>& summon);
    int numberOf(const Ref<Object>& summon) const;
    /// The first with that number; empty if there is none.
    Ref<Object> withNumber(int number) const;

    List<MySommon> entries;
};

}  // namespace hw
