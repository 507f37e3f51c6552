#pragma once

#include <string>
#include <vector>

#include "backend/login_script.hpp"
#include "platform/scene/component.hpp"
#include "platform/ui/placement.hpp"

namespace hw {

class Button;

class Bundle;
class Charater;
class InputField;
class LoadingDownload;
class Model;
class PushMessage;
class TextAram;
class ToggleGroup;
struct AppearanceTables;
struct BackendAnswer;

/// What a kind of name must be like, beyond the rules for all names.
struct NameLimits {
    int shortest, longest;
    std::string_view lengthTerm;  ///< the refusal for any other length
};

/// The character screens of the login scene, and the dressing of any character model from its look.
/// It outlives the login scene for the sake of `SceneCharacter`, which touches no widget.
class CreateCharacter : public Component {
public:
    static inline Ref<CreateCharacter> createCharacter;
    static constexpr NameLimits kNickname{3, 12, "Create.NameLength"};

    void describe(Fields& fields) override;
    void start() override;

    // Dressing (create_character.cpp).
    void SceneCharacter(const SelectCharacterInfo& info, Ref<Object> model);
    /// Shows an existing character.
    void SelectCharacter(const SelectCharacterInfo& info);
    /// Rebuilds the preview from `CurrentAttriBute`.
    void SelectCharacter();
    Ref<Object> ReturnCharacer(int gender, int tribe, int job) const;
    void SelectWearChange(int job);
    /// These four apply one value of `CurrentAttriBute`, which wraps when it has been raised past the last.
    void ChangeColor();
    void FaceChange();
    void HairChange();
    void BeardChange();

    // The screens (create_character_screen.cpp).
    void ViewCreate();
    /// Without a key, the first character is selected.
    void ViewSelect(const std::string& key = {});
    void TribeSelect(Ref<ToggleGroup> group);
    /// "J1" to "J4", "G1", "G2", "T1" or "T2".
    void ImpressSetting(const std::string& name);
    void CreateCharacterButton();
    void RemoveAram(const std::string& StringNumber);
    void RemoveCharacter(Ref<InputField> field);
    /// The term that says why no new hero can be made: every slot is taken. Empty when one can.
    std::string_view whyNoNewHero() const;
    /// The term that says why the hero asked about cannot be deleted with the name typed; empty when it can.
    std::string_view whyNoRemove(std::string_view typed) const;
    /// Greys the roster's Create and the deletion's Delete while their presses would refuse, saying why.
    void showSelectButtons();
    /// Shows a term on the toast line; with `anew` a toast that is still showing starts over.
    void toast(std::string_view termKey, bool anew = false);

    // The rules for names, also the kingdom's, and the filter that the chat shares.
    static bool IsVaildStr(std::string_view text);
    /// Tests length, letters and bad words, and toasts the first refusal.
    bool acceptsName(std::string_view name, const NameLimits& limits);
    /// The term that says why `name` cannot be a name of that kind; empty when it can.
    std::string_view nameRefusal(std::string_view name, const NameLimits& limits);
    /// Greys the `confirm` of a name's field while the name typed would be refused, and its label says why.
    void showNameConfirm(Button& confirm, std::string_view readyTerm, std::string_view name, const NameLimits& limits);
    /// Leaves its findings in `badWords`.
    bool hasBadWords(std::string_view text);
    int filterMask() const { return BadwordManager | DomManager | CapsManager | PuncManager; }

    Ref<TextAram> textAram;
    int BadwordManager = 2, DomManager = 4, CapsManager = 8, PuncManager = 16;
    std::vector<std::string> Sources;  ///< empty for all of the filter's lists
    std::vector<std::string> badWords;
    Ref<LoginScript> loginScript;
    List<CharacterList> characterLists;  ///< the previews' templates, which have no hero's rules
    Ref<Object> Characters;              ///< the preview model
    CharacterAttriBute CurrentAttriBute;
    Ref<LoadingDownload> loading;
    Ref<Model> CurrentSkinRender;  ///< the body of the model being dressed
    Ref<Button> CallingNext;       ///< greyed while a calling that cannot be made yet is chosen

private:
    void dress(Object& model);
    void wearHair();
    void wearBeard();
    /// `value` has perhaps been raised to `end`, and then starts again at `first`.
    void wrap(int& value, int end, int first);
    const AppearanceTables& tables() const;
    const Bundle& bundle() const;
    Charater& appearance() const;

    void showJob(int job);
    void showTribe(int tribe);
    const SelectCharacterInfo* listed(std::string_view key) const;
    void onCreated(const BackendAnswer& answer, SelectCharacterInfo character);
    void onRemoved(const BackendAnswer& answer, const std::string& key);

    Ref<PushMessage> handOver_;  ///< holds the bundles after the loader has gone
    bool awaitsCreation_ = false;
    std::optional<Placement> toastPlace_;  ///< the toast line's own, which the title screen moves it from
};

}  // namespace hw
