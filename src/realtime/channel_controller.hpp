#pragma once

#include "platform/scene/asset.hpp"
#include "realtime/session_controller.hpp"

namespace hw {

class Demo_AddChatMessage;
struct AvatarTable;

/// A match that friendly players drop into and out of: a hunt or a town channel. It makes their avatars, shows
/// their speech bubbles, and hands the host's role on.
class ChannelController : public SessionController {
public:
    void describe(Fields& fields) override;

    void Start_Session(int peer) override;
    void KillCoruntine() override;
    void DisconnectPlayer(int peerId) override;
    void SendMessage(const std::string& Message, const std::string& Name);
    virtual void getMessage(const RelayPacket& packet);
    void heard() override;
    /// Whether what happens here settles the match: alone (as after the link to the relay is lost, when the others'
    /// avatars go), or hearing the others. While this game's own line is silent the relay holds its seat and the others
    /// play on, and what happens is settled there.
    bool mayDecideAlone() const;

    Asset<AvatarTable> CharacterList;
    bool Connect = false;

protected:
    bool takeHero(const ArenaCha& hero) override;
    void watch(OhterUser& user) override;
    void watchLine() override;
    void reported(OhterUser& user) override;
    /// Empty for the top of the scene.
    virtual Ref<Object> avatarParent() const { return {}; }
    /// The player has fallen silent, or come back, as `Silent` tells.
    virtual void silenceChanged(const OhterUser& /*user*/) {}
    /// This game's own line has stalled, or come back.
    virtual void stallChanged(bool /*stalled*/) {}

    /// Whether the link to the relay is gone, so that this game goes on alone and hosts nobody.
    bool linkLost_ = false;

private:
    void becomeHost();
    /// A clock packet, which the relay echoes: on a working line something comes back at once.
    void probeLine();
    void forgetSilence();

    float quiet_ = 0;  ///< seconds since anything came over the line
    float nextProbe_ = 0;

protected:
    /// Nothing has come for so long that it is this game's own line that is silent, not the others.
    bool stalled_ = false;
};

}  // namespace hw
