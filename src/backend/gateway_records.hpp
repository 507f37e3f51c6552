#pragma once

#include <string>

#include "platform/base/list.hpp"
#include "platform/scene/record.hpp"
#include "platform/scene/ref.hpp"

// The plain records and groups of widgets that NetworkManager holds.
namespace hw {

class Image;
class Object;
class OtherSlot;
class otherslot2;
class Text;

/// One day of the attendance calendar.
struct DayRewardSetting {
    std::string Name;  ///< "GOLD", "GEM", goods or a material
    int Num = 0;
    HW_RECORD(DayRewardSetting, Name, Num);
};

/// The window of one attendance day.
struct CheckWindows {
    Ref<Image> Icon;
    Ref<Object> Button;
    Ref<Text> Title, Number, Days;
    HW_RECORD(CheckWindows, Icon, Button, Title, Number, Days);
};

/// What one mail holds.
struct MailInfoDetail {
    std::string Type;    ///< "ITEM", "ETC" or "COSTUME"
    std::string Name;    ///< the item, the resource or the costume
    std::string Desc;    ///< the quality, the amount, or the parts as "1/3"
    std::string Remind;  ///< the expiry in milliseconds, by which the backend knows the mail
};

struct ServerAramDetail {
    std::string Name;  ///< "QUIT", "GOLD" or "EXP"
    Ref<Object> Icon;  ///< shown while the notice is live
    HW_RECORD(ServerAramDetail, Name, Icon);
};

/// The panel that tells of the server's events and of its closing.
struct ServerAram {
    Ref<Object> Windows;
    Ref<Text> serAram, AramTime;
    List<ServerAramDetail> detail;
    HW_RECORD(ServerAram, Windows, serAram, AramTime, detail);
};

struct FriendInfo {
    std::string displayName;
    std::string status;  ///< "pending": they asked; "send": we asked; anything else is a friend
    std::string online;  ///< "true" or not
    std::string Id;
};

/// The window of another player's profile.
struct OtherUserInfos {
    Ref<Object> OtherInfos, DefenceInfos, FightButton, DefenceButton;
    Ref<Text> Name, Job, Level;
    List<Ref<OtherSlot>> Equip;          ///< in the order of the equipment parts
    List<Ref<otherslot2>> SpellCostume;  ///< four spells, then the costume
    List<Ref<Text>> Ablility;
    Ref<Text> Power;  ///< the combat power of the stats shown, beside the first line's heading
    HW_RECORD(OtherUserInfos, OtherInfos, DefenceInfos, FightButton, DefenceButton, Name, Job, Level, Equip,
              SpellCostume, Ablility, Power);
};

/// One placed defence of a side in the defence arena.
struct DefencePVPOBJ {
    int BatchNumber = 0;  ///< a unit's kind; 0 for towers and bosses
    int BaseNumber = 0;
    int Level = 0;
    int Quality = 0;  ///< the class code of a tower or boss
    int HallPoint = 0;
    int Relics = 0;
    std::string Name;     ///< a tower's key, a unit's shown name or a boss's number
    int WhatDefence = 0;  ///< 0 tower, 1 unit, 2 boss
};

}  // namespace hw
