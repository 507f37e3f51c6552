#pragma once

#include "core/costume_table.hpp"
#include "core/relic_table.hpp"
#include "lobby/collection_slots.hpp"
#include "platform/scene/asset.hpp"
#include "platform/scene/component.hpp"

namespace hw {

class Charater;
class UIManager;
struct itemETCinfo;

/// The line of one set effect.
struct CostumeEeffectText {
    Ref<Object> OBJ;
    Ref<Text> Title, Effect;
    HW_RECORD(CostumeEeffectText, OBJ, Title, Effect);
};

struct CostumeWindow {
    Ref<Object> OBJ;
    Ref<Text> Title, Descript;
    Ref<Image> Icon;
    Rows<CostumeEeffectText> costumes;
    List<Ref<Text>> Parts;
    HW_RECORD(CostumeWindow, OBJ, Title, Descript, Icon, costumes, Parts);
};

/// The pane of a relic, which also shows materials and what a profile holds.
struct RelicsWindow {
    Ref<Object> OBJ;
    Ref<Text> Title, Descript, Ablility, ProcessText;
    Ref<Image> Icon, Process;
    HW_RECORD(RelicsWindow, OBJ, Title, Descript, Ablility, ProcessText, Icon, Process);
};

/// The collection of costumes and relics, beside `UIManager`. It also dresses every character in its costume.
class CostumeManager : public Component {
public:
    List<Ref<SlotCostume>> slotCostumes;  ///< by costume row
    List<Ref<SlotRelics>> slotRelics;     ///< by relic row
    CostumeWindow costumeWindow;
    RelicsWindow relicsWindow;
    Asset<CostumeDatabase> costumeDatabase;
    Asset<RelicsDatabase> relicsDatabase;

    /// Neither is ever null; a costume named "-1" is none.
    CostumePtr CurrentLightCostume = noCostume();   ///< last shown or chosen
    CostumePtr CurrentEqauipCostume = noCostume();  ///< worn, once its dressing has ended
    std::string Equip_Costume;                      ///< the worn one's name, once its dressing has begun
    bool MyCurrentquip = false;                     ///< the hero is being dressed
    bool EnemyCurrentquip = false;                  ///< another model is being dressed

    // The collection (costume_manager.cpp).
    void describe(Fields& fields) override;
    void checkData() override;
    void startCostume();
    /// Does not save. A row or part that the table lacks is dropped.
    void AddCostume(int row, int part);
    /// Both save.
    void AddRelics(int row, int count);
    void AddRulics(std::string_view name, int count);
    /// Hands every relic's bonus to the hub.
    void RelicsValueSetting();

    // The panes (costume_manager_panes.cpp).
    void ShowWindow(CostumePtr costume);
    void ShowRelics(const LightRelicsinfo& relic);
    void ShowETC(const itemETCinfo& material, int number, bool possession);
    void ShowCostume(const std::string& name, const std::string& description, int number, const std::string& icon);
    void ShowSpell(const std::string& name, const std::string& description, int level, int quality,
                   const std::string& icon);

    // Dressing (costume_manager_dressing.cpp). A request is dropped while one of its kind runs.
    /// Wears and saves the costume in the pane.
    void EquipCostume();
    /// Wears a loaded costume without saving.
    void CurrentCostumeChange(std::string_view name);
    void ArenaEquipCostume(int gender, int tribe, Ref<Charater> model, const LightCostumeInfo& costume);
    void ArenaEquipNull(Ref<Charater> model);

private:
    static CostumePtr noCostume() { return std::make_shared<LightCostumeInfo>(LightCostumeInfo{"-1", {}}); }

    Ref<SlotCostume> slotOf(std::string_view name) const;
    void showCostumeTitle(const std::string& name);
    void showWear(bool anyOwned);
    void showInfo(std::string title, std::string description, std::string detail, const std::string& icon);
    void showOnly(Ref<Object> pane);
    void wearShown(bool saves);
    Routine dressHero(CostumePtr costume, bool saves);
    Routine dressOther(Ref<Charater> model, std::string bundle, LightCostumeInfo costume);
    Routine dress(Ref<Charater> model, std::string bundle, LightCostumeInfo costume);

    Ref<UIManager> uIManager;
    RoutineHandle Myhandler, ArenaHandler;
};

}  // namespace hw
