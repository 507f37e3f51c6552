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

    hw::PartyManager PartyManager;
};

}  // namespace hw
