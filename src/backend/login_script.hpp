#pragma once

#include "backend/select_character_info.hpp"
#include "platform/scene/asset.hpp"
#include "platform/scene/component.hpp"

namespace hw {

class AudioSource;
class Button;
class CameraRail;
class CreateCharacter;
class DebugConsole;
class Image;
class InputField;
class LoadingDownload;
class PushMessage;
class Text;
class Toggle;
class Tween;
struct BackendAnswer;
struct PlayerSpellDatabase;

/// One slot of the character-select screen.
class ListCharacterInfo : public Component {
public:
    void describe(Fields& fields) override;

    Ref<Text> NickName, Level, Tribe, Job;
    Ref<Image> Avarta;
    std::string StringValue;  ///< the key of the character that it shows: "Zero", "One" or "Two"
    Ref<Object> Active;       ///< shown while that character is selected
};

/// The model of one tribe, job and gender.
struct CharacterList {
    int Tribe = 1;
    int Job = 1;
    int Gender = 1;
    Ref<Object> Character;
    HW_RECORD(CharacterList, Tribe, Job, Gender, Character);
};

/// The creation screen's description of the chosen tribe and job.
struct CreatCharacterInfos {
    Ref<Text> Trib, Trib_Des, Job, Job_Des;
    Ref<Image> Trib_icon, Job_icon;
    HW_RECORD(CreatCharacterInfos, Trib, Trib_Des, Job, Job_Des, Trib_icon, Job_icon);
};

/// What the version window's button does.
enum class VersionResult { Unknown, UpdateNeeded, Current, Maintenance };

/// Leads the player from the title screen through consent, login and the version check to the character list,
/// and holds the widgets of the selection and creation screens.
class LoginScript : public Component {
public:
    void describe(Fields& fields) override;
    void awake() override;
    void start() override;
    void update() override;
    void showNameConfirms();

    // Consent and login (login_script.cpp).
    void setActiveAgree(Ref<Object> window);
    void PrivacyConfirm();
    void GoogleLogin();
    void GuestLoginConfirm();
    void GeustLogin();
    void GeustDelete();
    /// The first press opens the two fields and the second sends them.
    void Sign_btn();
    void Login_btn();
    void AutoLogin();
    void ShowWeb(const std::string& url);
    void QuaitApplication();
    /// Shows the text of a term on the login scene's one toast line.
    void toast(std::string_view termKey);
    /// After too many failed logins the server pauses the address or the account for a while, and it takes only so
    /// many registrations: says how long to wait, in the term `terms` (in seconds) or `terms` + "Minutes".
    void toastPause(std::optional<int> seconds, std::string_view terms = "Login.Paused");

    // Version, characters and the kingdom's name (login_script_characters.cpp).
    void VersionDownLoad();
    void CharacterView(int outcome);
    void InstanceCH(const std::string& key);
    void TribeSelect(const std::string& key);
    void newCharacter();
    void RemoveCharacter(const std::string& key);
    void KingdomNameInput();
    static std::string TrbieReturn(int tribe);
    static std::string JOBReturn(int job);

    // The creation screen's widgets (login_script_creation.cpp).
    void DetailInfoShow(int n);
    void ImpressisonShow(int n);
    void ImpressionChangeButton();
    /// Shows a look's number as a player counts, from 1; a hair or beard of -1 is none.
    void showLook(int value);
    /// How many values the look being edited goes through.
    int lookChoices() const;
    /// Steps: 0 looks, 1 name, 2 tribe and job, 3 opens the class preview, 4 closes it.
    void NextButton(int n);
    void Settiger(int n);

