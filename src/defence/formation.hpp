#pragma once

#include "defence/defence_records.hpp"
#include "platform/base/enums.hpp"

namespace hw {

/// The three kinds of defence. Traps count as towers.
HW_ENUM(Family, Tower, Unit, Boss);

inline constexpr int kTowerKinds = 18;
inline constexpr int kUnitKinds = 6;
inline constexpr int kBossKinds = 6;

constexpr int kindsOf(Family family) {
    return family == Family::Tower ? kTowerKinds : family == Family::Unit ? kUnitKinds : kBossKinds;
}

/// Decks number all kinds in one run: towers, then soldiers, then bosses. This is where a family begins.
constexpr int firstDeckNumber(Family family) {
    return family == Family::Tower ? 0 : family == Family::Unit ? kTowerKinds : kTowerKinds + kUnitKinds;
}

/// One placed defence.
struct UnitBatchSave {
    int Batch = 0;  ///< in the formation its kind, in a deck its deck number
    int Base = 0;   ///< its slot
    Family WhatTypes = Family::Tower;

    bool operator==(const UnitBatchSave&) const = default;
};

BatchSave writeBatches(const List<UnitBatchSave>& entries);
/// Leaves out malformed entries. Whether the numbers are in range is for the caller to check.
List<UnitBatchSave> readBatches(const BatchSave& saved);

}  // namespace hw
