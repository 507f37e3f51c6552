#pragma once

#include "defence/formation.hpp"
#include "platform/scene/component.hpp"
#include "platform/ui/pointer_handlers.hpp"

// The icons and slots of the formation editor and of the deck editor.
namespace hw {

class DeckUIManager;
class DefenceUIManager;
class Image;
class Text;

HW_ENUM(WITYPE, TOWER, UNIT, BOSS, TRAP);
HW_ENUM(DeckType, PVP, RAID);

constexpr Family familyOf(WITYPE type) {
    return type == WITYPE::UNIT ? Family::Unit : type == WITYPE::BOSS ? Family::Boss : Family::Tower;
}

/// A palette entry whose picture follows the pointer while it is dragged.
class PaletteIcon : public Component, public DragHandler {
public:
    void describe(Fields& fields) override;
    void onDisable() override;
    void onBeginDrag(const PointerEvent& event) override;
    void onDrag(const PointerEvent& event) override;
    void onEndDrag(const PointerEvent& event) override;

    void show(std::string sprite, std::string title, bool offered);

    Ref<Object> ParentNull;  ///< holds the picture during a drag, above everything else
    Ref<Object> Parent;      ///< and at other times
    Ref<Image> Icon;
    Ref<Text> Title;
    WITYPE TYPE = WITYPE::TOWER;
    int NumValue = 1;  ///< placements left

private:
    virtual void pickUp() = 0;
    virtual void drop() = 0;
    bool isCarried() const;
    void returnPicture();
};

/// A place for one defence. It turns green under a dragged icon.
class PaletteSlot : public Component, public HoverHandler {
public:
    void describe(Fields& fields) override;
    void onDisable() override { highlight(false); }
    void onPointerEnter(const PointerEvent&) override { highlight(aim()); }
    void onPointerExit(const PointerEvent&) override;

    void show(std::string sprite, bool occupied);
    void highlight(bool on);
    virtual void DeleteTower() = 0;

    Ref<Image> Icon;
    Ref<Object> removeButton, targetGlow;
    WITYPE TYPE = WITYPE::TOWER;

private:
    /// Becomes the target of the drag, and tells whether there is one.
    virtual bool aim() = 0;
    virtual void leave() = 0;
};

class TowerDrag : public PaletteIcon {
public:
    Ref<DefenceUIManager> defenceUI;
    int TowerNumber = 0;  ///< the kind that it places

private:
    void pickUp() override;
    void drop() override;
};

class TowerBaseDrag : public PaletteSlot {
public:
    void DeleteTower() override;

    Ref<DefenceUIManager> defenceUI;
    int TowerNumber = 0;    ///< the slot's number
    int CurrentTower = -1;  ///< the kind that stands on it

private:
    bool aim() override;
    void leave() override;
};

class DeckDrag : public PaletteIcon {
public:
    void describe(Fields& fields) override;

    Ref<DeckUIManager> DeckUiManager;
    int DragNumber = 0;  ///< its deck number
    bool Trap = false;
    DeckType deckType = DeckType::PVP;

private:
    void pickUp() override;
    void drop() override;
};

class DeckBaseDrag : public PaletteSlot {
public:
    void describe(Fields& fields) override;
    void DeleteTower() override;

    Ref<DeckUIManager> DeckUiManager;
    int BaseNumber = 0;
    int BatchNumber = -1;  ///< the deck number that it shows
    DeckType deckType = DeckType::PVP;

private:
    bool aim() override;
    void leave() override;
};

}  // namespace hw
