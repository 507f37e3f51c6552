#pragma once

#include <optional>

#include "core/item_info.hpp"
#include "platform/scene/component.hpp"

// The slots that show what another player has. Their numbers and names come from that player, so a slot
// stays empty when the tables lack the row.
namespace hw {

class Image;
class Text;

/// One piece of equipment.
class OtherSlot : public Component {
public:
    Ref<Image> Icons, Frame;
    Ref<Text> PartUp;
    ItemType type = ItemType::HELM;
    Ref<Object> TypeIcon;
    std::optional<UIItemInfo> uIItemInfo;

    void describe(Fields& fields) override;
    void resetInfo();
    void settingItem(const UIItemInfo& item);
    void SettingPart(int level);
    void ViewItems();
};

/// A spell or the costume.
class otherslot2 : public Component {
public:
    Ref<Image> Icons;
    std::string Name = "NONE";
    std::string Desc;
    int Numbers = 0;  ///< a spell's level, or a costume's owned parts
    int Quality = 0;
    bool Spell = false;

    void describe(Fields& fields) override;
    /// Spell -1 is an empty place.
    void settingSpell(int spell, int job, int level, int quality);
    void settingCostume(const std::string& name, int count);
    void ViewItems();

private:
    void showEmpty();
};

/// A tower, a unit or an allied boss.
class DefenceInfoSlot : public Component {
public:
    Ref<Image> Icons;
    Ref<Text> Level;
    std::string Name = "NONE";
    std::string Desc;
    int Class = 0;

    void describe(Fields& fields) override;
    /// `kind` is "T", "U" or "M"; any other empties the slot. Returns its `Name`.
    std::string Setting(std::string_view kind, int index, int level, int classLevel);
    void ViewItems();
};

}  // namespace hw
