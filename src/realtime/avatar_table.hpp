#pragma once

#include "backend/character_attri_bute.hpp"
#include "backend/login_script.hpp"
#include "core/table.hpp"
#include "platform/scene/object.hpp"

namespace hw {

/// "tables/avatars:companions" (with `ArenaEnemy`), ":duellists" (with `PVPEnemy`) or ":opponents" (with `SimulArena`).
struct AvatarTable {
    Rows<CharacterList> rows;
    HW_RECORD(AvatarTable, rows);

    /// Empty if no row fits.
    Ref<Object> templateFor(const CharacterAttriBute& looks) const {
        for (const CharacterList& row : rows) {
            if (row.Tribe == looks.Tribe && row.Job == looks.Job && row.Gender == looks.Gender) return row.Character;
        }
        return {};
    }
    /// If no row fits, the first of the same job, or else the first of all.
    Ref<Object> closestTo(const CharacterAttriBute& looks) const {
        if (const Ref<Object> exact = templateFor(looks)) return exact;
        const auto sameJob = std::ranges::find(rows, looks.Job, &CharacterList::Job);
        return (sameJob == rows.end() ? rows[0] : *sameJob).Character;
    }
};

}  // namespace hw
