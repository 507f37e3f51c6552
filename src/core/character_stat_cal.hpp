#pragma once

#include "arena/other_playerinfo.hpp"
#include "platform/scene/asset.hpp"
#include "platform/scene/component.hpp"

namespace hw {

struct CostumeDatabase;
struct RelicsDatabase;

/// The hero stat rules: job and level, items, costume, the kingdom's equipment parts and relics.
class CharacterStatCal : public Component {
public:
    Asset<CostumeDatabase> costumeDatabase;
    Asset<RelicsDatabase> relicsDatabase;

    OtherPlayerinfo playerDetail;
    // Of the last computation.
    int Job = 0;
    int Gender = 0;
    int Tribe = 0;
    float AttriButeValue = 0;  ///< the relics' elemental bonus

    void describe(Fields& fields) override;

    /// Returns `playerDetail`, which the next computation overwrites: copy it to keep it.
    OtherPlayerinfo& getohterPlayerInfo(const OtherUserAllInfo& player);
    /// What the local hero takes as its `GeneralSpeed`; nothing for an unknown job.
    static std::optional<float> speedFactor(int job);

    void ResetDetatil();
    void JobValue(int level);
    void MAbility(MainAbility ability, float value);
    void SecondAlibity(SecondaryAbility ability, float value);

private:
    void addItem(const UIItemInfo& item);
    void addCostume(const OtherUserAllInfo& player);
    void addParts(const List<int>& levels);
    void addRelics(const std::array<int, 5>& counts);
};

}  // namespace hw
