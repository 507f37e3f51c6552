#pragma once

#include "platform/scene/component.hpp"

namespace hw {

/// Advertisements, the shop and the games service.
class InappManager : public Component {
public:
    void TwoShowAD();
    void InitInapp();
    void GameServiceRank(int Kind, int Value);
};

}  // namespace hw
