#pragma once

#include "platform/scene/component.hpp"
#include "platform/scene/record.hpp"

namespace hw {

class Button;
class Text;
struct BackendAnswer;

/// One member.
struct PartyInfo {
    std::string Display;
    std::string Id;
    bool Online = false;
    int Level = -1;  ///< until it has been reported
};

/// The party as the backend last told it.
struct PartyManager {
    std::string PartyId;  ///< the leader's user id
    bool Parting = false;
    List<PartyInfo> partyInfo;
    List<std::string> ResponseCount;  ///< who has answered the running level check

    /// Whether every member who is online has answered.
    bool ConfrimAble_Dungeon() const;
    /// -1 for a name that is not listed.
    int indexOf(const std::string& name) const;
    /// Joined by "/".
    /// Joined by "/", leaving out `except`.
    std::string memberIds(const std::string& except = {}) const;
};

struct PartyUI {
    Ref<Object> PartyAramWindow, PartyCreateWindow, PartyAcceptWindow, PartyLeave;
    Ref<Text> PartyAramText, PartyAcceptText;
    List<Ref<Object>> UserInfo;  ///< the members' rows
    List<Ref<Text>> UserInfoText;
    Ref<Object> Owner;  ///< marks the leader's row
    HW_RECORD(PartyUI, PartyAramWindow, PartyCreateWindow, PartyAcceptWindow, PartyLeave, PartyAramText,
              PartyAcceptText, UserInfo, UserInfoText, Owner);
};

/// The kinds of "PartyEvent", which the server turns into pushes for the players that the content names.
enum class PartyEvent {
    Invite = 1,
    Accept,
    Decline,
    Reset,
    AskLevels,
    TellLevel,
    Online,
    CallToHunt,
    AskForHunt,
    TellHunt
};

/// The friends who hunt together: a backend team under its leader's id. Pushes name members by their display names.
class PartyClass : public Component {
public:
    void describe(Fields& fields) override;
    /// Draws "Form a party" and "Leave the party" from the rules that their presses ask.
    void update() override;
    /// Why a party cannot be formed now: the player is in one.
    std::string whyNoNewParty() const;
    /// Why the party cannot be left now: away from the wall.
    std::string whyNotLeaving() const;

    // Membership (party_class.cpp).
    void getMyParty();
    /// 1 asks first; any other number creates the party.
    void PartyCreate(int window);
    void PartyInvate(const std::string& friendId);
    void Partysuggest(const std::string& name, const std::string& partyId, const std::string& senderId);
    void SuggestAccept();
    void Denide();
    /// Somebody has accepted an invitation.
    void PartyAddReset(const std::string& name);
    /// Leaves the party; its leader breaks it up.
    /// Asks whether to leave, where a party may be left.
    void AskToLeave();
    void PartyRemove();
    void Online(const std::string& name) { setOnline(name, true); }
    void OffLine(const std::string& name) { setOnline(name, false); }
    void sendTeamMeeshage(PartyEvent kind, const std::string& content) const;

    // The level check, and following the leader into a hunt (party_class_hunts.cpp).
    void ConfirmLevel(int DugeonLevel);
    void SendMyLevel();
    void ResponseLevel(const std::string& name, int level);
    void AbleDungeon(int DugeonLevel);
    /// The leader calls the members to the chosen hunt.
    void SendDungeonInfo();
    /// `dungeon` is "difficulty:hunt level"; anything else is ignored.
    void RequestDugeonJoin(const std::string& dungeon);
    /// Tells a member who has just logged in where the leader is hunting.
    void OwnerAnswer(const std::string& name);
    void resumeDungeon(const std::string& dungeon) { RequestDugeonJoin(dungeon); }

    hw::PartyManager PartyManager;
    bool partyIsLoaded = false;  ///< the backend has told once whether there is a party

    PartyUI partyUI;
    Ref<Object> PartyShowIcon, PartyShowList;
    Ref<Button> FormButton;   ///< the Friends page's "Form a party"
    Ref<Button> LeaveButton;  ///< the member list's "Leave the party"
    Ref<Object> DungeonJoin;  ///< offers to follow the leader

private:
    /// The player is in no party if the answer holds none.
    void takeParty(const BackendAnswer& answer);
    /// Tells the player who joined or left since `before`, the member list held until the reload's answer.
    void tellChange(const std::vector<PartyInfo>& before);
    void showMembers();
    void showResult(std::string_view resultTerm);
    void setOnline(const std::string& name, bool online);
    void leave();
    void noteOwnLevel();
    Routine ConfirmLevelHandle(int DugeonLevel);

    std::string SuggestID, SendID;  ///< the party and the sender of the pending invitation
    RoutineHandle handle;
    bool leaving_ = false;  ///< a leave or drop awaits its answer
};

}  // namespace hw
