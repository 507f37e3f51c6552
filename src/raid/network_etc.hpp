#pragma once

#include "raid/monster_unit.hpp"

namespace hw {

/// The ordinary monster of a hunt.
class NetworkETC : public MonsterUnit {
public:
    NetworkETC();

    /// A slowing hit neither makes it flinch nor decides how it dies.
    void SlowAttaCk(const DamageInfo& hit, float SlowValue, float Times) override;
};

}  // namespace hw
