#pragma once

#include "platform/scene/component.hpp"

namespace hw {

class Demo_AddChatMessage;
class InappManager;
class PushMessage;
class RealtimeArena;
class UI3dCharacter;
struct InfoSend;

/// The gateway to the backend.
class NetworkManager : public Component {
public:
    static inline Ref<NetworkManager> networkManager;

    void ContentSave();
    void CostumeSave();
    bool reTurnNetwokrOK() const { return NetworkOK; }
    void ETCSave();
    void DEFENCE_PVP(bool Show);
    void AUTO_PVP(bool Show);
    void HAND_PVP();
    void OnlineRequest(const std::string& name);
    void getMail();
    void PowerUp(int Power);
    void getPowerRank();
    void getPlayerInfo(const InfoSend& infoSend, int setactive);

    std::string MyID;
    std::string MyNickname;
    std::string pvp_Kind;
    bool TwowiseTime = false;
    bool NetworkOK = true;
    Ref<Demo_AddChatMessage> Chatmessage;
    Ref<PushMessage> pushMessage;
    Ref<RealtimeArena> realtimeArena;
    Ref<UI3dCharacter> uI3DCharacter;
    Ref<InappManager> Inapps;
};

}  // namespace hw
