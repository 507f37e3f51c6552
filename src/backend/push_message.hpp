#pragma once

#include <map>

#include "backend/select_character_info.hpp"
#include "platform/scene/asset.hpp"
#include "platform/scene/component.hpp"

namespace hw {

class Bundle;
class LoginScript;
struct PlayerSpellDatabase;
struct SessionTerminatedMessage;

/// One timed event of the day, in hours of the backend's clock.
struct EventTime {
    std::string Name;
    int StartTime = 0;
    int EndTime = 0;
    bool Ones = false;  ///< it has no duration
    HW_RECORD(EventTime, Name, Ones);

    void setting(int start);
};

/// What the login scene hands over to the main scene. Its object survives every scene load.
class PushMessage : public Component {
public:
    static constexpr std::string_view kObjectName = "Session";

    void describe(Fields& fields) override;
    void start() override;

    void CurrentSelect(const SelectCharacterInfo& info);
    /// Makes the selected character's model; `Character` stays empty if there is none for it.
    void CharactersSpwan();
    void OnTokenReceived(const std::string& token);
    void OnMessageReceived(const std::string& sender);
    /// Quits when the session has ended; when another device has taken it over, only after telling the player.
    void TerminateEmssage(const SessionTerminatedMessage& message);

    Ref<hw::LoginScript> LoginScript;
    Ref<Object> ARLAM;      ///< the mail badge, once the main scene has one
    double ServerTime = 0;  ///< at login, in milliseconds since 1970
    bool Geust = false;
    float GoldTime = 0;  ///< the login answer's "lastLogin", for the offline income
    std::string TOKEN;
    std::string ID;  ///< the player's backend user id
    std::string NickName;
    std::string KingdomName;
    std::string StringNumber;  ///< the selected character's key; empty when none is selected
    std::map<std::string, std::shared_ptr<const Bundle>, std::less<>> BundleDictionary;
    SelectCharacterInfo characterInfo;
    Ref<Object> Character;
    bool initial = false;                                   ///< this login began a new day
    List<EventTime> eventTime;                              ///< gold, then experience
    List<Asset<PlayerSpellDatabase>> playerSpellDatabases;  ///< by job - 1

private:
    static constexpr float kSecondsToReadNotice = 4;

    Routine quitAfterNotice();
};

}  // namespace hw
