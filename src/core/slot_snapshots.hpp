#pragma once

#include "core/item_info.hpp"

// What each slot held when it was last saved, so that a save sends only the slots that differ.
namespace hw {

struct MainDummy {
    MainAbility main = MainAbility::DAMAGE;
    int Sumvalue = 0;
    bool operator==(const MainDummy&) const = default;
};

struct SecondDummy {
    SecondaryAbility second = SecondaryAbility::ATTACKSPEED;
    float Sumvalue = 0;
    bool operator==(const SecondDummy&) const = default;
};

/// The snapshot of an equipment or inventory slot.
struct ItemDummy {
    std::string ID = "-1";  ///< "-1" for an empty slot
    MainDummy main;
    List<SecondDummy> seconds;
    int GemValue = 0;  ///< the number of sockets
    int Set = 0;
    float Reinforce = 0;

    ItemDummy() = default;
    explicit ItemDummy(const UIItemInfo& item);

    bool isEmpty() const { return ID == "-1"; }
    /// True when the item is as saved. Abilities beyond the snapshot's count are not compared.
    bool CompareItem(const UIItemInfo& item) const;
    bool operator==(const ItemDummy&) const = default;
};

/// The snapshot of a material slot.
struct EtcDummy {
    std::string Name = "N";  ///< "N" for a slot never saved
    int Number = 0;

    bool CompareETc(std::string_view name, int count) const { return Name == name && Number == count; }
};

}  // namespace hw
