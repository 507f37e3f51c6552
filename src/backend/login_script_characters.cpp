/*
 * Checks the version, reads the account's characters and fills the selection screen. showVersion
 * stores its verdict in VersionCause, and the window's button, VersionDownLoad, acts on it; only
 * Current leads on to DataLoad. The answer to DataLoad is turned into a number in whatNetwork, on
 * which a waiting routine calls CharacterView, and that starts the bundle download and fills the
 * slots. A character's key, such as "Zero", ties its record to its slot in selecting and removing.
 */
#include "backend/loading_download.hpp"
#include "backend/login_script.hpp"
#include "backend/outcome.hpp"
#include "backend/push_message.hpp"
#include "backend/wire.hpp"
#include "core/chage_and_localiz.hpp"
#include "core/debug.hpp"
#include "platform/services/backend_client.hpp"
#include "platform/services/device.hpp"
#include "platform/storage/localization.hpp"
#include "platform/storage/storage.hpp"
#include "platform/text/strings.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/input_field.hpp"
#include "platform/ui/text.hpp"
#include "town/create_character.hpp"

namespace hw {
namespace {

// The outcomes of the character list.
constexpr int kListed = 1;
constexpr int kNoCharacter = 2;
constexpr int kFailed = 3;

// Shared by showNameConfirms and KingdomNameInput, so the button's look and the press judge a name
// by the same limits.
constexpr NameLimits kKingdomName{4, 8, "왕국이름은 4~8자 사이가 되어야합니다."};

std::string maintenanceNotice(const Json& status) {
    constexpr int kHour = 3600;
    // Two lengths in seconds, cut down to whole hours: "7200/5400" shows 2H and 1H.
    const List<int> seconds = splitInts(status["StatusValue"].asString(), '/');
    return fmt::format("{}\n{} : {}\n{} : {}H\n{} : {}H", term("ServerCheck"), term("ServerCheckTime"),
                       status["CurrentTime"].asString(), term("RemindServer"), numberAt(seconds, 0) / kHour,
                       term("RemindServerAdd"), numberAt(seconds, 1) / kHour);
}

}  // namespace

HW_COMPONENT(ListCharacterInfo);

void ListCharacterInfo::describe(Fields& fields) {
    HW_FIELDS(NickName, Level, Tribe, Job, Avarta, StringValue, Active);
}

void LoginScript::VersionCheck() {
    VersionWindow->setActive(true);
    VersionText->object().setActive(false);
    // While this is active VersionDownLoad ignores presses, so VersionCause is not acted on before
    // the answer has set it.
    VecsionLoading->setActive(true);
    backend().send(BackendRequest::event("getVersion"), this,
                   [this](const BackendAnswer& answer) { showVersion(answer); });
}

void LoginScript::showVersion(const BackendAnswer& answer) {
    if (answer.hasErrors()) {
        VersionCause = VersionResult::Unknown;
        VersionText->setTerm("VersionError");
    } else if (answer.scriptData["Status"].asInt() == 1) {
        // Tested before the version, so during maintenance an outdated game shows the notice and
        // not the update.
        VersionCause = VersionResult::Maintenance;
        VersionText->setText(maintenanceNotice(answer.scriptData));
    } else if (answer.scriptData["Version"].asInt() > storage().settings.version) {
        // Only a higher number on the server asks for an update: 12 against 11 does, while 12
        // against 12 or 13 counts as current.
        VersionCause = VersionResult::UpdateNeeded;
        VersionText->setTerm("VersionUP");
    } else {
        VersionCause = VersionResult::Current;
        VersionText->setTerm("VersionOK");
    }
    VersionText->object().setActive(true);
    VecsionLoading->setActive(false);
}

void LoginScript::VersionDownLoad() {
    if (VecsionLoading->activeSelf()) return;
    VersionWindow->setActive(false);
    if (VersionCause == VersionResult::Current) {
        DataLoad();
    } else if (VersionCause == VersionResult::UpdateNeeded) {
        device().openLink(storage().settings.storeAddress);
    } else {
        // Unknown and Maintenance both end here, so the game does not go on without a confirmed
        // version.
        QuaitApplication();
    }
}

void LoginScript::DataLoad() {
    backend().send(BackendRequest::pushRegistration("FCM", pushMessage->TOKEN));
    restart(waiter_, awaitOutcome(&whatNetwork, [this](int outcome) { CharacterView(outcome); }));
    backend().send(BackendRequest::event("getPlayerinfo"), this, [this](const BackendAnswer& answer) {
        if (answer.hasErrors()) {
            whatNetwork = kFailed;
            return Debug::Log("에러???? : " + answer.errorText());
        }
        // The records are read before whatNetwork is written, because that write releases
        // CharacterView, which needs them.
        readCharacters(answer.scriptData);
        whatNetwork = SelectCharacterInfo.empty() ? kNoCharacter : kListed;
    });
}

void LoginScript::readCharacters(const Json& list) {
    SelectCharacterInfo.clear();
    // "Zero/Two" reads those two entries in that order. The order matters, as the first record is
    // the one selected when the downloads end.
    for (const std::string& key : split(list["infolistNum"].asString(), '/')) {
        const Json& character = list["infolist"][key];
        if (character.isNull()) continue;
        // Looks that cannot be read do not drop the character; it gets a default
        // CharacterAttriBute instead.
        const auto looks = readRecord<CharacterAttriBute>(character["CharacterAttriBute"]);
        SelectCharacterInfo.push_back({character["NickName"].asString(), character["General"].asString(), key,
                                       looks.value_or(CharacterAttriBute())});
    }
}

void LoginScript::CharacterView(int outcome) {
    if (outcome == kFailed) return;
    // Set before ButtonHide starts the downloads, since their end reads it to decide whether to
    // select a character.
    loadingDownload->ConfirmCharacter = outcome == kListed;
    ButtonHide();
    newCharacter();
}

void LoginScript::ButtonHide() {
    for (const auto* group : {&Buttons, &LoginInput, &RegisterInput}) {
        for (const Ref<Object>& control : *group) control->setActive(false);
    }
    for (const Ref<Object>& widget : lodingNContext) widget->setActive(true);
    // The first widget holds the bar and the percentage as its first two children, and the second
    // widget holds the context text, so lodingNContext needs at least two entries in this order.
    loadingDownload->StartBundleDownload(lodingNContext[0]->child(0)->get<Image>(),
                                         lodingNContext[1]->child(0)->get<Text>(),
                                         lodingNContext[0]->child(1)->get<Text>());
}

Ref<ListCharacterInfo> LoginScript::slotOf(const std::string& key) const {
    for (const Ref<ListCharacterInfo>& slot : CharactersList) {
        if (slot->StringValue == key) return slot;
    }
    // Null when no slot shows the key, which callers must test for.
    return {};
}

void LoginScript::newCharacter() {
    // Hidden first, so a slot whose character is not in the list does not stay on the screen.
    for (const Ref<ListCharacterInfo>& slot : CharactersList) slot->object().setActive(false);
    for (const hw::SelectCharacterInfo& character : SelectCharacterInfo) {
        const Ref<ListCharacterInfo> slot = slotOf(character.StringNumber);
        if (!slot) continue;
        const CharacterAttriBute& looks = character.CharacterAttriBute;
        slot->object().setActive(true);
        slot->NickName->setText(character.NickName);
        // Job counts from 1 and Jobs from 0, so job 2 takes Jobs[1]. Job 0, or one past the list,
        // leaves the picture empty.
        slot->Avarta->sprite =
            looks.Job > 0 && Jobs.hasIndex(looks.Job - 1) ? portraitOf(Jobs[looks.Job - 1], looks.Gender) : "";
        // The level is the part before the first slash: "12/340" shows 12.
        slot->Level->setText(split(character.General, '/').front());
        slot->Tribe->setText(TrbieReturn(looks.Tribe));
        slot->Job->setText(JOBReturn(looks.Job));
    }
}

void LoginScript::InstanceCH(const std::string& key) {
    const auto character = std::ranges::find(SelectCharacterInfo, key, &hw::SelectCharacterInfo::StringNumber);
    // An unknown key leaves the present selection as it is.
    if (character == SelectCharacterInfo.end()) return;
    createCharacter->SelectCharacter(*character);
    pushMessage->CurrentSelect(*character);
}

void LoginScript::TribeSelect(const std::string& key) {
    // Comparing every slot also clears the mark of the one selected before.
    for (const Ref<ListCharacterInfo>& slot : CharactersList) slot->Active->setActive(slot->StringValue == key);
    if (slotOf(key)) InstanceCH(key);
}

void LoginScript::RemoveCharacter(const std::string& key) {
    if (const Ref<ListCharacterInfo> slot = slotOf(key)) slot->object().setActive(false);
    const auto character = std::ranges::find(SelectCharacterInfo, key, &hw::SelectCharacterInfo::StringNumber);
    if (character != SelectCharacterInfo.end()) SelectCharacterInfo.erase(character);
    // The record is already erased, so index 0 is a character that remains: with Zero and Two
    // listed, removing Zero selects Two.
    if (!SelectCharacterInfo.empty()) return TribeSelect(SelectCharacterInfo[0].StringNumber);
    // With nobody left to select, the displayed model and the remembered key go too, so the
    // removed character does not stay selected.
    destroy(createCharacter->Characters);
    pushMessage->StringNumber.clear();
}

/// The OK of a name's field looks ready only for a name that would be taken; its label says why not.
void LoginScript::showNameConfirms() {
    // update calls this on each frame, so widgets are tested for presence and visibility before
    // their buttons are looked up.
    if (!createCharacter) return;
    createCharacter->showSelectButtons();
    if (KingdomName && KingdomName->activeInTree()) {
        if (const Ref<Object> confirm = KingdomName->findDescendant("Confirm"))
            createCharacter->showNameConfirm(*confirm->get<Button>(), "Ui.Confirm", KingdomNameField->text(),
                                             kKingdomName);
    }
    if (CharacterName && CharacterName->object().activeInTree()) {
        if (const Ref<Object> confirm = CharacterName->object().find("Confirm"))
            createCharacter->showNameConfirm(*confirm->get<Button>(), "Create.Confirm", CharacterName->text(),
                                             CreateCharacter::kNickname);
    }
}

void LoginScript::KingdomNameInput() {
    const std::string& name = KingdomNameField->text();
    if (!createCharacter->acceptsName(name, kKingdomName)) return;
    // The name is copied because the field may change before the answer; the copy that was sent is
    // the one kept on success.
    backend().send(BackendRequest::event("DisplayChanage", {{"SetDisplayName", name}}), this,
                   [this, name](const BackendAnswer& answer) {
                       if (answer.hasErrors()) return toast("단순오류 코드 : 001");
                       // Success is recognised by this text anywhere in the answer, which
                       // "Success" also contains; without it the name counts as taken.
                       if (!containsText(answer.scriptData.dump(), "Succes"))
                           return toast("이미 사용하는 유저가 존재합니다.");
                       // The hero's banner shows the kingdom's name from the first session on, not from the next.
                       pushMessage->KingdomName = name;
                       toast("영지의 이름이 정해졌습니다.");
                       // Reached only on success, so after an error or a taken name the window
                       // stays open for another try.
                       KingdomName->setActive(false);
                   });
}

std::string LoginScript::TrbieReturn(int tribe) {
    // A tribe other than 1 or 2 gives an empty text.
    return tribe == 1 ? term("T1") : tribe == 2 ? term("T2") : "";
}

std::string LoginScript::JOBReturn(int job) {
    return ChageAndLocaliz::getJob(job);
}

}  // namespace hw
