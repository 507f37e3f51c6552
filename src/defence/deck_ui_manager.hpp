#pragma once

#include "defence/drag_widgets.hpp"
#include "defence/kingdom_widgets.hpp"

namespace hw {

/// The editor of the two line-ups that fight away from home: the PvP deck and the raid deck.
/// It saves both after every change.
class DeckUIManager : public Component {
public:
    void describe(Fields& fields) override;
    void start() override;

    void getPVPData(const Json& scriptData) { load(deck(DeckType::PVP), scriptData); }
    void getRaidData(const Json& scriptData) { load(deck(DeckType::RAID), scriptData); }
    void SaveDeck();

    /// Refreshes the palettes and slots of both decks.
    void PVPsetting();
    void SettingWallinfo();
    /// Shows the PvP deck (0), the raid deck (1) or the wall's stats (2).
    void SwichDeckType(int num);
    /// Shows the slots and the palette of one family.
    void GroupShow(int Num);

    // One drag serves both decks.
    void PVPDrag(int number) { PVPBatch = number; }
    void PVPBaseDrag(int slot) { PVPBase = slot; }
    void PVPEndDrag() { PVPBase = -1; }
    /// Both tell whether the drop was taken.
    bool PVPEndDrag(WITYPE wITYPE, const std::string& sprite) { return takeDrop(deck(DeckType::PVP), wITYPE, sprite); }
    bool RaidEndDrag(WITYPE wITYPE, const std::string& sprite) {
        return takeDrop(deck(DeckType::RAID), wITYPE, sprite);
    }
    void CancelPVP(int BaseNumber, WITYPE iTYPE) { cancel(deck(DeckType::PVP), BaseNumber, iTYPE); }
    void CancelRaid(int BaseNumber, WITYPE iTYPE) { cancel(deck(DeckType::RAID), BaseNumber, iTYPE); }

    WallInfo wallInfo;
    List<Ref<DeckDrag>> PVPdecks, Raiddecks;  ///< by deck number
    List<Ref<DeckBaseDrag>> PVPbaseDrag, RaidbaseDrag;
    List<Ref<Object>> RampartInfo;
    List<Ref<Object>> PVPBaseGroup, PVPBatchGroup, RaidBaseGroup, RaidBatchGroup;  ///< pages of slots and of icons
    List<UnitBatchSave> PVPSave, RAIDSave;
    int PVPBase = -1;   ///< the slot under a dragged icon
    int PVPBatch = -1;  ///< the deck number being dragged
    DeckType deckType = DeckType::PVP;

private:
    /// What belongs to one of the two decks.
    struct Deck {
        List<UnitBatchSave>& entries;
        List<Ref<DeckDrag>>& palette;
        List<Ref<DeckBaseDrag>>& slots;
        const List<Ref<Object>>& slotPages;
        const List<Ref<Object>>& palettePages;
    };

    Deck deck(DeckType type);
    static void load(const Deck& deck, const Json& scriptData);
    static void showEntries(const Deck& deck);
    bool takeDrop(const Deck& deck, WITYPE type, const std::string& sprite);
    void cancel(const Deck& deck, int slot, WITYPE type);
    /// Returns what stands on the slot to the palette, and tells whether there was anything.
    static bool takeOff(const Deck& deck, int slot, WITYPE type);
};

}  // namespace hw
