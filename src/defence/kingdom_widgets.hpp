#pragma once

#include "platform/scene/object.hpp"
#include "platform/scene/record.hpp"

// The widgets of the kingdom's windows, grouped by window.
namespace hw {

class Button;
class Image;
class Text;

/// One page of the formation's map.
struct BaseBatch {
    Ref<Object> Maps;
    List<Ref<Object>> sBaseBatch;  ///< the slots of each palette tab
    HW_RECORD(BaseBatch, Maps, sBaseBatch);
};

/// One requirement of a building's next level.
struct Request_Build {
    Ref<Image> requestImage;
    Ref<Text> Ttile;
    Ref<Image> ConfirmImage;
    Ref<Object> Parent;
    Ref<Text> held;
    HW_RECORD(Request_Build, requestImage, Ttile, ConfirmImage, Parent, held);
};

/// The panel of the building shown.
struct BUILD_IMAGE {
    Ref<Object> BuildInfo;
    Ref<Image> Builing;
    Ref<Text> Context, Level;
    List<Request_Build> request_Builds;
    Ref<Text> countdown;  ///< shown while it is being built
    Ref<Text> limit;      ///< what its level allows
    Ref<Button> upgrade;  ///< greyed, saying why, while the next level cannot be begun
    HW_RECORD(BUILD_IMAGE, BuildInfo, Builing, Context, Level, request_Builds, countdown, limit, upgrade);
};

struct UpgradWindwo {
    Ref<Object> upgradeWindos;
    Ref<Image> icon;
    Ref<Text> Name, Level, Times;
    Ref<Image> TimesFill;
    Ref<Text> Warring, SkillDes;
    Ref<Button> start;
    HW_RECORD(UpgradWindwo, upgradeWindos, icon, Name, Level, Times, TimesFill, Warring, SkillDes, start);
};

/// A stat against its value at the top level.
struct ImageFill_Text {
    Ref<hw::Text> Text;
    Ref<Image> Fill;
    HW_RECORD(ImageFill_Text, Text, Fill);
};

struct TowerInfoDetail {
    Ref<Text> Title, Context;
    Ref<Image> Icon;
    ImageFill_Text Level, Attack, Critical, CriDamage, Health;
    Ref<Text> Speed, Range, Property;
    HW_RECORD(TowerInfoDetail, Title, Context, Icon, Level, Attack, Critical, CriDamage, Health, Speed, Range,
              Property);
};

/// The page of a soldier or a boss.
struct UnitDetail {
    Ref<Text> Title, Context;
    Ref<Image> Icon;
    ImageFill_Text Level, Damage, Health, Armor, CritiCalRate, CritiCalDamage, PropertyDamage, PropertyArmor;
    Ref<Text> Speed, Move, Recovry, Property;
    HW_RECORD(UnitDetail, Title, Context, Icon, Level, Damage, Health, Armor, CritiCalRate, CritiCalDamage,
              PropertyDamage, PropertyArmor, Speed, Move, Recovry, Property);
};

struct LevelUpClass {
    Ref<Image> Reuqest1, Reuqest2;
    Ref<Text> Reuqest1_text, Reuqest2_text;
    Ref<Text> step;  ///< from which level to which
    HW_RECORD(LevelUpClass, Reuqest1, Reuqest2, Reuqest1_text, Reuqest2_text, step);
};

/// For each tier, the icons and texts of its level, gems and material, and its picture.
struct EvelutionClass {
    Ref<Object> Class3_obj;
    List<Ref<Image>> Reuqest1, Reuqest2, Reuqest3;
    List<Ref<Text>> Reuqest1_text, Reuqest2_text, Reuqest3_text;
    Ref<Image> Class1, Class2, Class3;
    List<Ref<Object>> reached;  ///< each tier's mark
    List<Ref<Button>> evolve;   ///< each tier's purchase
    HW_RECORD(EvelutionClass, Class3_obj, Reuqest1, Reuqest2, Reuqest3, Reuqest1_text, Reuqest2_text, Reuqest3_text,
              Class1, Class2, Class3, reached, evolve);
};

/// The dialog that confirms a class; without its price and button it shows warnings.
struct ChangeClass {
    Ref<Object> ChangeWindow, ChangeButton, Request;
    Ref<Text> WarringText, Reuqest_text;
    HW_RECORD(ChangeClass, ChangeWindow, ChangeButton, Request, WarringText, Reuqest_text);
};

struct PurchaseWindow {
    Ref<Object> ChangeWindow;
    Ref<Text> WarringText, Reuqest_text;
    Ref<Image> picture;
    HW_RECORD(PurchaseWindow, ChangeWindow, WarringText, Reuqest_text, picture);
};

struct PartWindow {
    Ref<Object> Part;
    Ref<Text> PartName;
    List<Ref<Image>> RequestImage;
    Ref<Text> ProperyText, ValueSum;
    List<Ref<Text>> Value;
    Ref<Text> ButtonText, title;
    Ref<Image> picture;
    HW_RECORD(PartWindow, Part, PartName, RequestImage, ProperyText, ValueSum, Value, ButtonText, title, picture);
};

struct OfflineReward {
    Ref<Object> Windows;
    Ref<Text> Times, Gold, Exp;
    List<Ref<Text>> MeterialText;  ///< "PART", "TOWER", "BOSS", "UNIT"
    HW_RECORD(OfflineReward, Windows, Times, Gold, Exp, MeterialText);
};

/// The two options of a class tab.
struct ClassDetail {
    List<Ref<Image>> Select;
    List<Ref<Text>> Title, Descript;
    HW_RECORD(ClassDetail, Select, Title, Descript);
};

struct ClassWindow {
    Ref<Object> Window;
    Ref<Text> Title;
    List<Ref<Image>> Tap;
    ClassDetail classDetail;
    HW_RECORD(ClassWindow, Window, Title, Tap, classDetail);
};

struct WallInfo {
    Ref<Text> HP, ARMOR, RECOVER, HPSAM, MPSAM;
    HW_RECORD(WallInfo, HP, ARMOR, RECOVER, HPSAM, MPSAM);
};

}  // namespace hw
