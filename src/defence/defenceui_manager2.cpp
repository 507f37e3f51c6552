/*
 * Shows the class choices of the selected tower, unit or boss, one tier per tab, and passes a pick
 * on to DefenceUIManager. ShowWindow remembers the tab, opens the window of the selected family
 * and closes the other two, and fill draws two options from the family's class terms. Progress is
 * read afresh each time, so ReshowWindow is enough to show a changed class.
 */
#include "defence/defenceui_manager2.hpp"

#include "core/gamemanger.hpp"
#include "core/tower_table.hpp"
#include "defence/defence_ui_manager.hpp"
#include "defence/kingdom_window.hpp"
#include "lobby/ui_manager.hpp"
#include "platform/scene/fields.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

namespace hw {

HW_COMPONENT(DefenceuiManager2);

void DefenceuiManager2::describe(Fields& fields) {
    HW_FIELDS(offlineReward, Check, H_Tap, N_Tap, DefenceUIManager, TowerWindow, UnitWindow, MonsterWindow, TowerSelect,
              UnitSelect, MonsterSelect);
    HW_OPERATIONS(ShowWindow);
}

void DefenceuiManager2::hideClassWindows() {
    for (const ClassWindow* window : {&TowerWindow, &UnitWindow, &MonsterWindow}) window->Window->setActive(false);
}

void DefenceuiManager2::ShowWindow(int Number) {
    CurrentTabNumber = Number;
    // The member DefenceUIManager hides the class of the same name, hence the hw:: in front of the
    // type.
    hw::DefenceUIManager& kingdom = *DefenceUIManager;
    const std::optional<DefenceKind> kind = kingdom.selection();
    // Without a selection the tab number is still kept, but no window stays open.
    if (!kind) return hideClassWindows();

    const int code = kingdom.progressOf(*kind).classCode;
    TowerWindow.Window->setActive(kind->family == Family::Tower);
    UnitWindow.Window->setActive(kind->family == Family::Unit);
    MonsterWindow.Window->setActive(kind->family == Family::Boss);
    switch (kind->family) {
        case Family::Tower:
            TowerWindow.Title->setTerm("TOWERR");
            return fill(TowerWindow, TowerSelect, kingdom.towerData->get(kind->number).TowerObject.Step, code);
        case Family::Unit:
            UnitWindow.Title->setTerm("UNITT");
            return fill(UnitWindow, UnitSelect, kingdom.unitSkillName[kind->number].skillName, code);
        case Family::Boss:
            MonsterWindow.Title->setTerm("BOSSS");
            return fill(MonsterWindow, MonsterSelect, kingdom.MonsterSkillName[kind->number].skillName, code);
    }
}

void DefenceuiManager2::fill(const ClassWindow& window, const List<Ref<Button>>& buttons,
                             const List<std::string>& classTerms, int classCode) {
    for (int tab = 0; tab < window.Tap.count(); ++tab)
        window.Tap[tab]->sprite = tab == CurrentTabNumber ? H_Tap : N_Tap;

    const ClassDetail& options = window.classDetail;
    const int place = placeOfTier(CurrentTabNumber);
    for (const int option : {0, 1}) {
        // A boss's second tier has only one class.
        const int index = 2 * CurrentTabNumber + option;
        // The buttons are reused for each tab and family. Without clearing, old listeners would
        // pile up and one press would send several picks, some for another tier.
        buttons[option]->onClick.clearListeners();
        // Hides the button's parent, so the whole option goes and not just its button.
        buttons[option]->object().parent()->setActive(classTerms.hasIndex(index));
        if (!classTerms.hasIndex(index)) continue;

        const TitledText text = titledTerm(classTerms[index]);
        // Options count from 0 but class digits from 1, which leaves digit 0 matching neither
        // option when the tier has no pick.
        const int digit = option + 1;
        options.Title[option]->setText(text.title);
        options.Descript[option]->setText(text.description);
        // The class code holds one decimal digit per tier. With a place of 10, code 21 gives 21 /
        // 10 % 10 = 2, so the second option gets the mark.
        options.Select[option]->sprite = classCode / place % 10 == digit ? Check : hub().uIManager->NoneImage;
        // The number is captured by value because digit and place end with this call. At a place
        // of 10 the two buttons send 10 and 20.
        buttons[option]->onClick.listen(this,
                                        [this, button = digit * place] { DefenceUIManager->UpgradeWhat(button); });
    }
}

}  // namespace hw
