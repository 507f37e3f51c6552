/*
 * Drives the tabs of the online window and fills the rating rankings and the power ranking.
 * OnlineRequest switches the tab, updates the level gates and starts the requests that tab needs.
 * What differs between the three rating rankings sits in a Ranking record, so one set of methods
 * posts, loads and shows all of them. Loading also sets pvp_Kind, by which an opened profile
 * decides whether its fight button appears. In both sorts of ranking the player's own entry is
 * shown apart from the others.
 */
#include <fmt/core.h>

#include "arena/rank_rows.hpp"
#include "backend/network_manager.hpp"
#include "backend/push_message.hpp"
#include "core/arena_levels.hpp"
#include "core/debug.hpp"
#include "core/gamemanger.hpp"
#include "heroes/player_info.hpp"
#include "lobby/refusals.hpp"
#include "lobby/ui_manager.hpp"
#include "platform/services/backend_client.hpp"
#include "platform/storage/localization.hpp"
#include "platform/text/number_format.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/toggle.hpp"
#include "realtime/realtime_arena.hpp"

namespace hw {

/// What sets one of the three rating rankings apart.
struct NetworkManager::Ranking {
    // Sent as "Kind" to choose the ranking that the backend returns.
    int kind;
    const char* pvpKind;
    const char* postKey;
    // Used both ways: it names the score in the posted rating and in each returned entry.
    const char* scoreKey;
    // Members are named by pointer, so one function can read the rating, tickets and rows of
    // whichever ranking it is given.
    int hw::UIManager::*rating;
    int DayilContent::*tickets;
    List<Ref<PvpCalss>> NetworkManager::*rows;
    List<Ref<Text>> NetworkManager::*ownTexts;

