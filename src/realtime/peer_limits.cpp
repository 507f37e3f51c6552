#include "core/spell_table.hpp"
#include "defence/ally_boss.hpp"
#include "platform/scene/fields.hpp"
#include "realtime/packet_fields.hpp"
#include "spells/abstract_spell.hpp"

namespace hw::peer_limits {
namespace {

/// Every job's table: the spells that all jobs share are part of each.
constexpr const char* kSpellTables[] = {"tables/spells:warrior", "tables/spells:archer", "tables/spells:gunner",
                                        "tables/spells:wizard"};

}  // namespace

// A few hundred templates, already loaded; crowd control comes seldom enough to look at them each time.
CrowdControlBounds crowdControlBounds() {
    CrowdControlBounds bounds{.longestSlow = AllyBoss::kFrostSeconds};
    for (const char* name : kSpellTables) {
        const Asset<PlayerSpellDatabase> table = loadAsset<PlayerSpellDatabase>(name);
        for (const PlayerSpellInfo& row : table->spells) {
            for (const Ref<Object>& quality : row.skillObject) {
                const Ref<AbstractSpell> spell = quality->get<AbstractSpell>();
                if (!spell) continue;
                const CrowdControlReach reach = spell->reach();
                bounds.longestStun = std::max(bounds.longestStun, reach.stunSeconds);
                bounds.longestSlow = std::max(bounds.longestSlow, reach.slowSeconds);
                bounds.strongestPush = std::max(bounds.strongestPush, reach.push);
            }
        }
    }
    return bounds;
}

}  // namespace hw::peer_limits
