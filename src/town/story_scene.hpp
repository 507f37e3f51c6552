#pragma once

#include "core/item_info.hpp"
#include "core/table.hpp"
#include "defence/request_souce.hpp"
#include "platform/scene/asset.hpp"
#include "town/npc.hpp"

namespace hw {

class Button;

class Image;
class Text;

/// The town: it receives the hero, lends the townspeople their speech bubbles, and runs the two shops and the smithy.
class StoryScene : public Component {
public:
    static inline Ref<StoryScene> stroty;

    /// One offer. Paid in gems it gives materials, and paid in a material it gives a Rare spell book.
    struct DetailItems {
        std::string RequestItem;  ///< "GEM" or a material
        int RequestNumber = 0;
        int ResponeNumber = 0;
        HW_RECORD(DetailItems, RequestItem, RequestNumber, ResponeNumber);
    };
    /// Goods on sale: a material, or a spell by its number.
    struct NPCItems {
        std::string Name;
        List<DetailItems> detailItems;
        HW_RECORD(NPCItems, Name, detailItems);
    };
    /// All that the two shops sell, "tables/town_goods".
    struct Stock {
        Rows<NPCItems> goods;
        HW_RECORD(Stock, goods);
    };
    /// The widgets that show an offer.
    struct PuchaseList {
        Ref<hw::Object> Object;
        Ref<Image> Icon;
        Ref<Text> Name, Purchase;
        HW_RECORD(PuchaseList, Object, Icon, Name, Purchase);
    };

    void describe(Fields& fields) override;
    void awake() override;
    void start() override;

    /// A bubble that is not in use; empty when all are.
    Ref<Object> getMessage() const;
    void onNPCChat(KindNPC npc);
    void offNPCChat(KindNPC npc);
    /// Opens the window of `CurrentNPC`.
    void ShotWindow();
    void CloseWindow();

    // The shops (story_scene_shops.cpp).
    void ShowPurcharse(const std::string& ObjectName);
    void PurchaseConfirm(int Value);
    void Purchase();

    // The smith, who rolls new abilities for a worn item (story_scene_smith.cpp).
    void SelectItem(int number);
    void SelectAttribute(int number);
    /// Pays and rolls.
    void ConfirmAttribute();
    void ChangeAttributeMethod(int number);
    void ApplyAttribute();

    Ref<Object> Kingdom, KingdomIn, NpcButton;
    KindNPC CurrentNPC = KindNPC::Mercha;
    List<Ref<Object>> NpcMessage;  ///< the bubbles; the first child of each has the text

    Ref<Object> Etcwindow, SpellWindow, SmithWindow, PurcharseWindow, DetailPurcharseWindow;
    List<Ref<Object>> Spells;
    List<PuchaseList> puchaseList;
    PuchaseList DetailList;
    Asset<Stock> nPCItems;
    Resource resource = Resource::ETC;  ///< the window last opened; ITEM is the smith's
    std::string CurrentItems;
    int BreakInt = -1;      ///< the chosen goods
    int BreakIntItem = -1;  ///< the chosen offer

    List<Ref<Object>> Items, CurrentAttribute, ChangeAttribute;
    List<Ref<Image>> RequestResoutce;  ///< whether each cost is met
    Ref<Object> PartRequest;           ///< the third cost, which depends on the item
    Ref<Object> RequestWindow, ResultAttribute;
    Ref<Button> Reforge;  ///< greyed, saying why, until an item and an ability are chosen and the costs are met
    Ref<Button> Apply;    ///< greyed, saying why, until one of the rolled abilities is chosen
    RequestSouce requestSouce;
    List<SCONDARYAB> ablity;  ///< the last roll
    int CurrentSelectItem = -1, CurrentSelectAttribute = -1, ChangeSelectAttribute = -1;

private:
    /// Also saves.
    static void pay(const std::string& item, int amount);

    void fillSpellRows();
    void showOffer(const PuchaseList& row, const DetailItems& offer) const;
    /// Refuses, saying what is short, an offer that the hero cannot pay for.
    bool confirmAffordable(const DetailItems& offer) const;

    void fillItemRows();
    void clearSmithChoice();
    void showRoll(bool rolled);
    void setThirdCost(MainAbility main);
    /// Tells whether all are met; one that waits for an item to be chosen is not, and shows no mark.
    bool markCosts();
    /// Reforge looks ready only when it would roll.
    void showReforge();
    /// Why the smith would not reforge now; empty when it would.
    std::string whyNoReforge() const;
    /// Why worn place `number` cannot be chosen for reforging: nothing is worn there.
    std::string whyNoSmithItem(int number) const;
    /// Why the roll cannot be applied: none of the rolled abilities is chosen.
    std::string whyNoApply() const;
    void showApply();
};

}  // namespace hw
