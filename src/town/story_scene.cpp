/*
 * Receives the hero in town, lends out speech bubbles and opens the window that suits the
 * townsperson nearby. NPC routines call onNPCChat and offNPCChat, which keep CurrentNPC and the
 * talk button up to date; ShotWindow then uses CurrentNPC to choose the window and sets resource.
 */
#include "town/story_scene.hpp"

#include "backend/network_manager.hpp"
#include "core/gamemanger.hpp"
#include "lobby/ui_manager.hpp"
#include "platform/scene/fields.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

namespace hw {

HW_COMPONENT(StoryScene);

void StoryScene::describe(Fields& fields) {
    HW_FIELDS(Kingdom, KingdomIn, NpcButton, NpcMessage);
    HW_FIELDS(Etcwindow, SpellWindow, SmithWindow, PurcharseWindow, DetailPurcharseWindow, Spells, puchaseList,
              DetailList, nPCItems);
    HW_FIELDS(Items, CurrentAttribute, ChangeAttribute, RequestResoutce, PartRequest, RequestWindow, ResultAttribute,
              Reforge, Apply);
    HW_OPERATIONS(ShotWindow, CloseWindow, ShowPurcharse, PurchaseConfirm, Purchase);
    HW_OPERATIONS(SelectItem, SelectAttribute, ConfirmAttribute, ChangeAttributeMethod, ApplyAttribute);
}

void StoryScene::awake() {
    if (!stroty) stroty = this;
    Kingdom->setActive(true);
    hub().Autostart(KingdomIn->position());
}

void StoryScene::start() {
    fillSpellRows();
    fillItemRows();
    // Two costs are fixed, 5 GEM and 20 ConQuer; the third stays blank here because it depends on
    // the item.
    requestSouce.Name = {"GEM", "ConQuer", ""};
    requestSouce.Num = {5, 20, 0};
}

Ref<Object> StoryScene::getMessage() const {
    for (const Ref<Object>& bubble : NpcMessage) {
        // The bubble's own active flag is the only mark of use, so a borrower must activate it
        // before anyone else asks, as NPC::sayLine does, and deactivate it to return it.
        if (!bubble->activeSelf()) return bubble;
    }
    return {};
}

void StoryScene::onNPCChat(KindNPC npc) {
    CurrentNPC = npc;
    // The smith reforges; the others sell.
    const bool forges = npc == KindNPC::Smith;
    NpcButton->findDescendant("Label")->get<Text>()->setTerm(forges ? "Town.Reforge" : "Town.Trade");
    NpcButton->findDescendant("Icon")->get<Image>()->sprite = forges ? "reinforce" : "shop";
    NpcButton->setActive(true);
}

void StoryScene::offNPCChat(KindNPC npc) {
    // Every trader out of range calls this on each tick. Without the test, a distant smith would
    // hide the button that the nearby merchant has just shown.
    if (CurrentNPC == npc) NpcButton->setActive(false);
}

void StoryScene::ShotWindow() {
    // Closing first keeps two of these windows from being open together. For a guard or a citizen
    // nothing opens afterwards.
    CloseWindow();
    if (CurrentNPC == KindNPC::SpellMercha) {
        resource = Resource::SPELL;
        SpellWindow->setActive(true);
    } else if (CurrentNPC == KindNPC::Smith) {
        resource = Resource::ITEM;
        fillItemRows();  // what is worn may have changed since the town was entered
        clearSmithChoice();
        SmithWindow->setActive(true);
    } else if (CurrentNPC == KindNPC::Mercha) {
        resource = Resource::ETC;
        Etcwindow->setActive(true);
    }
}

void StoryScene::CloseWindow() {
    hub().FalseActiveWindow();
    for (const Ref<Object>& window : {Etcwindow, SpellWindow, SmithWindow, PurcharseWindow, DetailPurcharseWindow})
        window->setActive(false);
}

// Takes a positive amount and negates it, as both calls below expect a change and not a new total.
// The balance is not checked here, so callers do that first.
void StoryScene::pay(const std::string& item, int amount) {
    NetworkManager& network = gateway();
    if (item == "GEM") {
        hub().setGem(-amount);
        network.ResourceSave();
    } else {
        hub().uIManager->addMaterial(item, -amount);
        network.ETCSave();
    }
}

}  // namespace hw
