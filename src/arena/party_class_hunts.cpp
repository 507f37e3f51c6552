/*
 * Checks whether the party's levels suit a hunt and passes the leader's chosen hunt to the
 * members. ConfirmLevel asks everyone and starts a routine that waits while ResponseLevel records
 * the answers in PartyManager, after which AbleDungeon shows the verdict. The hunt itself travels
 * as text that SendDungeonInfo and OwnerAnswer write and RequestDugeonJoin reads.
 */
#include "arena/party_class.hpp"
#include "backend/network_manager.hpp"
#include "backend/push_message.hpp"
#include "core/content_manager.hpp"
#include "core/difficulty.hpp"
#include "core/gamemanger.hpp"
#include "heroes/player_info.hpp"
#include "platform/storage/localization.hpp"
#include "platform/text/strings.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/text_layout.hpp"

namespace hw {
namespace {

/// The children of the hunt window's party strip.
enum StripChild { kChecking, kVerdict, kReadyMark, kWaitingMark, kCallButton };

/// "difficulty:hunt level".
std::string chosenHunt() {
    return fmt::format("{}:{}", toInt(hub().CurrentQuality), hub().contentManager->HuntLevel);
}

/// By user id, because the game does not know its own kingdom's name in an account's first session.
PartyInfo* ownEntry(PartyManager& party) {
    // The pointer leads into the member list, so it must not be kept across a reload, which
    // replaces that list.
    const auto own = std::ranges::find(party.partyInfo, gateway().pushMessage->ID, &PartyInfo::Id);
    return own == party.partyInfo.end() ? nullptr : &*own;
}

}  // namespace

void PartyClass::noteOwnLevel() {
    if (PartyInfo* own = ownEntry(PartyManager)) own->Level = hub().playerInfo->Level;
}

void PartyClass::ConfirmLevel(int DugeonLevel) {
    noteOwnLevel();
    const PartyInfo* own = ownEntry(PartyManager);
    // Replaces the answers of any earlier check and counts the player as having answered. This
    // precedes the routine, whose first test would otherwise wait for the player too.
    PartyManager.ResponseCount = {own ? own->Display : gateway().MyID};
    sendTeamMeeshage(PartyEvent::AskLevels, PartyManager.memberIds());
    restart(handle, ConfirmLevelHandle(DugeonLevel));
}

// Looks once a second, so a member who goes offline also ends the wait.
Routine PartyClass::ConfirmLevelHandle(int DugeonLevel) {
    while (!PartyManager.ConfrimAble_Dungeon()) co_await seconds(1);
    AbleDungeon(DugeonLevel);
}

void PartyClass::SendMyLevel() {
    sendTeamMeeshage(PartyEvent::TellLevel, fmt::format("{}/{}", hub().playerInfo->Level, PartyManager.PartyId));
}

void PartyClass::ResponseLevel(const std::string& name, int level) {
    const int member = PartyManager.indexOf(name);
    if (member < 0) return;
    PartyManager.partyInfo[member].Level = level;
    // A repeated answer updates the level but is listed once.
    if (!PartyManager.ResponseCount.contains(name)) PartyManager.ResponseCount.push_back(name);
}

void PartyClass::AbleDungeon(int DugeonLevel) {
    // The player's own level is the starting point: with 40 here and online members at 38 and 35,
    // the one at 35 is kept and named.
    PartyInfo lowest{.Level = hub().playerInfo->Level};
    for (const PartyInfo& member : PartyManager.partyInfo) {
        if (member.Online && member.Level < lowest.Level) lowest = member;
    }
    // A member exactly at a level does not pass it.
    const int difficulty = toInt(hub().CurrentQuality);
    // An unknown difficulty falls back to the first entry. With a gate of 30, a lowest level of 30
    // fails and 31 passes; the hunt's own level is then compared in the same strict way.
    const bool suitsDifficulty = kDifficulties[isDifficulty(difficulty) ? difficulty : 0].levelGate < lowest.Level;
    const bool passes = suitsDifficulty && DugeonLevel < lowest.Level;
    // The difficulty is blamed first when both tests fail. The name is escaped so that any tags in
    // it are shown as text.
    const std::string verdict = passes ? term("PartyAble")
                                       : term(suitsDifficulty ? "PartyLevel_UP" : "PartyLevel_Qaulity") + "\n[" +
                                             escapeTags(lowest.Display) + "]";

    const Object& strip = *hub().contentManager->PartyObject;
    strip.child(kChecking)->setActive(false);
    strip.child(kVerdict)->get<Text>()->setText(verdict);
    strip.child(kReadyMark)->setActive(passes);
    strip.child(kCallButton)->setActive(passes);
    strip.child(kWaitingMark)->setActive(!passes);
}

// The content is the receivers, a semicolon and the hunt, such as "8/9;2:30".
void PartyClass::SendDungeonInfo() {
    if (!hub().leadsParty()) return;
    noteOwnLevel();
    // The leader goes first, and its own call would only offer it to follow itself.
    sendTeamMeeshage(PartyEvent::CallToHunt, PartyManager.memberIds(gateway().pushMessage->ID) + ";" + chosenHunt());
}

void PartyClass::RequestDugeonJoin(const std::string& dungeon) {
    const List<int> numbers = splitInts(dungeon, ':', -1);
    if (hub().leadsParty() || numbers.count() != 2) return;
    // Both numbers are checked before either is stored, so a bad message changes nothing.
    if (!isDifficulty(numbers[0]) || !ContentManager::isHuntLevel(numbers[1])) return;
    // One who has answered an earlier call is there already.
    if (hub().CurrentContent == Content::Hunt) return;
    hub().PartyQualityChanage(numbers[0]);
    hub().contentManager->HuntLevel = numbers[1];
    DungeonJoin->setActive(true);
}

void PartyClass::OwnerAnswer(const std::string& name) {
    const int member = PartyManager.indexOf(name);
    // "F" stands for no hunt; during one, member 9 would be answered with "9/2:30".
    if (hub().CurrentContent != Content::Hunt) return sendTeamMeeshage(PartyEvent::TellHunt, "F");
    sendTeamMeeshage(PartyEvent::TellHunt, member < 0 ? "" : PartyManager.partyInfo[member].Id + "/" + chosenHunt());
}

}  // namespace hw