    // These live as long as the program, so callbacks may hold them by reference. A Ranking made
    // on the stack could be gone before its answer arrives.
    static const Ranking kDefence, kAuto, kDuel;
};

// clang-format off
const NetworkManager::Ranking NetworkManager::Ranking::kDefence{1, "DEFENCE", "DEFENCE_RATING", "DefenceScore",
    &hw::UIManager::D_RationgValue, &DayilContent::War, &NetworkManager::DEFENCE_RANK, &NetworkManager::MyDefenceRank};
const NetworkManager::Ranking NetworkManager::Ranking::kAuto{2, "AUTO", "AUTO_RATING", "AutoScore",
    &hw::UIManager::A_RationgValue, &DayilContent::Auto, &NetworkManager::AUTO_ARENA_RANK, &NetworkManager::MyAutoRank};
// "Hand" is neither of the kinds that showProfile compares with, so a profile opened from this
// ranking has no fight button.
const NetworkManager::Ranking NetworkManager::Ranking::kDuel{3, "Hand", "HAND_RATING", "HandScore",
    &hw::UIManager::H_RationgValue, &DayilContent::Hand, &NetworkManager::_ARENA_RANK, &NetworkManager::MyHandRank};
// clang-format on

namespace {

/// The badge of a position of the power ranking, counted from 0.
int badgeOf(int position) {
    // Each number is the last position that still gets its badge: 0 to 5 give 0, 6 to 10 give 1,
    // 11 to 30 give 2, 31 to 50 give 3, and later ones give 4. RankSprite thus needs five entries.
    constexpr std::array kLastPositions{5, 10, 30, 50};
    return static_cast<int>(std::ranges::lower_bound(kLastPositions, position) - kLastPositions.begin());
}

}  // namespace

void NetworkManager::OnlineRequest(const std::string& name) {
    // The place of the name in this list is also the index of its tab and content, so the order
    // must match ONLINE_CONTENT. An unknown name changes nothing.
    const int tab = List<std::string>{"WAR", "ARENA", "ARENAAUTO", "GUILD", "FRIEND"}.indexOf(name);
    if (tab < 0) return;
    ONLINEWINDOW_SET(tab);
    showArenaGates();
    if (name == "WAR") {
        // With true, the ranking is loaded only after the rating was posted without errors, so the
        // list is asked for once the new score is in.
        DEFENCE_PVP(true);
    } else if (name == "ARENA") {
        HAND_PVP();
        _ARENA();
    } else if (name == "ARENAAUTO") {
        AUTO_PVP(true);
        AUTO_ARENA();
    } else if (name == "FRIEND") {
        FriendRequest();
        awaitResult(&NetworkManager::FriendInstanceMethod);
    }
}

void NetworkManager::showArenaGates() {
    // In the order of the gates. A gate covers its arena while the level is below the number and
    // goes away as soon as it is reached.
    constexpr std::array kOpeningLevels{kDefenceArenaLevel, kDuelLevel, kAutoArenaLevel};
    for (int i = 0; i < std::min<int>(ArenaGates.count(), kOpeningLevels.size()); ++i) {
        ArenaGates[i]->object().setActive(hub().playerInfo->Level < kOpeningLevels[i]);
        ArenaGates[i]->setText(fmt::format(fmt::runtime(term("Online.OpensAt")), kOpeningLevels[i]));
    }
    showDuelFind();
}

/// The duel's button looks ready only when the queue would take the hero, as a challenge does, and says why not.
/// While the hero already waits in the queue it keeps its name.
void NetworkManager::showDuelFind() {
    if (!realtimeArena || !DuelFind) return;
    const std::string why = realtimeArena->whyNoDuel();
    showReadiness(*DuelFind, "Duel.Find", realtimeArena->ArenaMatching ? std::string() : why);
    // Uses the real reason, not the blank one passed above while waiting, so the button keeps its
    // name in the queue and yet works only when there is nothing against a duel.
    DuelFind->interactable = why.empty();
}

// Both lists are walked by the length of ONLINE_CONTENT, so ONLINE_TAB must be at least as long.
void NetworkManager::ONLINEWINDOW_SET(int index) {
    for (int i = 0; i < ONLINE_CONTENT.count(); ++i) {
        ONLINE_CONTENT[i]->setActive(i == index);
        ONLINE_TAB[i]->setActive(i == index);
    }
}

void NetworkManager::DEFENCE_PVP(bool Show) {
    postRating(Ranking::kDefence, Overlay::NotShown, Show);
}

void NetworkManager::AUTO_PVP(bool Show) {
    postRating(Ranking::kAuto, Overlay::NotShown, Show);
}

void NetworkManager::HAND_PVP() {
    postRating(Ranking::kDuel, Overlay::Shown, false);
}

void NetworkManager::GetDefence_PVP() {
    loadRanking(Ranking::kDefence);
}

void NetworkManager::AUTO_ARENA() {
    loadRanking(Ranking::kAuto);
}

void NetworkManager::_ARENA() {
    loadRanking(Ranking::kDuel);
}

void NetworkManager::postRating(const Ranking& ranking, Overlay overlay, bool thenLoad) {
    const Json::Members attributes{{ranking.scoreKey, (*UIManager).*ranking.rating}, {"Number", MyNumber}};
    save(SavedData::Ratings, BackendRequest::event(ranking.postKey, attributes), overlay,
         [this, &ranking, thenLoad](const BackendAnswer& answer) {
             if (thenLoad && !answer.hasErrors()) loadRanking(ranking);
         });
}

void NetworkManager::loadRanking(const Ranking& ranking) {
    // Set when the list is asked for, not when the answer comes.
    pvp_Kind = ranking.pvpKind;
    request(BackendRequest::event("getRating", {{"Kind", ranking.kind}, {"StringNumber", MyNumber}}), Overlay::Shown,
            [this, &ranking](const BackendAnswer& answer) {
                if (answer.hasErrors()) return Debug::Log("Error Posting Score...");
                showRanking(ranking, answer.scriptData["Rank"]);
            });
}

// The account alone is not enough: an entry with the same userId but another Number counts as a
// different player.
bool NetworkManager::isOwnEntry(const Json& entry) const {
    return entry["userId"].asString() == pushMessage->ID && entry["Number"].asString() == MyNumber;
}

void NetworkManager::showRanking(const Ranking& ranking, const Json& entries) {
    const List<Ref<PvpCalss>>& rows = this->*ranking.rows;
    for (int i = 0; i < rows.count(); ++i) {
        const Json& entry = entries[i];
        // Only the first entry's rank is read, and the rows count on from it: if it is 41, row 2
        // shows 43.
        const int rank = saturatedSum(entries[0]["rank"].asInt(), i);
        const std::string score = std::to_string(entry[ranking.scoreKey].asInt());
        // The own entry's row is hidden but still uses up its place, so the ranks below it stay
        // right. Rows beyond the end of the list are hidden as well.
        rows[i]->object().setActive(!entry.isNull() && !isOwnEntry(entry));
        if (isOwnEntry(entry)) {
            const List<Ref<Text>>& own = this->*ranking.ownTexts;
            own[0]->setText(std::to_string(rank) + term("RANK"));
            own[1]->setText(term("Rating") + " : " + groupThousands(score) + term("Score"));
            own[2]->setText(term("Remaining number") + ": " + std::to_string(hub().dayilContent.*ranking.tickets));
        } else if (!entry.isNull()) {
            rows[i]->Setting({score, entry["userId"].asString(), entry["userName"].asString()}, rank,
                             entry["Number"].asString());
        }
    }
}

void NetworkManager::PowerUp(int Power) {
    request(BackendRequest::event("LIVEPOWER", {{"Power", Power}, {"Number", MyNumber}}), Overlay::NotShown,
            [Power](const BackendAnswer& answer) {
                // The new power is remembered only after the backend took it, so a failed post
                // leaves the old value in place.
                if (!answer.hasErrors()) hub().playerInfo->PrePowerSum = Power;
            });
}

void NetworkManager::SelectRank(int index) {
    // Asks whether the toggle is on, so switching it off loads nothing.
    if (index == 0 && Toggle[index]->isOn()) getPowerRank();
}

void NetworkManager::getPowerRank() {
    request(BackendRequest::event("GETSUNWI"), Overlay::Shown, [this](const BackendAnswer& answer) {
        if (answer.hasErrors()) return Debug::Log("Error Posting Score...");
        showPowerRanking(answer.scriptData["Rank"]["data"]);
    });
}

// The own entry goes to MyRank and the others fill RankList without gaps. With four entries and
// the own one second, the three list rows show ranks 1, 3 and 4.
void NetworkManager::showPowerRanking(const Json& entries) {
    int filled = 0;
    for (int position = 0; position < entries.size(); ++position) {
        const Json& entry = entries[position];
        RankJob player{.Power = std::to_string(entry["Power"].asInt()),
                       .Rank = std::to_string(position + 1),
                       .Id = entry["userId"].asString(),
                       .NickName = entry["userName"].asString()};
        Ref<RankClass> row = MyRank;
        if (isOwnEntry(entry)) {
            // These four come from the hero in the running game; for other players they keep their
            // defaults.
            player.Level = hub().playerInfo->Level;
            player.Job = hub().attriBute.Job;
            player.Gender = hub().attriBute.Gender;
            player.Tribe = hub().attriBute.Tribe;
        } else {
            // Rows are made only when the existing ones run out and are used again on the next
            // load.
            if (filled == RankList.count()) RankList.push_back(instantiate(PowerRankInstance, PowerRankParent));
            row = RankList[filled++];
        }
        row->object().setActive(true);
        row->Setting(RankSprite[badgeOf(position)], player, entry["Number"].asString());
    }
    // A shorter list than last time would otherwise leave old players standing below it.
    for (int i = filled; i < RankList.count(); ++i) RankList[i]->object().setActive(false);
}

}  // namespace hw
