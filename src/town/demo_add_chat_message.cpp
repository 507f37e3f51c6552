/*
 * Carries chat lines between the chat window and the network. A typed line comes in through the
 * window's `onSendMessage`, has to pass the cooldown and the word filter, goes out on the channels
 * of its tab and is then shown in the player's own window. Lines from others are filtered on
 * arrival and shown the same way. Both kinds are formatted by chatLine(), which makes the typed
 * parts harmless to the layout.
 */
#include "town/demo_add_chat_message.hpp"

#include "backend/network_manager.hpp"
#include "backend/push_message.hpp"
#include "platform/scene/fields.hpp"
#include "platform/text/bad_word_filter.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/input_field.hpp"
#include "platform/ui/text_layout.hpp"
#include "realtime/realtime_arena.hpp"
#include "realtime/realtime_contorll.hpp"
#include "realtime/realtime_kingdom.hpp"
#include "town/create_character.hpp"
#include "town/demo_chat.hpp"

namespace hw {
namespace {

/// What a player typed can neither restyle the chat nor forge a line of its own.
std::string shownLiterally(std::string text) {
    // A text of "hi", a line break and "Bob : yo" is shown on one line as "hi Bob : yo".
    std::ranges::replace_if(
        text, [](char letter) { return letter == '\n' || letter == '\r'; }, ' ');
    return escapeTags(text);
}

std::string chatLine(Color color, const std::string& name, const std::string& message) {
    // Clamping keeps each channel to two hex digits: 1 becomes 255, written FF, and 0.2 becomes
    // 51, written 33.
    const auto byte = [](float channel) { return roundToInt(clamp01(channel) * 255); };
    return fmt::format("<color=#{:02X}{:02X}{:02X}{:02X}><b>{}</b></color> : {}", byte(color.r), byte(color.g),
                       byte(color.b), byte(color.a), shownLiterally(name), shownLiterally(message));
}

}  // namespace

HW_COMPONENT(Demo_AddChatMessage);

void Demo_AddChatMessage::describe(Fields& fields) {
    HW_FIELDS(m_Chat, m_PlayerColor);
}

void Demo_AddChatMessage::start() {
    // Until the kingdom has a name, the hero speaks under its own.
    const PushMessage& session = *gateway().pushMessage;
    m_PlayerName = session.KingdomName.empty() ? session.NickName : session.KingdomName;
    m_Chat->onSendMessage.listen(this, [this](int tabId, const std::string& text) { OnSendMessage(tabId, text); });
}

void Demo_AddChatMessage::update() {
    if (m_Chat && m_Chat->m_Submit && m_Chat->m_InputField)
        m_Chat->m_Submit->interactable = !ChatOn && Demo_Chat::isLine(m_Chat->m_InputField->text());
}

void Demo_AddChatMessage::OnSendMessage(int tabId, const std::string& text) {
    if (ChatOn) return;
    // The cooldown starts before the tab is checked, so a line for an unknown tab uses it up as
    // well.
    Handler = run(ChattingTimer());
    if (!m_Chat || !m_Chat->GetTabInfo(tabId)) return;
    // Filtered once, so the channels and the player's own window get the same words. Escaping is
    // left to chatLine(), and the channels get the text without it.
    const std::string message = ReturnBadWord(text);
    send(tabId, message);
    m_Chat->m_InputField->setText("");
    m_Chat->ReceiveChatMessage(tabId, chatLine(m_PlayerColor, m_PlayerName, message));
}

// World and party lines go out by two ways, the second being the realtime connection when there is
// one. Any other tab id sends nothing, though OnSendMessage() still shows the line locally.
void Demo_AddChatMessage::send(int tabId, const std::string& message) {
    NetworkManager& network = gateway();
    if (tabId == kWorldTab) {
        network.SendChatting(message);
        const Ref<RealtimeKingdom> town = network.realtimeArena->Kingdom_controll;
        if (town && town->Connect) town->SendMessage(message, m_PlayerName);
    } else if (tabId == kPartyTab) {
        if (realtimeContorll && realtimeContorll->Connect) realtimeContorll->SendMessage(message, m_PlayerName);
        network.SendPartyChatting(message);
    } else if (tabId == kFriendTab) {
        network.FriendMessageRequest(message);
    }
}

Routine Demo_AddChatMessage::ChattingTimer() {
    ChatOn = true;
    co_await seconds(3);
    ChatOn = false;
}

void Demo_AddChatMessage::OtherSendMEssage(int tabId, const std::string& text, const std::string& Name) {
    // OnSendMessage() has already shown the player's own line, so an echo would double it. Names
    // are all that is compared here.
    if (m_Chat && Name != m_PlayerName) m_Chat->ReceiveChatMessage(tabId, chatLine(Color{}, Name, ReturnBadWord(text)));
}

std::string Demo_AddChatMessage::ReturnBadWord(const std::string& Text) const {
    // The mask comes from the one CreateCharacter, which therefore has to exist in whatever scene
    // the chat runs; it is kept across scenes.
    return BadWordFilter::shipped().replaceAll(Text, CreateCharacter::createCharacter->filterMask());
}

}  // namespace hw
