/*
 * Runs the chat window: its tabs, its input field and the lines shown under each tab. Submitting
 * raises `onSendMessage` with the id of the active tab and leaves the sending to whoever listens.
 * Text to be shown comes in through ReceiveChatMessage(), which writes it into a reused line of
 * the tab's own set. `m_ActiveTabInfo` follows the tab toggles, and both sending and scrolling go
 * by it.
 */
#include "town/demo_chat.hpp"

#include "backend/network_manager.hpp"
#include "core/debug.hpp"
#include "core/gamemanger.hpp"
#include "lobby/refusals.hpp"
#include "platform/input/input.hpp"
#include "platform/scene/fields.hpp"
#include "platform/text/unicode.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/input_field.hpp"
#include "platform/ui/scroll_list.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/toggle.hpp"

namespace hw {
namespace {

// Takes the first line that is still switched off. Once all are in use, the parent's first child
// is moved to the end and written over, so the number of lines never grows. With A, B and C in
// use, A is reused and the order becomes B, C, A. This relies on the children standing from oldest
// to newest, and on there being at least one.
Text& takeLine(const MessageInfo& lines) {
    for (const Ref<Text>& line : lines.Message) {
        if (!line->object().activeSelf()) return *line;
    }
    const Ref<Object> oldest = lines.Parent->child(0);
    oldest->setSiblingIndex(lines.Parent->childCount() - 1);
    return *oldest->get<Text>();
}

}  // namespace

HW_COMPONENT(Demo_Chat);

void Demo_Chat::describe(Fields& fields) {
    HW_FIELDS(m_InputField, m_Submit, worldButtonLabel, m_Tabs, WorldChat, PartyChat, FriendChat, GuildChat);
    HW_OPERATIONS(OnScrollUpClick, OnScrollDownClick, OnScrollToTopClick, OnScrollToBottomClick, Animation);
}

// Listeners are added each time the window is enabled, so onDisable() has to take them off again,
// or one press would send a line twice after reopening.
void Demo_Chat::onEnable() {
    m_Submit->onClick.listen(this, [this] { OnSubmitClick(); });
    m_InputField->onEndEdit.listen(this, [this](const std::string& text) { OnInputEndEdit(text); });
    for (const TabInfo& tab : m_Tabs) tab.button->onChanged.listen(this, [this](bool on) { OnTabStateChange(on); });
}

void Demo_Chat::onDisable() {
    // Each widget is tested because it may already be gone when the window is disabled during
    // teardown.
    if (m_Submit) m_Submit->onClick.clearListeners();
    if (m_InputField) m_InputField->onEndEdit.clearListeners();
    for (const TabInfo& tab : m_Tabs) {
        if (tab.button) tab.button->onChanged.clearListeners();
    }
}

void Demo_Chat::update() {
    if (!gateway().ChatONOFF) return;
    // The world's button greys below the level that it opens at.
    if (const Ref<Button> world = worldButtonLabel->object().parent()->get<Button>())
        showReadiness(*world, gateway().WorldChat ? "Chat.Leave" : "Chat.Join", gateway().whyNoWorldChat());
}

void Demo_Chat::ReceiveChatMessage(int tabId, const std::string& text) {
    Debug::Log(std::to_string(tabId));
    const TabInfo* tab = GetTabInfo(tabId);
    // A line for an unknown tab, or for one without content, is dropped before a line of the set
    // is used up.
    if (!tab || !tab->content) return;
    Text& line = takeLine(linesOf(tabId));
    line.object().setActive(true);
    line.setText(text);
    // Scrolls the tab that received the line, which need not be the one on view.
    tab->scrollRect->setScrollPosition(0);
    OnScrollToBottomClick();
}

MessageInfo& Demo_Chat::linesOf(int tabId) {
    switch (tabId) {
        case kWorldTab: return WorldChat;
        case kPartyTab: return PartyChat;
        case kFriendTab: return FriendChat;
        // Every id other than world, party and friend shares these lines, the system tab's 4
        // included.
        default: return GuildChat;
    }
}

void Demo_Chat::SendChatMessage(const std::string& text) {
    // Without an active tab the listeners get `kNoTab`, so they must cope with an id that belongs
    // to no tab.
    onSendMessage.raise(m_ActiveTabInfo ? m_ActiveTabInfo->id : kNoTab, text);
}

bool Demo_Chat::isLine(const std::string& text) {
    return !visibleText(text).empty();
}

void Demo_Chat::OnSubmitClick() {
    if (isLine(m_InputField->text())) SendChatMessage(m_InputField->text());
}

void Demo_Chat::OnInputEndEdit(const std::string& text) {
    // The edit can end in other ways than with Return, and those send nothing.
    if (isLine(text) && input().keyHeld("Return")) SendChatMessage(text);
}

void Demo_Chat::OnTabStateChange(bool state) {
    // Switching tabs changes two toggles, and the one going off is ignored. If none is left on,
    // the last active tab stays. The pointer leads into `m_Tabs`, so that list must not be resized
    // while it is held.
    if (state) m_ActiveTabInfo = FindActiveTab();
}

const TabInfo* Demo_Chat::FindActiveTab() const {
    const auto found =
        std::ranges::find_if(m_Tabs, [](const TabInfo& tab) { return tab.button && tab.button->isOn(); });
    return found == m_Tabs.end() ? nullptr : &*found;
}

const TabInfo* Demo_Chat::GetTabInfo(int tabId) const {
    const auto found = std::ranges::find(m_Tabs, tabId, &TabInfo::id);
    return found == m_Tabs.end() ? nullptr : &*found;
}

void Demo_Chat::scrollActiveTab(float steps) {
    if (m_ActiveTabInfo) m_ActiveTabInfo->scrollRect->onWheel(steps);
}

void Demo_Chat::jumpInActiveTab(float position) {
    if (m_ActiveTabInfo) m_ActiveTabInfo->scrollRect->setScrollPosition(position);
}

void Demo_Chat::Animation() {
    // Read before the window is switched, so that the window and the gateway are given the same
    // new state.
    const bool opens = !hub().ChatWindow->activeSelf();
    hub().ChatWindow->setActive(opens);
    gateway().chatwindowON(opens);
}

}  // namespace hw
