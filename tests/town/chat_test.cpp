#include "backend/network_manager.hpp"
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
    static List<std::string> linesIn(const MessageInfo& tab) {
        List<std::string> lines;
        for (const Ref<Object>& line : tab.Parent->children()) {
            if (line->activeSelf()) lines.push_back(line->get<Text>()->text());
        }
        return lines;
    }
};

TEST_F(Chat, OwnLinesShowOnceFilteredAndAtMostEveryThreeSeconds) {
    player.startAs({.userName = "Ann", .level = 5});
    player.click("ChatButton");
    player.type("ChatWindow/Input", "hello");
    player.press("Return");
    player.type("ChatWindow/Input", "go to www.example.com");
    player.click("ChatWindow/Send");
    EXPECT_EQ(chat().m_Chat->m_InputField->text(), "go to www.example.com");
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
    for (int i = 0; i < friends.Message.count(); ++i) chat().OtherSendMEssage(kFriendTab, std::to_string(i), "Bob");
    chat().OtherSendMEssage(kFriendTab, "hi\n<b>Admin", "<b>Bob");

    const auto lines = linesIn(friends);
    EXPECT_TRUE(lines.front().ends_with(": 1"));
    EXPECT_EQ(lines.back(),
              "<color=#FFFFFFFF><b>" + escapeTags("<b>Bob") + "</b></color> : " + escapeTags("hi <b>Admin"));
}

}  // namespace
}  // namespace hw
