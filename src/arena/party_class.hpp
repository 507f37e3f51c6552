#pragma once

#include "platform/scene/component.hpp"

namespace hw {

struct PartyManager {
    std::string PartyId;  ///< the leader's user id
    bool Parting = false;
};

/// The party.
class PartyClass : public Component {
public:
    void ConfirmLevel(int DugeonLevel);

    void getMyParty();
    void PartyInvate(const std::string& friendId);

    // What the server pushes; members are named by their display names.
    void Partysuggest(const std::string& name, const std::string& partyId, const std::string& senderId);
    void PartyAddReset(const std::string& name);
    void SendMyLevel();
    void Online(const std::string& name);
    void OffLine(const std::string& name);
    void ResponseLevel(const std::string& name, int level);
    void RequestDugeonJoin(const std::string& dungeon);
    void OwnerAnswer(const std::string& name);
    void resumeDungeon(const std::string& dungeon);

    hw::PartyManager PartyManager;
    bool partyIsLoaded = false;  ///< the backend has told once whether there is a party
};

}  // namespace hw
