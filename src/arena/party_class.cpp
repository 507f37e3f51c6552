/*
 * Loads, forms, joins and leaves the player's party through backend requests whose callbacks
 * update one shared PartyManager. Answers that carry a team go through takeParty, which rebuilds
 * that record and redraws the member rows, while a finished departure goes through leave, which
 * empties it. The other players hear of invitations, replies and reloads by PartyEvent messages
 * sent alongside. An invitation must be stored by Partysuggest before SuggestAccept or Denide can
 * use it, and partyIsLoaded separates the silent first load from later reloads, which are
 * announced.
 */
#include "arena/party_class.hpp"

#include "backend/network_manager.hpp"
#include "backend/push_message.hpp"
#include "core/gamemanger.hpp"
#include "lobby/refusals.hpp"
#include "platform/scene/fields.hpp"
#include "platform/services/backend_client.hpp"
#include "platform/storage/localization.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/text.hpp"
#include "realtime/realtime_arena.hpp"

namespace hw {
namespace {

constexpr const char* kTeamType = "Party";
constexpr Color kOnline{1, 1, 1, 1}, kOffline{0.5f, 0.5f, 0.5f, 1};
const Vec3 kOwnerMarkPlace{-150, 0, 0};

}  // namespace

// Members who are offline count as done, so the level check never waits for them, and an empty
// list passes at once.
bool PartyManager::ConfrimAble_Dungeon() const {
    return std::ranges::all_of(partyInfo, [this](const PartyInfo& member) {
        return !member.Online || ResponseCount.contains(member.Display);
    });
}

int PartyManager::indexOf(const std::string& name) const {
    const auto found = std::ranges::find(partyInfo, name, &PartyInfo::Display);
    return found == partyInfo.end() ? -1 : static_cast<int>(found - partyInfo.begin());
}

// The separator goes in only once something has been written: ids 4, 5 and 6 with 5 left out give
// "4/6".
std::string PartyManager::memberIds(const std::string& except) const {
    std::string ids;
    for (const PartyInfo& member : partyInfo) {
        if (member.Id != except) ids += (ids.empty() ? "" : "/") + member.Id;
    }
    return ids;
}

HW_COMPONENT(PartyClass);

void PartyClass::describe(Fields& fields) {
    HW_FIELDS(partyUI, PartyShowIcon, PartyShowList, FormButton, LeaveButton, DungeonJoin);
    HW_OPERATIONS(PartyCreate, SuggestAccept, Denide, AskToLeave, PartyRemove, SendDungeonInfo);
}

// The kind travels as the enumerator's number, Online as 7 for example, so a new kind put in the
// middle would shift the meaning of those after it.
void PartyClass::sendTeamMeeshage(PartyEvent kind, const std::string& content) const {
    backend().send(BackendRequest::event("PartyEvent", {{"Kind", static_cast<int>(kind)}, {"Content", content}}));
}

void PartyClass::getMyParty() {
    // Read before the request goes out, so the callback knows whether this was a reload even
    // though it sets the flag itself.
    const bool changed = partyIsLoaded;
    if (changed && gateway().realtimeArena->ArenaMatching) gateway().realtimeArena->HandMatchCancel();
    backend().send(BackendRequest::myTeams(kTeamType), this, [this, changed](const BackendAnswer& answer) {
        if (answer.hasErrors()) {
            if (changed) hub().toast("PartyChanage");
            return;
        }
        // Copied first, because takeParty replaces the list that tellChange has to compare with.
        const std::vector<PartyInfo> before(PartyManager.partyInfo.begin(), PartyManager.partyInfo.end());
        takeParty(answer);
        if (changed) tellChange(before);
        sendTeamMeeshage(PartyEvent::Online, PartyManager.memberIds());
        // The exchange hands back the old flag, so the leader's hunt is asked for only after the
        // first load that succeeds. A failed load returns earlier and leaves the flag unset, so
        // the next attempt still counts as the first.
        if (!std::exchange(partyIsLoaded, true)) sendTeamMeeshage(PartyEvent::AskForHunt, PartyManager.PartyId);
    });
}

void PartyClass::tellChange(const std::vector<PartyInfo>& before) {
    // Who came and who went, by name, once the new list is known; a party that was formed or broken up around
    // this player, or a list that looks the same, is told as a change.
    const std::string& self = gateway().MyID;
    // Members are matched by id but listed by name, and the player is skipped. If A and B were
    // listed before and A and C are now, the first call below yields "C" as joined and the second,
    // with the lists swapped, "B" as left.
    const auto namesMissing = [&](const auto& from, const auto& in) {
        std::string names;
        for (const PartyInfo& member : from) {
            if (member.Display == self || std::ranges::find(in, member.Id, &PartyInfo::Id) != in.end()) continue;
            names += (names.empty() ? "" : ", ") + member.Display;
        }
        return names;
    };
    const auto& after = PartyManager.partyInfo;
    const std::string joined = namesMissing(after, before), left = namesMissing(before, after);
    if (before.empty() || after.empty() || (joined.empty() && left.empty())) {
        hub().toast("PartyChanage");
        return;
    }
    std::string news;
    // The pattern is a localized text known only at run time, so fmt cannot check it during
    // compilation; a malformed translation would throw here.
    if (!joined.empty()) news = fmt::format(fmt::runtime(term("Party.Joined")), joined);
    if (!left.empty()) news += (news.empty() ? "" : " ") + fmt::format(fmt::runtime(term("Party.Left")), left);
    hub().ARAM(news);
}

void PartyClass::takeParty(const BackendAnswer& answer) {
    // Starting from an empty record also drops the reported levels, which return to -1, and the
    // names that have answered a level check. An answer without teams thus leaves the player in no
    // party.
    PartyManager = {};
    if (!answer.teams.empty()) {
        const Team& team = answer.teams.front();
        PartyManager.PartyId = team.id;
        PartyManager.Parting = true;
        for (const TeamMember& member : team.members)
            PartyManager.partyInfo.push_back({member.displayName, member.id, member.online});
    }
    showMembers();
}

// Runs after every change to the list. Rows past its end are hidden, and members beyond the last
// row are not drawn.
void PartyClass::showMembers() {
    PartyShowIcon->setActive(PartyManager.Parting);
    if (!PartyManager.Parting) PartyShowList->setActive(false);
    for (int row = 0; row < partyUI.UserInfo.count(); ++row) {
        partyUI.UserInfo[row]->setActive(PartyManager.partyInfo.hasIndex(row));
        if (!PartyManager.partyInfo.hasIndex(row)) continue;
        const PartyInfo& member = PartyManager.partyInfo[row];
        partyUI.UserInfoText[row]->setText(member.Display);
        partyUI.UserInfoText[row]->color = member.Online ? kOnline : kOffline;
        // The party's id is its leader's, so the matching row is the one that gets the mark.
        if (member.Id != PartyManager.PartyId) continue;
        partyUI.Owner->setParent(partyUI.UserInfo[row], false);
        // Set after the new parent, since a local position counts from it.
        partyUI.Owner->setLocalPosition(kOwnerMarkPlace);
    }
}

// Ends the loading cover too, so each answer to a request that called LoadingOn has to finish
// here.
void PartyClass::showResult(std::string_view resultTerm) {
    partyUI.PartyAramText->setText(term(resultTerm));
    partyUI.PartyAramWindow->setActive(true);
    hub().LoadingOff();
}

void PartyClass::setOnline(const std::string& name, bool online) {
    const int member = PartyManager.indexOf(name);
    if (member < 0) return;
    PartyManager.partyInfo[member].Online = online;
    showMembers();
}

void PartyClass::update() {
    // The reason is worked out anew at each update while the button is visible; an empty one means
    // that the press is allowed.
    if (FormButton && FormButton->object().activeInTree()) showReadiness(*FormButton, "Party.Form", whyNoNewParty());
    if (LeaveButton && LeaveButton->object().activeInTree())
        showReadiness(*LeaveButton, "Party.Leave", whyNotLeaving());
}

std::string PartyClass::whyNoNewParty() const {
    return PartyManager.PartyId.empty() ? std::string() : term("Party.InOne");
}

std::string PartyClass::whyNotLeaving() const {
    return hub().CurrentContent == Content::Wave ? std::string() : term("Lobby.AtHomeOnly");
}

void PartyClass::PartyCreate(int window) {
    // The question is not asked when its answer is known; a party joined while it was open refuses the Yes.
    if (window == 1) {
        if (refuses(whyNoNewParty())) return;
        return partyUI.PartyCreateWindow->setActive(true);
    }
    partyUI.PartyCreateWindow->setActive(false);
    if (!PartyManager.PartyId.empty()) return hub().toast("Partysecession");

    hub().LoadingOn();
    // The same id is passed twice, in keeping with the rule that a party's id is its leader's.
    const std::string& id = gateway().pushMessage->ID;
    backend().send(BackendRequest::createTeam(id, id, kTeamType), this, [this](const BackendAnswer& answer) {
        if (!answer.hasErrors()) takeParty(answer);
        showResult(answer.hasErrors() ? "PartyCreateFail" : "PartyCreate");
    });
}

void PartyClass::PartyInvate(const std::string& friendId) {
    // Receiver first, then the party: friend 7 and party 3 make "7/3".
    sendTeamMeeshage(PartyEvent::Invite, friendId + "/" + PartyManager.PartyId);
}

void PartyClass::Partysuggest(const std::string& name, const std::string& partyId, const std::string& senderId) {
    // Only a party's leader invites, and a party's id is its leader's.
    if (partyId.empty() || partyId != senderId) return;
    // There is room for one pending invitation, so a later one replaces it.
    SuggestID = partyId;
    SendID = senderId;
    partyUI.PartyAcceptText->setText(term("PartyWho") + name);
    partyUI.PartyAcceptWindow->setActive(true);
}

void PartyClass::SuggestAccept() {
    partyUI.PartyAcceptWindow->setActive(false);
    hub().LoadingOn();
    // The callback keeps its own copies of both ids, because another invitation may overwrite the
    // members before the answer arrives.
    backend().send(BackendRequest::joinTeam(SuggestID, kTeamType), this,
                   [this, party = SuggestID, inviter = SendID](const BackendAnswer& answer) {
                       // The server lets one in only where one is invited, and says which party it is.
                       if (answer.hasErrors() || answer.teams.empty() || answer.teams.front().id != party)
                           return showResult("PartyJoinFail");
                       takeParty(answer);
                       showResult("PartyJoin");
                       sendTeamMeeshage(PartyEvent::Accept, inviter);
                   });
}

void PartyClass::Denide() {
    partyUI.PartyAcceptWindow->setActive(false);
    sendTeamMeeshage(PartyEvent::Decline, SendID);
}

void PartyClass::PartyAddReset(const std::string&) {
    getMyParty();
    // The reload's answer is still on its way, so this reaches the members known before it; the
    // newcomer has the list from its own join answer.
    if (hub().leadsParty()) sendTeamMeeshage(PartyEvent::Reset, PartyManager.memberIds());
}

void PartyClass::AskToLeave() {
    // Away from the wall the answer is known before the question.
    if (refuses(whyNotLeaving())) return;
    partyUI.PartyLeave->setActive(true);
}

void PartyClass::PartyRemove() {
    partyUI.PartyLeave->setActive(false);
    // Asked again, because the player may have moved on while the question was open.
    if (refuses(whyNotLeaving())) return;
    // Quit may be pressed again while the answer is on its way, and its question answered once the party is gone.
    if (!PartyManager.Parting || leaving_) return;

    leaving_ = true;
    // Fixed before sending, so that the failure message matches the request made even if the party
    // has changed by then.
    const bool leads = hub().leadsParty();
    const auto request = leads ? BackendRequest::dropTeam : BackendRequest::leaveTeam;
    // The server tells those who stay, so nothing is sent to them.
    backend().send(request(PartyManager.PartyId, kTeamType), this, [this, leads](const BackendAnswer& answer) {
        if (!answer.hasErrors()) return leave();
        // The party may have gone meanwhile, as when its leader drops it at the same moment.
        backend().send(BackendRequest::myTeams(kTeamType), this, [this, leads](const BackendAnswer& teams) {
            // Only a successful answer without teams proves that the party is gone. Otherwise the
            // record stays as it was and the flag is lifted, so the player can try again.
            if (!teams.hasErrors() && teams.teams.empty()) return leave();
            leaving_ = false;
            hub().toast(leads ? "DontDrop" : "DontLeave");
        });
    });
}

void PartyClass::leave() {
    // Without this, the next party could not be left.
    leaving_ = false;
    PartyManager = {};
    showMembers();
}

}  // namespace hw
