#pragma once

#include "platform/scene/component.hpp"
#include "platform/scene/event.hpp"
#include "platform/scene/record.hpp"

namespace hw {

class Button;
class InputField;
class ScrollList;
class Text;
class Toggle;

/// The ids of the chat's tabs.
enum ChatTab { kNoTab, kWorldTab, kPartyTab, kFriendTab, kSystemTab };

struct TabInfo {
    int id = kNoTab;
    Ref<Toggle> button;
    Ref<Object> content;
    Ref<ScrollList> scrollRect;
    HW_RECORD(TabInfo, id, button, content, scrollRect);
};

/// The lines of one tab: a pool, all hidden at first.
struct MessageInfo {
    Ref<Object> Parent;
    List<Ref<Text>> Message;
    HW_RECORD(MessageInfo, Parent, Message);
};

/// The chat window: its tabs, its input and its scrolling.
class Demo_Chat : public Component {
public:
    void describe(Fields& fields) override;
    void awake() override { m_ActiveTabInfo = FindActiveTab(); }
    void onEnable() override;
    void onDisable() override;
    void update() override;

    /// Adds a finished line; once a tab is full it takes the place of the oldest.
    void ReceiveChatMessage(int tabId, const std::string& text);
    void SendChatMessage(const std::string& text);
    void OnSubmitClick();
    /// Whether the text is a line to send: one that shows more than spaces, as the server wants it.
    static bool isLine(const std::string& text);
    void OnInputEndEdit(const std::string& text);
    void OnTabStateChange(bool state);
    /// Both give null when there is none.
    const TabInfo* FindActiveTab() const;
    const TabInfo* GetTabInfo(int tabId) const;
    void OnScrollUpClick() { scrollActiveTab(+1); }
    void OnScrollDownClick() { scrollActiveTab(-1); }
    void OnScrollToTopClick() { jumpInActiveTab(1); }
    void OnScrollToBottomClick() { jumpInActiveTab(0); }
    /// Opens or closes the window.
    void Animation();

    Ref<InputField> m_InputField;
    Ref<Button> m_Submit;
    Ref<Text> worldButtonLabel;  ///< of the button that joins and leaves the world chat
    List<TabInfo> m_Tabs;
    MessageInfo WorldChat, PartyChat, FriendChat;
    MessageInfo GuildChat;  ///< serves the system tab
    Event<int, std::string> onSendMessage;

private:
    MessageInfo& linesOf(int tabId);
    void scrollActiveTab(float steps);
    void jumpInActiveTab(float position);

    const TabInfo* m_ActiveTabInfo = nullptr;
};

}  // namespace hw
