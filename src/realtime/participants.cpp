/*
 * Keeps the list of the match's other participants and reads their heroes from the backend's
 * answers. `merge` adds and updates people from a channel's roster, `name` fills in nicknames from
 * a duel's, and `ArenaCha::read` joins a participant with the backend's JSON. The peer id is the
 * key throughout.
 */
#include "realtime/participants.hpp"

#include "platform/scene/fields.hpp"
#include "platform/text/strings.hpp"

namespace hw {

namespace {

bool hasFigure(const CharacterAttriBute& looks) {
    // The numbers count from 1: job 4 passes, 0 and 5 do not.
    const auto within = [](int number, int count) { return number >= 1 && number <= count; };
    return within(looks.Job, 4) && within(looks.Tribe, 2) && within(looks.Gender, 2);
}

/// "peer:nickname".
std::optional<ConnectUser> readEntry(std::string_view entry) {
    // Exactly two pieces are needed: "7:Ann" gives peer 7, while "7" and "7:a:b" are unreadable.
    const auto pieces = split(entry, ':');
    const std::optional<int> peer = pieces.size() == 2 ? parseInt(pieces[0]) : std::nullopt;
    if (!peer) return std::nullopt;
    return ConnectUser{.Peer = *peer, .ID = {}, .NickName = pieces[1]};
}

List<std::string> listIn(const Json& text) {
    return text.isString() ? split(text.asString(), '/') : std::vector<std::string>();
}

}  // namespace

ConnectUser* ConnectUserManager::withPeer(int peer) {
    const auto found = std::ranges::find(connectUser, peer, &ConnectUser::Peer);
    // The pointer aims into `connectUser`, so do not keep it once entries are added or removed.
    return found == connectUser.end() ? nullptr : &*found;
}

bool ConnectUserManager::merge(std::string_view entries, std::string_view ids, std::string_view ownId,
                               std::string_view kingdoms) {
    const List<std::string> entryList = split(entries, '/'), idList = split(ids, '/');
    // A roster without the kingdoms' names leaves those known from the match's participants.
    const List<std::string> kingdomList = kingdoms.empty() ? List<std::string>() : split(kingdoms, '/');
    bool namesNewcomer = false;
    // The lists match by position, and the shorter of the first two ends the walk. A skipped entry
    // still uses up its index, which keeps the later ids and kingdoms aligned.
    for (int i = 0; i < std::min(entryList.count(), idList.count()); ++i) {
        std::optional<ConnectUser> listed = readEntry(entryList[i]);
        if (!listed || idList[i] == ownId) continue;
        if (i < kingdomList.count()) listed->KingdomName = kingdomList[i];
        // By peer: the match's participants name an account only in a duel, and a peer id is never used again.
        const auto known = std::ranges::find(connectUser, listed->Peer, &ConnectUser::Peer);
        // Must come before the nickname is written below, or a participant who had none would no
        // longer count as a newcomer.
        namesNewcomer |= known == connectUser.end() || known->NickName.empty();
        if (known != connectUser.end()) {
            known->NickName = listed->NickName;
            known->ID = idList[i];
            if (!listed->KingdomName.empty()) known->KingdomName = listed->KingdomName;
        } else {
            listed->ID = idList[i];
            connectUser.push_back(*listed);
        }
    }
    return namesNewcomer;
}

const std::string& ConnectUserManager::shownName(const ConnectUser& user) {
    return user.KingdomName.empty() ? user.NickName : user.KingdomName;
}

void ConnectUserManager::name(std::string_view entries) {
    for (const std::string& entry : split(entries, '/')) {
        const std::optional<ConnectUser> listed = readEntry(entry);
        // A peer that is not in the list is passed over: this names people but never adds them.
        if (ConnectUser* known = listed ? withPeer(listed->Peer) : nullptr) known->NickName = listed->NickName;
    }
}

std::optional<ArenaCha> ArenaCha::read(const ConnectUser& user, const Json& answer) {
    const auto looks = fromJson<CharacterAttriBute>(answer["Character"]);
    if (!answer["Character"].isObject() || !hasFigure(looks)) return std::nullopt;
    const Json& spells = answer["Spell"]["Spell"];
    return ArenaCha{.Peer = user.Peer,
                    .Name = user.NickName,
                    .AttriBute = looks,
                    .Weapon = answer["Weapon"].asString(),
                    .Costume = answer["Costume"].asString(),
                    .Spell = listIn(spells["Myspell"]),
                    .SelectSpell = listIn(spells["SelectSpell"]),
                    .ChacraterList = listIn(spells["Characteristic"]),
                    .Level = splitInts(answer["Level"].asString() + "/", '/').front()};
}

}  // namespace hw