    int CurrentImpression = -1;  ///< being edited: -1 nothing, 0 face, 1 hair, 2 beard, 3 hair colour
    std::string CurrentRemoveCharacter;
    bool AdvertingAllow = false;
    bool NotificationAllow = false;
    bool PrivacyAllow = true;
    VersionResult VersionCause = VersionResult::Unknown;
    bool RegisterBool = false;  ///< the typed fields are open
    bool LoginBool = false;
    List<hw::SelectCharacterInfo> SelectCharacterInfo;
    int whatNetwork = 0;   ///< the outcome of the character list; 0 until there is one
    int INIT = 0;          ///< 0 when the day's reset is still to be done
    std::string Location;  ///< the start hours of the day's events

    Ref<PushMessage> pushMessage;
    Ref<LoadingDownload> loadingDownload;
    Ref<CreateCharacter> createCharacter;
    Ref<DebugConsole> console;
    Ref<AudioSource> MusicSource;
    Ref<CameraRail> CameraMoving;

    // The title screen.
    Ref<Object> PrivacyWindow, AdvertingText, NotificationText, PrivacyText;
    Ref<Button> PrivacyAgree;  ///< greyed until every consent that is needed is given
    Ref<Object> QuitWindow, GuestWarring, GeustChange, LoginLoading, DeviceButton, AutoCheck;
    Ref<Object> VersionWindow, VecsionLoading;
    Ref<Text> VersionText;
    Ref<Object> KingdomName;
    Ref<InputField> KingdomNameField;
    List<Ref<Object>> Buttons, LoginInput, RegisterInput, lodingNContext;
    List<Ref<Button>> TypedButtons;  ///< Log in, Register: each opens its fields, then sends what they hold
    List<Ref<Tween>> animations;     ///< open the registration and the login fields

    // The selection and creation screens.
    List<hw::CharacterList> CharacterList;
    List<Ref<ListCharacterInfo>> CharactersList;
    List<std::string> Jobs, Tribe;  ///< icons
    List<Asset<PlayerSpellDatabase>> playerSpells;
    Ref<Object> SelectCanvas, CreateCanvas, WarringRemove, DetailWindow, ImpressionWindow, ImpressionButton;
    Ref<Object> Sargeras;  ///< where the displayed model stands
    Ref<InputField> CharacterName;
    List<Ref<Toggle>> ToggleGender, ToggleTribe, ToggleJob;
    CreatCharacterInfos creatCharacterInfos;
    Ref<Text> WarringRemoveNickName, TrieName, TribeStroy, Character_Special, ImpressionValue, Skill_D;
    List<Ref<Object>> CharacterInfos;  ///< an accordion; each entry's third child is its detail
    List<Ref<Object>> ImpressionList;
    List<Ref<Object>> JobSkill;       ///< children: the icon, the name
    List<Ref<Object>> Job_Experence;  ///< the preview's panel, then what it hides; the sixth comes back after it

private:
    bool agreedShown_ = false;  ///< whether the consent button's label has been set once

    void GameServices_UserLoginSucceeded();
    void Sign(const std::string& id, const std::string& password);
    /// `unrecognised` is the term shown when the id and the password do not match.
    void Login(const std::string& id, const std::string& password,
               std::string_view unrecognised = "Login.Unrecognised");
    void enterAccount(const std::string& id, const BackendAnswer& answer);
    void initValue();
    void openTypedFields(bool toRegister);
    void submitTypedFields(bool toRegister);
    /// Why the open fields cannot be sent yet: one is empty, or a new account's password is too short.
    std::string whyNotSent(bool toRegister) const;
    /// Greys the Log in or Register button whose fields are open while they cannot be sent, saying why on it.
    void showTypedButtons();
    /// Toasts a refusal known before anything is sent, and notes it as one.
    void refuse(std::string_view termKey);
    void forgetRefused(const std::string& password);

    void VersionCheck();
    void showVersion(const BackendAnswer& answer);
    void DataLoad();
    void readCharacters(const Json& list);
    void ButtonHide();
    Ref<ListCharacterInfo> slotOf(const std::string& key) const;

    int& lookBeingEdited();
    void openClassPreview();
    const PlayerSpellDatabase& spellsOfShownJob() const;

    RoutineHandle waiter_;
};

}  // namespace hw
