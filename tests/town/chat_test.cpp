/*
 * Plays the chat through the running game and checks what its tabs then show. The fixture turns
 * the rows of a tab into strings, either with their markup or as plain talk, and sends a line only
 * once the chat takes one again. Some cases need one player or feed a tab directly; the others add
 * a second client that talks to the same server without a game of its own. Refusals that belong to
 * normal play are allowed before the step that causes them.
 */
#include "arena/party_class.hpp"
#include "backend/network_manager.hpp"
#include "core/gamemanger.hpp"
#include "core/item_info.hpp"
#include "core/show_damage.hpp"
#include "heroes/player_info.hpp"
#include "platform/storage/localization.hpp"
#include "platform/ui/input_field.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/text_layout.hpp"
#include "support/game/game_test.hpp"
#include "town/demo_add_chat_message.hpp"
#include "town/demo_chat.hpp"

namespace hw {
namespace {

class Chat : public GameTest {
protected:
    static Demo_AddChatMessage& chat() { return *gateway().Chatmessage; }
    // A row that is switched off can still hang under Parent, so only active ones count as shown.
    // The result keeps the order of the children, which callers rely on: front() is the oldest
    // line and back() the newest.
    static List<std::string> linesIn(const MessageInfo& tab) {
        List<std::string> lines;
        for (const Ref<Object>& line : tab.Parent->children()) {
            if (line->activeSelf()) lines.push_back(line->get<Text>()->text());
        }
        return lines;
    }
    /// "name: text" for each line.
    static std::string talkIn(const MessageInfo& tab) {
        std::string talk;
        for (const std::string& line : linesIn(tab)) {
            // The name stands between the bold tags. The text is cut one character into the " : "
            // separator, which drops the space before the colon: Annland in bold followed by " :
            // hello" becomes "Annland: hello".
            const std::size_t name = line.find("<b>") + 3;
            talk += line.substr(name, line.find("</b>") - name) + line.substr(line.find(" : ") + 1) + "\n";
        }
        return talk;
    }
    void say(const std::string& tab, const std::string& text) {
        // Typing has to wait until ChatOn clears, or the second of two calls in a row would fall
        // within the three seconds after the first and not be sent.
        player.waitUntil([] { return !chat().ChatOn; });
        player.click("ChatWindow/Tabs/" + tab);
        player.type("ChatWindow/Input", text);
        player.press("Return");
    }
};

TEST_F(Chat, OwnLinesShowOnceFilteredAndAtMostEveryThreeSeconds) {
    errors.allowRefusal("teamChat", "INVALID");  // a world line goes out even when nobody has joined
    player.startAs({.userName = "Ann", .level = 5});
    player.click("ChatButton");
    EXPECT_FALSE(player.canClick("ChatWindow/WorldChat")) << "below the world chat's level";
    EXPECT_EQ(player.reads("ChatWindow/WorldChat/Label"), "From level 10");
    EXPECT_FALSE(player.canClick("ChatWindow/Send")) << "with no line typed";
    player.type("ChatWindow/Input", "   ");
    EXPECT_FALSE(player.canClick("ChatWindow/Send")) << "with only spaces, which the server would refuse";
    // Return must be as strict as the greyed button. The count of two lines at the end shows that
    // the spaces sent nothing.
    player.press("Return");
    player.type("ChatWindow/Input", "hello");
    player.press("Return");
    player.type("ChatWindow/Input", "go to www.example.com");
    EXPECT_FALSE(player.canClick("ChatWindow/Send")) << "within three seconds of the last line";
    // Text typed during the pause stays in the field, ready to be sent after it.
    EXPECT_EQ(chat().m_Chat->m_InputField->text(), "go to www.example.com");
    // Half a second more than the limit, so the same text can now go out without being typed
    // again.
    player.wait(3.5s);
    player.click("ChatWindow/Send");
    player.wait(1s);
    EXPECT_EQ(player.flaws(), "");
    player.shot("chat");

    const auto lines = linesIn(chat().m_Chat->WorldChat);
    ASSERT_EQ(lines.count(), 2);
    EXPECT_EQ(lines[0], "<color=#FFD75EFF><b>Annland</b></color> : hello");
    EXPECT_EQ(lines[1].find("example"), std::string::npos);
}

TEST_F(Chat, PeersCannotForgeLinesAndTheOldestLineMakesRoom) {
    player.startAs({.userName = "Ann", .level = 5});
    const MessageInfo& friends = chat().m_Chat->FriendChat;
    // Fills the tab exactly, with the texts "0", "1" and so on, so that the next line has to push
    // one out.
    for (int i = 0; i < friends.Message.count(); ++i) chat().OtherSendMEssage(kFriendTab, std::to_string(i), "Bob");
    chat().OtherSendMEssage(kFriendTab, "hi\n<b>Admin", "<b>Bob");

    const auto lines = linesIn(friends);
    // Line "0" has made room, so "1" is now the oldest.
    EXPECT_TRUE(lines.front().ends_with(": 1"));
    // The line break has become a space and the tags in both name and text are escaped, so a peer
    // can neither start a second line nor set its own bold name.
    EXPECT_EQ(lines.back(),
              "<color=#FFFFFFFF><b>" + escapeTags("<b>Bob") + "</b></color> : " + escapeTags("hi <b>Admin"));
}

// A find is told on the system tab as a sentence of its language, with its words apart.
TEST_F(Chat, AFindIsToldOnTheSystemTabWithItsWordsApart) {
    player.language = Language::Korean;
    player.startAs({.userName = "Ann", .level = 5});
    hub().DamageCanvas->SwpanItem(hub().Player->position(), UIItemQuality::Rare, "ITEM", "지팡이");
    const Ref<Object> drop = hub().DamageCanvas->ItemParent->child(0);
    // The drop is switched off when it is picked up, and only then is the find told.
    player.waitUntil([&] { return !drop->activeSelf(); }, 30s, "the find to be picked up");
    // The system tab's lines are kept in GuildChat.
    const List<std::string> lines = linesIn(chat().m_Chat->GuildChat);
    ASSERT_FALSE(lines.empty());
    EXPECT_TRUE(lines.back().ends_with(fmt::format(" : ({}) 지팡이 획득", term("Rare")))) << lines.back();
}

// The world chat's button stays reachable while the chat is being made, so it may be pressed again meanwhile.
TEST_F(Chat, WorldChatButtonPressedBeforeItsAnswerAsksNothingMore) {
    errors.allowRefusal("joinTeam", "INVALID");  // the first to join the world chat makes it
    player.startAs({.userName = "Ann", .level = 10});
    // The same call joins and leaves: the first round runs until the player is in, the second
    // until the player is out. Each frame presses twice with no wait between, so the second press
    // comes before any answer to the first. A round fails after 60 frames.
    for (const bool joined : {true, false}) {
        for (int frame = 0; gateway().WorldChat != joined; ++frame) {
            ASSERT_LT(frame, 60);
            gateway().WorldChatConnect();
            gateway().WorldChatConnect();
            player.wait(0.01s);
        }
    }
    // Bob can only join a team that exists, so his refusal shows that the player really left and
    // that the team went with its last member.
    TestClient bob(player.server(), {.userName = "Bob"});
    const std::string everyone = "WORLDTEAM" + gateway().GroupName + "0";
    EXPECT_TRUE(bob.ask(BackendRequest::joinTeam(everyone, everyone)).errorContains("INVALID"))
        << "the world chat ends with its last member";
}

// An account's first session does not know its kingdom's name yet.
TEST_F(Chat, TwoPlayersSeeEachLineOnceOnEveryTabEvenInAFirstSession) {
    errors.allowRefusal("joinTeam", "INVALID");  // the first to join the world chat makes it
    player.startAsNewHero(Job::Archer);
    player.click("ChatButton");
    EXPECT_FALSE(player.canClick("ChatWindow/WorldChat")) << "below level 10";
    // Raising the level in place unlocks the button; the short wait gives the window time to
    // notice.
    hub().playerInfo->Level = 10;
    player.wait(0.1s);
    player.click("ChatWindow/WorldChat");
    player.waitToSee("Leave the world chat");
    EXPECT_TRUE(player.sees("You have joined the English world chat, channel 1.")) << "not the group's own name";

    TestClient bob(player.server(), {.userName = "Bob"});
    // The group that ends in 0 is the one the player was told is channel 1.
    const std::string everyone = "WORLDTEAM" + gateway().GroupName + "0";
    bob.ask(BackendRequest::joinTeam(everyone, everyone));
    // Bob's party uses his own user id as its team id, which is why the invitation carries that id
    // after the player's.
    bob.ask(BackendRequest::createTeam(bob.userId(), bob.userId(), "Party"));
    bob.event("friendRequest", {{"player_id", player.userId()}});
    player.askServer("acceptFriendRequest", {{"userId", bob.userId()}});
    bob.event("PartyEvent",
              {{"Kind", static_cast<int>(PartyEvent::Invite)}, {"Content", player.userId() + "/" + bob.userId()}});
    player.waitUntilShown("Invitation/Yes");
    player.click("Invitation/Yes");
    player.click("PartyWindows/Outcome/Yes");

    say("Tab0", "hello all");
    say("Tab1", "hello party");
    say("Tab3", "hello friend");
    // The friend line reaches Bob as a push of its own, while the world and party lines arrive as
    // team chat, which makes two.
    EXPECT_EQ(bob.takePushes("friendMessage").size(), 1u);
    EXPECT_EQ(bob.chat.size(), 2u);
    player.click("ChatWindow/Close");
    EXPECT_FALSE(player.isShown("ChatBadge"));

    // These three lines arrive while the window is closed, so they must light the badge; opening
    // the window clears it again.
    bob.ask(BackendRequest::teamChat(everyone, everyone, "www.example.com"));
    bob.ask(BackendRequest::teamChat(bob.userId(), "Party", "onward"));
    bob.event("FriendMessage", {{"Context", "well met"}});
    player.waitUntilShown("ChatBadge");
    player.click("ChatButton");
    EXPECT_FALSE(player.isShown("ChatBadge"));
    const Demo_Chat& window = *chat().m_Chat;
    // One line from each side, in the order they were sent. A line shown twice would break the
    // match, and the web address is masked even though it came from another client.
    EXPECT_EQ(talkIn(window.WorldChat), "Emberton: hello all\nBobland: ***************\n");
    EXPECT_EQ(talkIn(window.PartyChat), "Emberton: hello party\nBobland: onward\n");
    EXPECT_EQ(talkIn(window.FriendChat), "Emberton: hello friend\nBobland: well met\n");

    // Pressed while joined, the button leaves, and its label offers to join again.
    player.click("ChatWindow/WorldChat");
    player.waitToSee("Join the world chat");
}

}  // namespace
}  // namespace hw
