#pragma once

#include <optional>
#include <string>
#include "backend/character_attri_bute.hpp"
#include "platform/base/json.hpp"
#include "platform/base/list.hpp"

namespace hw {

/// Another participant of the match.
struct ConnectUser {
    int Peer = -1;
    std::string ID;             ///< its user id
    bool ReceiveItem = false;   ///< its hero's record has been fetched
    std::string NickName{};     ///< empty until a roster names it
    std::string KingdomName{};  ///< as the server names its seat; its chat lines are shown under it
};

/// The other participants of the running match.
struct ConnectUserManager {
    bool SendReady = false;    ///< the player has accepted the duel
    bool ChangeScene = false;  ///< the duel's roster has been applied
    List<ConnectUser> connectUser;

    /// Null if there is none.
    ConnectUser* withPeer(int peer);
    /// Takes in a channel's roster: "peer:nickname" entries, their user ids and their kingdoms' names, each joined by
    /// "/". Unreadable entries are skipped. Tells whether someone is newly known by name.
    bool merge(std::string_view entries, std::string_view ids, std::string_view ownId, std::string_view kingdoms = {});
    /// The name that the participant's lines are shown under: its kingdom's, or its hero's; empty if it has none yet.
    static const std::string& shownName(const ConnectUser& user);
    /// Names the known participants from a duel's roster, which has no ids.
    void name(std::string_view entries);
};

/// Another player's hero, as the backend holds it. None of it is to be trusted.
struct ArenaCha {
    int Peer = 0;
    std::string Name{};
    CharacterAttriBute AttriBute{};
    std::string Weapon{};               ///< an item's name; empty for none
    std::string Costume{};              ///< empty for none
    List<std::string> Spell{};          ///< "level:quality" for each row of the job's table
    List<std::string> SelectSpell{};    ///< the row in each slot, or "-1"
    List<std::string> ChacraterList{};  ///< its traits
    int Level = 0;

    /// From the answer to "getPartyUserInfo"; nothing if that holds no hero of a known job, tribe and gender.
    static std::optional<ArenaCha> read(const ConnectUser& user, const Json& answer);
};

/// The roster of a duel.
struct HandArenaInfo {
    int MyPos = 0;  ///< the own peer id
    List<ArenaCha> arenaChas;
};

}  // namespace hw
