#pragma once

#include "platform/scene/component.hpp"

namespace hw {

class Demo_Chat;
class RealtimeContorll;

/// Sends the player's chat on the channels of its tab, and brings everybody's lines into the chat window.
/// The tab ids are those of ChatTab: 1 world, 2 party, 3 friend, 4 system.
class Demo_AddChatMessage : public Component {
public:
    void describe(Fields& fields) override;
    void start() override;
    /// Send looks ready only while a line is typed and the last one is three seconds old; the field keeps the line.
    void update() override;

    /// Ignored within three seconds of the last one.
    void OnSendMessage(int tabId, const std::string& text);
    /// A line under the player's own name is an echo, and is dropped.
    void OtherSendMEssage(int tabId, const std::string& text, const std::string& Name);
    /// The text as the filter leaves it.
    std::string ReturnBadWord(const std::string& Text) const;
    void setRealtime(Ref<RealtimeContorll> controller) { realtimeContorll = controller; }

    Ref<Demo_Chat> m_Chat;
    std::string m_PlayerName = "ME";
    Color m_PlayerColor;
    Ref<RealtimeContorll> realtimeContorll;
    bool ChatOn = false;  ///< the cooldown runs

private:
    void send(int tabId, const std::string& message);
    Routine ChattingTimer();

    RoutineHandle Handler;
};

}  // namespace hw
