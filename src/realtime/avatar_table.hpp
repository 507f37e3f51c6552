#pragma once

#include "backend/login_script.hpp"
#include "core/table.hpp"
#include "platform/scene/object.hpp"

namespace hw {

/// "tables/avatars:companions" (with `ArenaEnemy`) or "tables/avatars:duellists" (with `PVPEnemy`).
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
};

}  // namespace hw
