/*
 * Runs the screens on which heroes are made, picked and deleted, and holds the name rules and the
 * toast line. A choice on the creation screen is written into `CurrentAttriBute`, and the preview
 * is then rebuilt from it. Creating and deleting send an event to the backend, and the roster
 * changes once an answer without errors arrives. The functions that explain a refusal return a
 * term key, or nothing when all is well. Buttons and presses ask the same ones, so a greyed button
 * and a refused press give the same reason.
 */
#include "backend/login_script.hpp"
#include "backend/push_message.hpp"
#include "core/debug.hpp"
#include "core/text_aram.hpp"
#include "lobby/refusals.hpp"
#include "platform/scene/fields.hpp"
#include "platform/services/backend_client.hpp"
#include "platform/storage/localization.hpp"
#include "platform/text/bad_word_filter.hpp"
#include "platform/text/unicode.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/input_field.hpp"
#include "platform/ui/interface.hpp"
#include "platform/ui/rect.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/toggle.hpp"
#include "town/create_character.hpp"

namespace hw {
namespace {

constexpr int kMostCharacters = 3;
constexpr int kOrc = 2;
constexpr const char* kNewSummary = "1/0/0/0/";
constexpr bool kAnew = true;

}  // namespace

void CreateCharacter::toast(std::string_view termKey, bool anew) {
    // Where the character screens have it, the line would lie over the title screen's name and the heading of
    // its ways in; there it goes to the free band along the bottom.
    static const Placement kBelowTitleScreen = *Placement::parse("bottom 0 26 760 46");
    Rect& line = Rect::of(textAram->object());
    // The line's own place has to be noted before the first move, because the next assignment
    // overwrites it.
    if (!toastPlace_) toastPlace_ = line.at;
    const auto isShown = [](const Ref<Object>& way) { return way->activeInTree(); };
    // `loginScript` is tested first, since a toast can also be asked for when the login scene is
    // gone. One title button that is active in the tree is enough to move the line.
    line.at = loginScript && std::ranges::any_of(loginScript->Buttons, isShown) ? kBelowTitleScreen : *toastPlace_;

    if (anew) textAram->object().setActive(false);
    textAram->Enable_(term(termKey));
}

bool CreateCharacter::IsVaildStr(std::string_view text) {
    return hasOnlyLettersAndDigits(text);
}

bool CreateCharacter::hasBadWords(std::string_view text) {
    // With the default values the mask is 2 + 4 + 8 + 16 = 30.
    badWords = BadWordFilter::shipped().getAll(text, filterMask(), Sources);
    return !badWords.empty();
}

// The tests run in a fixed order and the first failure is the one reported. Length counts UTF-16
// units, so a character outside the basic plane counts as two. For a nickname, 2 units are refused
// while 3 and 12 pass. The word filter comes last, so a name refused earlier leaves `badWords` as
// it was.
std::string_view CreateCharacter::nameRefusal(std::string_view name, const NameLimits& limits) {
    const int length = static_cast<int>(utf16Length(name));
    if (length < limits.shortest || length > limits.longest) return limits.lengthTerm;
    if (!IsVaildStr(name)) return "Create.NameLetters";
    if (hasBadWords(name)) return "Create.NameBadWord";
    return {};
}

bool CreateCharacter::acceptsName(std::string_view name, const NameLimits& limits) {
    const std::string_view refusal = nameRefusal(name, limits);
    if (refusal.empty()) return true;
    world().system<Interface>().noteRefusal(term(refusal));
    // A bad word starts a toast that is still showing over again; the refusals for length and
    // letters leave it running.
    toast(refusal, refusal == "Create.NameBadWord");
    return false;
}

void CreateCharacter::showNameConfirm(Button& confirm, std::string_view readyTerm, std::string_view name,
                                      const NameLimits& limits) {
    const std::string_view refusal = nameRefusal(name, limits);
    showReadiness(confirm, readyTerm, refusal.empty() ? std::string() : term(refusal));
}

std::string_view CreateCharacter::whyNoNewHero() const {
    // Two heroes leave room for one more; the third fills the last slot.
    return loginScript->SelectCharacterInfo.count() >= kMostCharacters ? "Create.SlotsFull" : "";
}

// The hero must be listed before its name can be compared. The comparison is exact, so a
// difference in case is a wrong name.
std::string_view CreateCharacter::whyNoRemove(std::string_view typed) const {
    const SelectCharacterInfo* character = listed(loginScript->CurrentRemoveCharacter);
    if (!character) return "Remove.Unknown";
    if (typed.empty()) return "Remove.TypeTheName";
    if (character->NickName != typed) return "Remove.WrongName";
    return {};
}

void CreateCharacter::showSelectButtons() {
    const LoginScript& login = *loginScript;
    const auto draw = [](const Ref<Object>& button, std::string_view readyTerm, std::string_view why) {
        if (button) showReadiness(*button->get<Button>(), readyTerm, why.empty() ? std::string() : term(why));
    };
    // Each half draws its button just while its own screen is active in the tree, so this can be
    // called whichever of the two is open.
    if (login.SelectCanvas && login.SelectCanvas->activeInTree())
        draw(login.SelectCanvas->findDescendant("Roster")->find("Create"), "Select.Create", whyNoNewHero());
    if (login.WarringRemove && login.WarringRemove->activeInTree()) {
        const Ref<Object> typed = login.WarringRemove->findDescendant("TypedName");
        // A missing input field counts as nothing typed, and Delete then asks for the name.
        draw(login.WarringRemove->findDescendant("Yes"), "Remove.Confirm",
             whyNoRemove(typed ? typed->get<InputField>()->text() : std::string()));
    }
}

// Opens the creation screen from a clean start, whatever was chosen on the last visit. When the
// roster is full it stops before touching anything, so the selection screen stays as it is.
void CreateCharacter::ViewCreate() {
    LoginScript& login = *loginScript;
    if (const std::string_view why = whyNoNewHero(); !why.empty()) {
        world().system<Interface>().noteRefusal(term(why));
        return toast(why);
    }
    for (const auto* toggles : {&login.ToggleGender, &login.ToggleJob, &login.ToggleTribe}) {
        // The first toggle of each group goes on and the others off. They are set silently, so the
        // job and tribe texts have to be brought in line by the two calls below.
        for (int i = 0; i < toggles->count(); ++i) (*toggles)[i]->setOnSilently(i == 0);
    }
    showJob(1);
    showTribe(1);
    login.CharacterName->setText("");
    // The reset must come before SelectCharacter(), which builds the preview from these values.
    CurrentAttriBute = {};
    // The last visit may have ended with the orcs chosen, which leaves this button greyed.
    CallingNext->interactable = true;
    login.SelectCanvas->setActive(false);
    SelectCharacter();
    login.CreateCanvas->setActive(true);
}

void CreateCharacter::ViewSelect(const std::string& key) {
    LoginScript& login = *loginScript;
    if (login.SelectCharacterInfo.empty()) {
        // An empty roster has no look to show, so the old preview goes instead of being replaced.
        destroy(Characters);
    } else {
        login.TribeSelect(key.empty() ? login.SelectCharacterInfo[0].StringNumber : key);
    }
    login.SelectCanvas->setActive(true);
    login.CreateCanvas->setActive(false);
}

void CreateCharacter::TribeSelect(Ref<ToggleGroup> group) {
    // The name of the toggle's object is itself the choice, such as "G2". A group with nothing
    // selected changes nothing.
    if (const Ref<Toggle> toggle = group->selectedToggle()) ImpressSetting(toggle->object().name);
}

void CreateCharacter::ImpressSetting(const std::string& name) {
    // "J3" gives 3. A name of any other length gives 0 and is turned away below, before its first
    // letter is read. "J4" passes, while "J5" and "T3" are above their limits.
    const int number = name.size() == 2 ? name[1] - '0' : 0;
    if (number < 1 || number > (name[0] == 'J' ? 4 : 2)) return;
    switch (name[0]) {
        case 'J': showJob(CurrentAttriBute.Job = number); break;
        case 'G': CurrentAttriBute.Gender = number; break;
        case 'T':
            showTribe(CurrentAttriBute.Tribe = number);
            // Say so as the orcs are picked, not only once the hero has been dressed and named, and go no further.
            if (number == kOrc) toast("Create.NoOrcs", kAnew);
            CallingNext->interactable = number != kOrc;
            break;
        // A name such as "X1" gets past the range test but ends here, without rebuilding the
        // preview.
        default: return;
    }
    SelectCharacter();
}

// Jobs count from 1 and the icons from 0: job 2 shows the terms "J2" and "J2des" and the icon
// `Jobs[1]`.
void CreateCharacter::showJob(int job) {
    const auto& widgets = loginScript->creatCharacterInfos;
    widgets.Job->setTerm(fmt::format("J{}", job));
    widgets.Job_Des->setTerm(fmt::format("J{}des", job));
    widgets.Job_icon->sprite = loginScript->Jobs[job - 1];
}

void CreateCharacter::showTribe(int tribe) {
    const auto& widgets = loginScript->creatCharacterInfos;
    widgets.Trib->setTerm(fmt::format("T{}", tribe));
    widgets.Trib_Des->setTerm(fmt::format("T{}des", tribe));
    widgets.Trib_icon->sprite = loginScript->Tribe[tribe - 1];
}

void CreateCharacter::CreateCharacterButton() {
    const std::string name = loginScript->CharacterName->text();
    // While a request is out, further presses do nothing, so one hero cannot be asked for twice.
    if (awaitsCreation_ || !acceptsName(name, kNickname)) return;
    // Compares with the player's own roster, by exact spelling.
    for (const SelectCharacterInfo& other : loginScript->SelectCharacterInfo) {
        if (other.NickName != name) continue;
        Debug::Log(term("Create.NameTaken"));
        return toast("Create.NameTaken", kAnew);
    }
    if (CurrentAttriBute.Tribe == kOrc) {
        world().system<Interface>().noteRefusal(term("Create.NoOrcs"));
        return toast("Create.NoOrcs", kAnew);
    }

    // The hero is put together now and travels with the callback as a copy. Later changes to
    // `CurrentAttriBute` cannot alter what is added to the roster when the answer comes. Its
    // `StringNumber` is still open, since the backend hands that out.
    SelectCharacterInfo character;
    character.NickName = name;
    character.General = kNewSummary;
    character.CharacterAttriBute = CurrentAttriBute;
    awaitsCreation_ = true;
    backend().send(BackendRequest::event("Playerinfo", {{"CharacterAttriBute", toJson(CurrentAttriBute)},
                                                        {"General", kNewSummary},
                                                        {"NickName", name}}),
                   this, [this, character](const BackendAnswer& answer) { onCreated(answer, character); });
}

void CreateCharacter::onCreated(const BackendAnswer& answer, SelectCharacterInfo character) {
    // Cleared before anything can return, so that a failed request leaves the player able to try
    // again.
    awaitsCreation_ = false;
    if (answer.hasErrors()) return Debug::Log("에러 : " + answer.errorText());
    if (!loginScript) return;  // the game was started meanwhile
    character.StringNumber = answer.scriptData["StringNumber"].asString();
    // The hero has to be in the roster before ViewSelect(), which would otherwise find an empty
    // list for a first hero and drop the preview.
    loginScript->SelectCharacterInfo.push_back(character);
    loginScript->newCharacter();
    ViewSelect(character.StringNumber);
}

const SelectCharacterInfo* CreateCharacter::listed(std::string_view key) const {
    for (const SelectCharacterInfo& character : loginScript->SelectCharacterInfo) {
        if (character.StringNumber == key) return &character;
    }
    return nullptr;
}

void CreateCharacter::RemoveAram(const std::string& StringNumber) {
    loginScript->WarringRemove->setActive(true);
    // Remembered for the later steps: whyNoRemove() and RemoveCharacter() both take the hero from
    // here, not from a parameter.
    loginScript->CurrentRemoveCharacter = StringNumber;
    if (const SelectCharacterInfo* character = listed(StringNumber))
        loginScript->WarringRemoveNickName->setText(term("Name") + " : " + character->NickName);
}

void CreateCharacter::RemoveCharacter(Ref<InputField> field) {
    const std::string key = loginScript->CurrentRemoveCharacter;
    if (const std::string_view why = whyNoRemove(field->text()); !why.empty()) {
        world().system<Interface>().noteRefusal(term(why));
        return toast(why, why == "Remove.Unknown");
    }
    // Cannot be null here: whyNoRemove() has just found the same key in the same list.
    const SelectCharacterInfo* character = listed(key);
    backend().send(BackendRequest::event("CharacterRemove", {{"StringNumber", key}, {"NickName", character->NickName}}),
                   this, [this, key](const BackendAnswer& answer) { onRemoved(answer, key); });
    // The dialog closes without waiting for the answer. The hero stays in the roster until
    // onRemoved(), which reports the result as a toast.
    field->setText("");
    loginScript->WarringRemove->setActive(false);
}

void CreateCharacter::onRemoved(const BackendAnswer& answer, const std::string& key) {
    if (!loginScript) return;
    if (answer.hasErrors()) {
        Debug::Log(answer.errorText());
        return toast("Remove.Failed", kAnew);
    }
    // "1" takes the hero off the roster, and "2" leaves it there and says that the daily deletion
    // is used up. Any other value changes nothing and shows nothing.
    const std::string outcome = answer.scriptData["SUCSSES"].asString();
    if (outcome == "1") {
        loginScript->RemoveCharacter(key);
        toast("Remove.Done", kAnew);
    } else if (outcome == "2") {
        toast("Remove.OnceADay", kAnew);
    }
}

}  // namespace hw
