#pragma once

#include "defence/kingdom_widgets.hpp"
#include "platform/scene/component.hpp"

namespace hw {

class DefenceUIManager;

/// The kingdom's class windows, with a tab for each tier, and the widgets of the offline income.
class DefenceuiManager2 : public Component {
public:
    void describe(Fields& fields) override;

    /// Shows a tier of the tower, soldier or boss whose page is open; 0 is the first.
    void ShowWindow(int Number);
    void ReshowWindow() { ShowWindow(CurrentTabNumber); }
    void hideClassWindows();

    OfflineReward offlineReward;
    std::string Check, H_Tap, N_Tap;  ///< the sprites of the pick's mark, of the tab shown and of the others
    Ref<hw::DefenceUIManager> DefenceUIManager;
    ClassWindow TowerWindow, UnitWindow, MonsterWindow;
    List<Ref<Button>> TowerSelect, UnitSelect, MonsterSelect;
    int CurrentTabNumber = 0;

private:
    void fill(const ClassWindow& window, const List<Ref<Button>>& buttons, const List<std::string>& classTerms,
              int classCode);
};

}  // namespace hw
