#pragma once

#include "platform/scene/component.hpp"

namespace hw {

class RealtimeArena;

/// Keeps a co-op hunt in step.
class RealtimeContorll : public Component {
public:
    void describe(Fields& fields) override;

    void init();
    void ReatlimeDisconnect();
    void SendUnitHp(int Unit, int Damage);
    void SendUnitTarget(int Unit);
    void SendMessage(const std::string& Message, const std::string& Name);

    bool Connect = false;

    Ref<RealtimeArena> realtimeArena;
};

}  // namespace hw
