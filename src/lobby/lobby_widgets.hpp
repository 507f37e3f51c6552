#pragma once

#include <string>

#include "platform/base/list.hpp"
#include "platform/scene/record.hpp"
#include "platform/scene/ref.hpp"

// The widgets of the lobby's windows, as the scene links them.
namespace hw {

class Button;
class Image;
class Object;
class Text;

/// One item pane.
struct ITEMDETAIL {
    Ref<Image> Icon, Frame;
    Ref<Text> Name, Power;
    List<Ref<Text>> Ablity, AblityValue;  ///< the main ability, then the secondary ones
    List<Ref<Text>> Part, SettEffect;     ///< the set panel's slot names and bonus lines
    List<Ref<Button>> buttons;            ///< wear or take off, reinforce, close
    Ref<Text> Descript, ReinforceText;
    Ref<Image> ReinforceImage;
    List<Ref<Object>> PVP;  ///< the markers of a normal and of a PvP item
    Ref<Object> Gem, SetDesc;
    Ref<Text> WearLevel;  ///< the hero level that wearing the item needs; hidden when it needs none
    HW_RECORD(ITEMDETAIL, Icon, Frame, Name, Power, Ablity, AblityValue, Part, SettEffect, buttons, Descript,
              ReinforceText, ReinforceImage, PVP, Gem, SetDesc, WearLevel);
};

struct ReinforceClass {
    Ref<Object> ReinforceWindow;
    Ref<Image> ItemIcon;
    Ref<Text> ItemName;
    List<Ref<Image>> RequestIcon;
    List<Ref<Text>> RequestNumber, OwnedNumber;
    Ref<Image> ReinforceFill;
    Ref<Button> Confirm;
    HW_RECORD(ReinforceClass, ReinforceWindow, ItemIcon, ItemName, RequestIcon, RequestNumber, OwnedNumber,
              ReinforceFill, Confirm);
};

struct GoodsWindow {
    Ref<Object> Window;
    Ref<Text> ItemName, ItemNum, Title, Context;
    Ref<Image> Icon;
    HW_RECORD(GoodsWindow, Window, ItemName, ItemNum, Title, Context, Icon);
};

/// The spell book's detail pane. Request 1 is the cost in gems, request 2 the cost in gold.
struct SepllDetailWindwo {
    Ref<Text> Title, Context, Level, Quality, EffectValue, Mana, CoolTime, Property, Request1, Request2;
    Ref<Image> Request1_img, Request2_img, Request1_imgAble, Request2_imgAble, Icon;
    Ref<Object> Window;
    Ref<Button> LevelUp;  ///< greyed while a cost is short or the spell is at its highest level
    Ref<Button> Place;    ///< greyed, saying why, while the spell would not go into the marked slot
    HW_RECORD(SepllDetailWindwo, Title, Context, Level, Quality, EffectValue, Mana, CoolTime, Property, Request1,
              Request2, Request1_img, Request2_img, Request1_imgAble, Request2_imgAble, Icon, Window, LevelUp, Place);
};

/// One slot of the loadout.
struct PlayerSelectSkill {
    Ref<Image> icon;
    HW_RECORD(PlayerSelectSkill, icon);
};

struct CharacterAttackImage {
    int Number = 0;  ///< the job
    std::string Icon;
    HW_RECORD(CharacterAttackImage, Number, Icon);
};

struct StatDetail {
    Ref<Text> HP, MP, RECOVERHP, RECOVERMP, ATK, ARMOR, DPS, CRITICAL, CRITICALATK, AREARATE, AREAATK, ELETEATK;
    Ref<Text> DARKATK, LIGHTATK, FIREATK, ICEATK, ELEATK, POISONATK, DARKARMOR;
    Ref<Text> MOVESPEED, ATKSPEED, AVOIDANCE, PROFICIENCY, FLEXIBILITY;
    HW_RECORD(StatDetail, HP, MP, RECOVERHP, RECOVERMP, ATK, ARMOR, DPS, CRITICAL, CRITICALATK, AREARATE, AREAATK,
              ELETEATK, DARKATK, LIGHTATK, FIREATK, ICEATK, ELEATK, POISONATK, DARKARMOR, MOVESPEED, ATKSPEED,
              AVOIDANCE, PROFICIENCY, FLEXIBILITY);
};

struct ContentRewardText {
    List<Ref<Text>> Reward;
    HW_RECORD(ContentRewardText, Reward);
};

struct DetailNoticeInfo {
    Ref<Text> Link, Title, Context;
    HW_RECORD(DetailNoticeInfo, Link, Title, Context);
};

/// The two views of the notice window.
struct NoticeViews {
    Ref<Object> List, Detail;
    HW_RECORD(NoticeViews, List, Detail);
};

}  // namespace hw
