/*
 * Carries the login's choices into the next scene and listens for push messages and the end of the
 * session. CurrentSelect stores the chosen character, from which CharactersSpwan later makes the
 * model, so it has to be called first. A terminated session closes the game, either at once or
 * after a notice.
 */
#include "backend/push_message.hpp"

#include "backend/login_script.hpp"
#include "core/debug.hpp"
#include "core/gamemanger.hpp"
#include "core/spell_table.hpp"
#include "platform/scene/fields.hpp"
#include "platform/scene/scenes.hpp"
#include "platform/scene/time.hpp"
#include "platform/services/backend_client.hpp"
#include "platform/services/push_service.hpp"
#include "platform/storage/localization.hpp"
#include "town/create_character.hpp"

namespace hw {

HW_COMPONENT(PushMessage);

void EventTime::setting(int start) {
    constexpr int kHours = 2;
    StartTime = start;
    // An event lasts two hours from its start, so 12 gives 14; with Ones set, it ends at the hour
    // it starts.
    EndTime = Ones ? start : saturatedSum(start, kHours);
}

void PushMessage::describe(Fields& fields) {
    HW_FIELDS(LoginScript, eventTime, playerSpellDatabases);
}

void PushMessage::start() {
    scenes().keepAcrossScenes(object());
    pushService().subscribe({this, [this](std::string token) { OnTokenReceived(token); }},
                            {this, [this](std::string sender) { OnMessageReceived(sender); }});
    backend().sessionTerminatedMessages.listen(
        this, [this](const SessionTerminatedMessage& message) { TerminateEmssage(message); });
}

void PushMessage::CurrentSelect(const SelectCharacterInfo& info) {
    // Both fields repeat parts of characterInfo, so a selection has to go through here to keep
    // them in step. SceneLoading reads StringNumber to see whether a hero is chosen.
    NickName = info.NickName;
    StringNumber = info.StringNumber;
    characterInfo = info;
}

void PushMessage::CharactersSpwan() {
    const CharacterAttriBute& looks = characterInfo.CharacterAttriBute;
    for (const CharacterList& row : LoginScript->CharacterList) {
        // Tribe, job and gender must all match, and the first such row is used.
        if (row.Tribe != looks.Tribe || row.Job != looks.Job || row.Gender != looks.Gender) continue;
        Character = instantiate(row.Character);
        return CreateCharacter::createCharacter->SceneCharacter(characterInfo, Character);
    }
}

void PushMessage::OnTokenReceived(const std::string& token) {
    Debug::Log("Received Registration Token: ");  // whoever has the token can send to this device
    TOKEN = token;
}

void PushMessage::OnMessageReceived(const std::string& sender) {
    Debug::Log("Received a new message from: " + sender);
    if (ARLAM) ARLAM->setActive(true);
}

void PushMessage::TerminateEmssage(const SessionTerminatedMessage& message) {
    if (message.authToken != "0") return;
    Debug::Log("종료");
    // Any reason but "RESUMED" closes the game without a notice.
    if (message.reason != "RESUMED") return world().quit();
    // Someone else holds the session now: the player is told so, as it may be a thief, before the game closes.
    if (Gamemanger::gamemanger) {
        hub().ARAM(term("Session.TakenOver"));
    } else if (CreateCharacter::createCharacter) {
        CreateCharacter::createCharacter->toast("Session.TakenOver", true);
    }
    // The wait needs a routine: quitting here would close the game before the notice could be
    // read.
    run(quitAfterNotice());
}

Routine PushMessage::quitAfterNotice() {
    co_await realSeconds(kSecondsToReadNotice);
    world().quit();
}

}  // namespace hw
