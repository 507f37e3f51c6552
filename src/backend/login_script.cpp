/*
 * Takes the player from the consent window to an entered account. The games service, the guest
 * account and the typed fields all lead to Sign or Login; Sign registers first and goes on to
 * Login even when the id is taken, so one path serves new and returning accounts. A successful
 * Login calls enterAccount, which fills pushMessage, runs initValue and then starts VersionCheck.
 * Server answers arrive later in callbacks, which therefore hold their own copies of the id and
 * password. Meanwhile update keeps the consent and typed buttons in step with what is ticked and
 * typed.
 */
#include "backend/login_script.hpp"

#include <array>

#include "backend/camera_rail.hpp"
#include "backend/credentials.hpp"
#include "backend/loading_download.hpp"
#include "backend/local_keys.hpp"
#include "backend/push_message.hpp"
#include "core/debug.hpp"
#include "core/spell_table.hpp"
#include "core/text_aram.hpp"
#include "lobby/refusals.hpp"
#include "platform/input/input.hpp"
#include "platform/scene/fields.hpp"
#include "platform/services/advertisements.hpp"
#include "platform/services/backend_client.hpp"
#include "platform/services/device.hpp"
#include "platform/sound/audio_source.hpp"
#include "platform/storage/localization.hpp"
#include "platform/text/strings.hpp"
#include "platform/text/unicode.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/debug_console.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/input_field.hpp"
#include "platform/ui/interface.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/toggle.hpp"
#include "platform/ui/tween.hpp"
#include "platform/visuals/screen.hpp"
#include "town/create_character.hpp"

