/*
 * Offers the rest of the game small services: random draws, item grades and colours, notices and
 * sounds. Notices all end in ARAM, which shows the text on a free line; toast and refuse look up a
 * term first, and refuseSaying also reports the reason to the Interface system. Sounds are passed
 * by name to soundManager, except for the hit sound of a shake, which goes by way of HitShake.
 */
#include <malloc.h>
#include <algorithm>

#include "core/chage_and_localiz.hpp"
#include "core/gamemanger.hpp"
#include "core/hit_shake.hpp"
#include "core/item_kinds.hpp"
#include "core/rarity_colors.hpp"
#include "core/sound_manager.hpp"
#include "core/text_aram.hpp"
#include "core/unit_table.hpp"
#include "platform/base/log.hpp"
#include "platform/storage/localization.hpp"
#include "platform/text/number_format.hpp"
#include "platform/ui/interface.hpp"
#include "platform/ui/text.hpp"

namespace hw {
namespace {

/// The item levels that a quality spans, from Poor to Legendary.
struct LevelRange {
    float span;
    int lowest;
};
// Indexed by UIItemQuality, so the order must match that enum. Each range begins where the one
// before ends, as in 20 + 30 = 50, so a perfect item reaches the lowest level of the next quality.
constexpr std::array<LevelRange, 6> kItemLevels{{{20, 0}, {30, 20}, {40, 50}, {50, 90}, {60, 140}, {100, 200}}};

/// Tribes and genders are numbered 1 and 2.
std::string numberedTerm(const char* prefix, int number) {
    return number == 1 || number == 2 ? term(prefix + std::to_string(number)) : std::string();
}

}  // namespace

std::string Gamemanger::GetThousandCommaText(int data) {
    return formatThousands(data);
}

List<int> Gamemanger::getRandomint(int length, int Min, int Max) {
    // Draws are distinct and Max itself is left out, so there are only Max - Min numbers to find.
    // Without this cap the loop would never end: asking for 5 from 0 to 3 gives 3 numbers. A Max
    // that isn't above Min gives an empty list.
    const int wanted = std::min(length, saturatedDifference(Max, Min));
    List<int> drawn;
    while (drawn.count() < wanted) {
        const int draw = dice().range(Min, Max);
        if (!drawn.contains(draw)) drawn.push_back(draw);
    }
    return drawn;
}

const unitstats* Gamemanger::getUnit(std::string_view name) const {
    return unitDataBase->GetByID(name);
}

void Gamemanger::LoadingOn() {
    _Loading->setActive(true);
}

void Gamemanger::LoadingOff() {
    _Loading->setActive(false);
}

void Gamemanger::Systemtheorem() {
    // Hands unused heap memory back to the system. OpenWindow calls this once in every 31 openings
    // instead of each time.
    malloc_trim(0);
}

void Gamemanger::ARAM(const std::string& Aram) {
    // A notice that is still showing is not shown twice: a spell pressed again and again without mana
    // would otherwise fill every line over the fight.
    const auto showsIt = [&](const Ref<TextAram>& line) {
        return line->object().activeSelf() && line->AramText->text() == Aram;
    };
    if (std::ranges::any_of(ARMATEXT, showsIt)) return;
    // The first hidden line takes the notice; when all lines are showing, it is dropped.
    for (const Ref<TextAram>& line : ARMATEXT) {
        if (!line->object().activeSelf()) return line->Enable_(Aram);
    }
}

void Gamemanger::toast(std::string_view termKey) {
    ARAM(term(termKey));
}

void Gamemanger::refuse(std::string_view termKey) {
    refuseSaying(term(termKey));
}

void Gamemanger::refuseSaying(const std::string& why) {
    ARAM(why);
    world().system<Interface>().noteRefusal(why);
}

std::string Gamemanger::UserinfoLocal() const {
    return numberedTerm("T", attriBute.Tribe) + "/" + numberedTerm("G", attriBute.Gender) + "/" +
           ChageAndLocaliz::getJob(attriBute.Job);
}

Color Gamemanger::itemColor(UIItemQuality uIItemQuality) const {
    return rarityColors->ReturnRarityColor(uIItemQuality);
}

Color Gamemanger::AbilityColor(float Value) const {
    // The limits belong to the higher colour: exactly 0.6f is already Uncommon.
    if (Value < 0.6f) return itemColor(UIItemQuality::Common);
    if (Value < 0.7f) return itemColor(UIItemQuality::Uncommon);
    if (Value < 0.8f) return itemColor(UIItemQuality::Rare);
    if (Value < 0.9f) return itemColor(UIItemQuality::Epic);
    return itemColor(UIItemQuality::Legendary);
}

int Gamemanger::itemLevel(UIItemQuality Quality, float Main, int SecondCount, float performance) {
    const auto index = static_cast<std::size_t>(Quality);
    if (index >= kItemLevels.size()) return 0;
    // An item without secondary abilities is graded by its main one alone.
    const float secondary = SecondCount > 0 ? performance / static_cast<float>(SecondCount) : Main;
    // At index 2, a main value of 0.5 and two secondary ones summing to 1.5 give (0.75 + 0.5) / 2
    // = 0.625, so 25 + 50 = level 75. With no secondary ones the grade is 0.5 and the level 70.
    const float grade = (secondary + Main) * 0.5f;
    return saturatedSum(toInt(grade * kItemLevels[index].span), kItemLevels[index].lowest);
}

void Gamemanger::MusicStart(std::string_view Name) {
    Log::info("MUSIC NAME : {}", Name);
    soundManager->GetMusic(Name);
}

void Gamemanger::getGeneral(std::string_view Name) {
    soundManager->getGeneralFx(Name);
}

void Gamemanger::getUiFx(std::string_view Name) {
    soundManager->getUiFX(Name);
}

void Gamemanger::getSpellFX(std::string_view Name) {
    soundManager->getSkillFX(Name);
}

void Gamemanger::Hitsound() {
    getGeneral(HitShake::randomHitName());
}

void Gamemanger::CameraShake() {
    // Both branches can sound the hit, since PlayShake plays it as well. While a shake is running,
    // though, PlayShake ignores the call, sound included.
    if (Shakeis && !overlooksField(CamMode)) {
        _CameraShake->PlayShake();
    } else {
        _CameraShake->PlayerAudio();
    }
}

}  // namespace hw
