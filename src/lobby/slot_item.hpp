#pragma once

#include "core/item_info.hpp"
#include "platform/scene/component.hpp"

namespace hw {

class Button;
class Image;
class Text;
class UIManager;

/// A live item, shared by the slot that holds it and the panes that show it.
using ItemPtr = std::shared_ptr<UIItemInfo>;

HW_ENUM(itemState, INVENTORY, EQUIPMENT);

/// One slot of the equipment, the inventory or the materials. It holds an item, a material or nothing.
class SlotItem : public Component {
public:
    /// An equipment slot takes PvP items; an inventory slot holds one.
    bool PVP = false;
    ItemType type = ItemType::HELM;  ///< what an equipment slot takes
    itemState State = itemState::INVENTORY;
    ItemPtr uIItemInfo;
    const hw::itemETCinfo* itemETCinfo = nullptr;  ///< a row of the material table
    int ETCNumber = 0;
    int SlotNumber = 0;

    Ref<Button> button;
    Ref<Image> background;  ///< takes the quality's colour
    Ref<Image> item;
    Ref<Object> Typeitem;         ///< the picture of an empty equipment slot
    Ref<Object> itemCount;        ///< a material's count, or the mark of an item chosen for dismantling
    List<Ref<Image>> MainSecond;  ///< the comparison arrows: main ability, secondary abilities
    Ref<Text> LEVEL, Title;

    void describe(Fields& fields) override;
    void init(Ref<UIManager> owner, int num);

    /// The tap.
    void actionToMaterial();
    /// Saves. What an equipment slot held before goes to the inventory.
    void Additem(ItemPtr added);
    /// Adds a signed count; does not save.
    void Additem(const hw::itemETCinfo& material, int count);
    /// Does not save.
    void removeItem();
    /// Clears the look of an item chosen for dismantling.
    void reSet_Slot();
    /// True when the slot is empty.
    bool ConfirmItem() const { return !uIItemInfo && !itemETCinfo; }

private:
    void toggleSelection();
    void borrowOverlay();

    Ref<UIManager> uIManager;
    Ref<Object> ItemGroup;  ///< the overlay borrowed from the owner's pools
};

}  // namespace hw