namespace hw {
namespace {

constexpr float kMusicGain = 1.333f;
const std::string kAgreeToAll = "모든 동의가 완료되어야합니다.";
const std::string kKeptId = "MyId";
const std::string kKeptPassword = "MyPw";
/// The shortest password that a player may choose for a new account. The game builds the guest's and the games
/// service's passwords itself, and accounts made before this rule keep theirs.
constexpr int kShortestTypedPassword = 8;
const std::array<std::string_view, 2> kTypedTerms{"Login.LogIn", "Login.Register"};

// A typed field is an object whose third child carries the InputField; the result is dereferenced
// untested, so a field built otherwise must not be put in the two lists.
InputField& inputOf(const Ref<Object>& field) {
    return *field->child(2)->get<InputField>();
}

/// Older saves hold the password themselves; it moves to the credential store.
std::optional<std::string> keptPassword() {
    if (!localSave().exists(kKeptPassword)) return storage().credentials().load(kKeptPassword);
    const auto password = localSave().load<std::string>(kKeptPassword);
    // Stored before the save's key is deleted, so the password is at no moment missing from both
    // places. Once the key is gone, later calls read the credential store.
    storage().credentials().store(kKeptPassword, password);
    localSave().deleteKey(kKeptPassword);
    return password;
}

}  // namespace

HW_COMPONENT(LoginScript);

void LoginScript::describe(Fields& fields) {
    HW_FIELDS(pushMessage, createCharacter, console, MusicSource, CameraMoving);
    HW_FIELDS(PrivacyWindow, PrivacyAgree, AdvertingText, NotificationText, PrivacyText, QuitWindow, GuestWarring,
              GeustChange, LoginLoading, DeviceButton, AutoCheck, VersionWindow, VecsionLoading, VersionText,
              KingdomName, KingdomNameField, Buttons, LoginInput, RegisterInput, TypedButtons, lodingNContext,
              animations);
    HW_FIELDS(CharacterList, CharactersList, Jobs, Tribe, playerSpells, SelectCanvas, CreateCanvas, WarringRemove,
              DetailWindow, ImpressionWindow, ImpressionButton, Sargeras, CharacterName, ToggleGender, ToggleTribe,
              ToggleJob, creatCharacterInfos, WarringRemoveNickName, TrieName, TribeStroy, Character_Special,
              ImpressionValue, Skill_D, CharacterInfos, ImpressionList, JobSkill, Job_Experence);
    HW_OPERATIONS(setActiveAgree, PrivacyConfirm, GoogleLogin, GuestLoginConfirm, GeustLogin, GeustDelete, Sign_btn,
                  Login_btn, AutoLogin, ShowWeb, QuaitApplication, VersionDownLoad, KingdomNameInput, InstanceCH,
                  TribeSelect);
    HW_OPERATIONS(DetailInfoShow, ImpressisonShow, ImpressionChangeButton, NextButton, Settiger);
}

void LoginScript::awake() {
    screen().setOrientation(Orientation::Landscape);
    // Without a saved value the source keeps the volume it has. A saved 0.6 gives about 0.8.
    if (localSave().exists("BGM")) MusicSource->volume = localSave().load<float>("BGM") * kMusicGain;
    // PrivacyConfirm writes this key, so the window stays away once the player has confirmed.
    if (localSave().load("privacy", false)) {
        advertisements().grantConsent();
    } else {
        PrivacyWindow->setActive(true);
    }
    DeviceButton->setActive(true);
}

void LoginScript::start() {
    Debug::Log("초기화 완료");
    loadingDownload = get<LoadingDownload>();
    // Both handlers are in place before the automatic login below can call signIn, since they
    // receive its result.
    gamesService().onSignInSucceeded = {this, [this] { GameServices_UserLoginSucceeded(); }};
    gamesService().onSignInFailed = {this, [this] { toast("PlayGame 로그인에 실패했습니다."); }};
    AutoCheck->setActive(localSave().load("AutoLogin", false));
    // A save marked as a guest's does not sign in here: GoogleLogin opens the GeustChange window
    // for it instead.
    if (AutoCheck->activeSelf()) GoogleLogin();
}

void LoginScript::update() {
    if (input().backPressed()) QuitWindow->setActive(true);
    showNameConfirms();
    showTypedButtons();
    // The consent window's button looks ready only once every box that is needed is ticked, and says so till then.
    const bool agreed = AdvertingAllow && NotificationAllow && PrivacyAllow;
    // The exchange writes the new state and yields the old one, so the label is touched only when
    // the state changes. agreedShown_ lets the first pass through even without a change, because
    // the label would otherwise keep its initial text until a box is ticked.
    if (std::exchange(PrivacyAgree->interactable, agreed) == agreed && agreedShown_) return;
    agreedShown_ = true;
    PrivacyAgree->object().findDescendant("Label")->get<Text>()->setTerm(agreed ? "Consent.Agree" : kAgreeToAll);
}

void LoginScript::toast(std::string_view termKey) {
    createCharacter->toast(termKey, true);
}

void LoginScript::refuse(std::string_view termKey) {
    // The interface is given the translated text, while the toast is given the term.
    world().system<Interface>().noteRefusal(term(termKey));
    toast(termKey);
}

void LoginScript::toastPause(std::optional<int> seconds, std::string_view terms) {
    if (!seconds) return toast("Login.PausedMoment");
    const bool inMinutes = *seconds >= 60;
    const std::string text = term(fmt::format("{}{}", terms, inMinutes ? "Minutes" : ""));
    createCharacter->textAram->object().setActive(false);
    // The translated term is itself the format string, known only at run time, hence fmt::runtime.
    // Minutes are rounded up so that the player is not told to come back too early: 45 stays 45
    // seconds, 60 becomes 1 minute and 61 becomes 2.
    createCharacter->textAram->Enable_(fmt::format(fmt::runtime(text), inMinutes ? (*seconds + 59) / 60 : *seconds));
}

void LoginScript::setActiveAgree(Ref<Object> window) {
    const bool isAdvertising = window->name == "Adverting";
    const bool isNotification = window->name == "Notification";
    const bool isAnalytics = window->name == "Analytics";
    // The object's name chooses the consent, so renaming one of these objects in the scene makes
    // its press do nothing.
    if (!isAdvertising && !isNotification && !isAnalytics) return;
    AdvertingText->setActive(isAdvertising);
    NotificationText->setActive(isNotification);
    PrivacyText->setActive(isAnalytics);
    // Analytics just shows its text: PrivacyAllow starts as true and is not toggled here.
    if (isAnalytics) return;

    // The tick is the second child, and its visibility is the old answer, so the new answer is the
    // opposite.
    const bool agrees = !window->child(1)->activeSelf();
    window->child(1)->setActive(agrees);
    (isAdvertising ? AdvertingAllow : NotificationAllow) = agrees;
    toast(std::string(isAdvertising ? "[광고]" : "[알림]") + (agrees ? " 동의합니다." : " 동의하지 않았습니다."));
}

void LoginScript::PrivacyConfirm() {
    // Tested again here, so the press is refused with a reason even if it arrives while the button
    // looks greyed.
    if (!AdvertingAllow || !NotificationAllow || !PrivacyAllow) {
        world().system<Interface>().noteRefusal(term(kAgreeToAll));
        return toast(kAgreeToAll);
    }
    advertisements().grantConsent();
    toast("완료되었습니다.");
    localSave().save("adverting", AdvertingAllow);
    localSave().save("notification", NotificationAllow);
    // This is the key that awake reads at the next start to decide whether to open the window.
    localSave().save("privacy", PrivacyAllow);
    PrivacyWindow->setActive(false);
}

void LoginScript::GoogleLogin() {
    // A stored true stops at the GeustChange window, so a guest does not slip into another
    // account. A stored false, as a games service login leaves it, goes on to signIn, and so does
    // a save without the key.
    if (localSave().exists("GUEST")) {
        pushMessage->Geust = localSave().load<bool>("GUEST");
        if (pushMessage->Geust) return GeustChange->setActive(true);
    }
    gamesService().signIn();
}

void LoginScript::GameServices_UserLoginSucceeded() {
    // Saved as false so that the next GoogleLogin goes straight to signIn.
    localSave().save("GUEST", false);
    pushMessage->Geust = false;
    const Credentials account = Credentials::ofGamesService();
    Sign(account.userName, account.password);
}

void LoginScript::GuestLoginConfirm() {
    // A save that has this key goes straight to the guest login; one with neither this key nor
    // "PlayGame" gets the warning window first.
    if (localSave().exists("GUEST")) {
        pushMessage->Geust = true;
        GeustLogin();
    } else if (!localSave().exists("PlayGame")) {
        GuestWarring->setActive(true);
    } else if (localSave().load<bool>("PlayGame")) {
        toast("PlayGame 계정 흔적이 있습니다.");
    }
}

void LoginScript::GeustLogin() {
    const Credentials account = Credentials::ofGuest();
    // Sign serves the first visit and the later ones: the first registers the account, and
    // afterwards the answer is TAKEN and Sign goes on to Login.
    Sign(account.userName, account.password);
}

void LoginScript::GeustDelete() {
    if (!localSave().exists("GUEST")) return;
    // Just the local mark goes, and no request is sent to the server. Without the mark,
    // GuestLoginConfirm no longer logs in directly.
    localSave().deleteKey("GUEST");
    toast("게스트 로그인이 삭제되었습니다.");
}

void LoginScript::Sign_btn() {
    RegisterBool ? submitTypedFields(true) : openTypedFields(true);
}

void LoginScript::Login_btn() {
    LoginBool ? submitTypedFields(false) : openTypedFields(false);
}

/// The two pairs of fields share their place on the screen, so opening one closes the other.
void LoginScript::openTypedFields(bool toRegister) {
    // From the first press on the two flags are opposites. Sign_btn and Login_btn read them to
    // tell an opening press from a sending one, and showTypedButtons to tell which button to
    // judge.
    RegisterBool = toRegister;
    LoginBool = !toRegister;
    for (const Ref<Object>& field : RegisterInput) field->setActive(RegisterBool);
    for (const Ref<Object>& field : LoginInput) field->setActive(LoginBool);
    animations[toRegister ? 0 : 1]->play();
    // A new account starts from empty fields, not from the one that was last typed.
    if (toRegister) {
        for (const List<Ref<Object>>* fields : {&RegisterInput, &LoginInput})
            for (const Ref<Object>& field : *fields) inputOf(field).setText({});
        return;
    }
    // submitTypedFields saves the id along with the password, so without an id there is nothing to
    // fill in.
    if (!localSave().exists(kKeptId)) return;
    if (const std::optional<std::string> password = keptPassword()) {
        const std::string id = localSave().load<std::string>(kKeptId);
        // Empty values are skipped: forgetRefused leaves an empty password behind, and writing it
        // would wipe what the field holds.
        if (!id.empty()) inputOf(LoginInput[0]).setText(id);
        if (!password->empty()) inputOf(LoginInput[1]).setText(*password);
    }
}

/// A password that the server turned down is neither kept nor left in a field, so that it is typed afresh.
void LoginScript::forgetRefused(const std::string& password) {
    // The comparison limits the wipe to the password that was refused. When a guest or games
    // service login is refused, a different typed password that is kept here survives. If none is
    // kept, the comparison is false and nothing is stored.
    if (keptPassword() == password) storage().credentials().store(kKeptPassword, {});
    // The answer comes some time after the press, so a field is cleared only if it still holds the
    // refused password and not one typed since.
    for (const Ref<Object>& field : {RegisterInput[1], LoginInput[1]})
        if (inputOf(field).text() == password) inputOf(field).setText({});
}

std::string LoginScript::whyNotSent(bool toRegister) const {
    const List<Ref<Object>>& fields = toRegister ? RegisterInput : LoginInput;
    const std::string& id = inputOf(fields[0]).text();
    const std::string& password = inputOf(fields[1]).text();
    if (id.empty() || password.empty()) return "Login.FillBoth";
    // Seven plain letters are turned down and eight pass. A login skips this test. An empty result
    // means that the fields can be sent.
    if (toRegister && utf16Length(password) < kShortestTypedPassword) return "Login.PasswordShort";
    return {};
}

void LoginScript::showTypedButtons() {
    // Index 0 is Log in and 1 is Register, in the order of kTypedTerms, and the buttons in the
    // scene must keep that order. The smaller count bounds the loop, so a missing button is simply
    // not updated.
    for (int i = 0; i < std::min<int>(TypedButtons.count(), kTypedTerms.size()); ++i) {
        const bool toRegister = i == 1;
        const bool open = toRegister ? RegisterBool : LoginBool;
        // A button whose fields are closed has no reason against it, since its press opens the
        // fields and needs nothing typed.
        const std::string why = open ? whyNotSent(toRegister) : std::string();
        showReadiness(*TypedButtons[i], kTypedTerms[i], why.empty() ? why : term(why));
    }
}

void LoginScript::submitTypedFields(bool toRegister) {
    const List<Ref<Object>>& fields = toRegister ? RegisterInput : LoginInput;
    const std::string id = inputOf(fields[0]).text();
    const std::string password = inputOf(fields[1]).text();
    // Return in a field sends them too, so the refusal is told there; the field that is wanted takes the focus.
    if (const std::string why = whyNotSent(toRegister); !why.empty()) {
        refuse(why);
        // If the id is there, the password must be the field at fault, being empty or too short.
        // With both empty, the id comes first.
        return inputOf(fields[id.empty() ? 0 : 1]).focus();
    }
    // Kept before the answer is known; if the server then turns the password down, forgetRefused
    // takes it out again.
    localSave().save(kKeptId, id);
    // keptPassword prefers a password in the local save, so an old one left there would hide the
    // one stored next.
    localSave().deleteKey(kKeptPassword);
    storage().credentials().store(kKeptPassword, password);
    toRegister ? Sign(id, password) : Login(id, password);
}

void LoginScript::Sign(const std::string& id, const std::string& password) {
    // The id and password are copied into the callback because the caller's strings may be gone
    // when the answer arrives.
    backend().send(BackendRequest::registration(id, password), this, [this, id, password](const BackendAnswer& answer) {
        // Registrations from everyone share an allowance, so a crowd may keep a newcomer waiting for a while.
        if (answer.errorContains("TOO_MANY")) return toastPause(answer.retryAfterSeconds, "Login.RegistrationPaused");
        // The server's disk holds no more accounts; a player who has one still gets in, as that answer is "TAKEN".
        if (answer.errorContains("CLOSED")) return toast("Login.RegistrationClosed");
        if (answer.errorContains("CANNOT_SAVE")) return toast("Server.CannotSave");
        // TAKEN is no failure here: the login that follows tells whether the password fits the
        // existing account. The term handed on makes a mismatch read as a taken id for someone who
        // was registering.
        if (answer.hasErrors() && !answer.errorContains("TAKEN")) return toast("계정 가입 실패 오류코드 : 000");
        Login(id, password, answer.errorContains("TAKEN") ? "Login.Taken" : "Login.Unrecognised");
    });
}

void LoginScript::Login(const std::string& id, const std::string& password, std::string_view unrecognised) {
    LoginLoading->setActive(true);
    // The term is copied into a string because a view would not keep its text alive until the
    // answer.
    backend().send(BackendRequest::authentication(id, password), this,
                   [this, id, password, unrecognised = std::string(unrecognised)](const BackendAnswer& answer) {
                       // Hidden before the tests, as several of them return early and would leave
                       // it on the screen.
                       LoginLoading->setActive(false);
                       if (answer.errorContains("TOO_MANY_ATTEMPTS")) return toastPause(answer.retryAfterSeconds);
                       // The server does not say which of the two is wrong, so that a guess learns nothing of who has
                       // an account.
                       if (answer.errorContains("UNRECOGNISED")) {
                           forgetRefused(password);
                           return toast(unrecognised);
                       }
                       // The server's disk takes nothing now, not even the login's token.
                       if (answer.errorContains("CANNOT_SAVE")) return toast("Server.CannotSave");
                       if (answer.hasErrors()) return toast("로그인 실패 오류코드 : 002");
                       enterAccount(id, answer);
                   });
}

void LoginScript::enterAccount(const std::string& id, const BackendAnswer& answer) {
    // Without the handlers, a late games service result cannot start a second Sign while the
    // account is being entered.
    gamesService().onSignInSucceeded = {};
    gamesService().onSignInFailed = {};
    // The id has the last word on whether this is a guest, replacing what the login buttons set
    // before.
    pushMessage->Geust = containsText(id, Credentials::kGuestMark);
    if (pushMessage->Geust) localSave().save("GUEST", true);

    const Json& account = answer.scriptData;
    pushMessage->ServerTime = account["currentTime"].asDouble();
    pushMessage->GoldTime = account["lastLogin"].asFloat();
    pushMessage->ID = answer.userId;
    pushMessage->KingdomName = account["DisplayName"].asString();
    // INIT and Location must be set before initValue, which reads both.
    INIT = account["INIT"].asInt();
    Location = account["Location"].asString();
    initValue();
    if (std::ranges::count(storage().settings.operatorNames, pushMessage->KingdomName) > 0) console->setEnabled(true);
    VersionCheck();
}

void LoginScript::initValue() {
    const List<std::string> hours = split(Location, '/');
    for (int i = 0; i < std::min(hours.count(), pushMessage->eventTime.count()); ++i) {
        // A Location of "12/18" passes 12 to the first event and 18 to the second. Surplus hours
        // or events are left alone, and a part that is no number is skipped without shifting the
        // others.
        if (const std::optional<int> hour = parseInt(hours[i])) pushMessage->eventTime[i].setting(*hour);
    }
    if (INIT != 0) return Debug::Log("초기화 안됨");

    Debug::Log("초기화 하자");
    backend().send(BackendRequest::event("INIT_VALUE"), this, [this](const BackendAnswer& answer) {
        if (answer.hasErrors()) return Debug::Log("초기화 실패" + answer.errorText());
        pushMessage->initial = true;
        // The counts go back to 0 only after the server has accepted the reset; on an error they
        // stay as they were.
        for (const char* character : {"Zero", "One", "Two"}) localSave().save(LocalKey::adCount(character), 0);
        Debug::Log("초기화 완료");
    });
}

void LoginScript::AutoLogin() {
    // The tick's visibility is the setting itself while the scene runs; start restores it from the
    // saved key.
    const bool on = !AutoCheck->activeSelf();
    toast(on ? "자동로그인 활성화" : "자동로그인 비활성화");
    localSave().save("AutoLogin", on);
    AutoCheck->setActive(on);
}

void LoginScript::ShowWeb(const std::string& url) {
    // The browser opens beside the game, or not at all, so the press says which.
    toast(device().openLink(url) ? "Login.LinkOpened" : "Login.LinkFailed");
}

void LoginScript::QuaitApplication() {
    world().quit();
}

}  // namespace hw
