#pragma once

#include "platform/scene/component.hpp"
#include "platform/scene/record.hpp"

namespace hw {

class Text;

/// The illustrated pages that are typed out before the tutorial.
struct ProlougeClass {
    List<Ref<Object>> Page;
    Ref<Text> Context;
    int CurrentPage = 0;
    List<std::string> Context_str;  ///< a term for each page
    List<float> Page_MaxTime;       ///< each page's typing speed; higher is faster
    HW_RECORD(ProlougeClass, Page, Context, Context_str, Page_MaxTime);
};

/// One thing that the player is asked to do; it sits on its own guidance.
class TutorialStep : public Component {
public:
    void describe(Fields& fields) override;
    bool isDone() const;
    void showGuidance() const;

    bool ActiveFalse = false;         ///< done when every confirm object is hidden, not when every one is shown
    List<Ref<Object>> AllwaysObejct;  ///< kept shown
    Ref<Object> CurrentClick;         ///< highlights what to press
    Ref<Object> NextClick;            ///< points at it
    Ref<Object> Obejct;               ///< the guidance
    List<Ref<Object>> ConfirmObejct;
    List<Ref<Object>> RequestObjeect;  ///< the lobby controls that it makes available
    List<Ref<Object>> OffObject;       ///< kept hidden
};

/// The first-play tutorial: a prologue, guided clicks on the real windows, and a walk.
class Tutorial : public Component {
public:
    void describe(Fields& fields) override;

    /// Takes the saved step: 0 for a new character, negative when it is over.
    void TutorialOpen(int MethodStep);
    void DestroyValue() { destroy(object()); }

    // The prologue (tutorial_prologue.cpp).
    void Plogue_Start();
    void PlougeNext();
    void PlougeSkip();

    void update() override;
    void TutorialStart();
    void SkipConfirm() { TutorialWarring->setActive(true); }
    void Skip();
    /// Of the lobby's controls, shows just those that the current step requests.
    void initTutorial();

    Ref<Object> Prologe;
    ProlougeClass prolougeClass;
    Ref<Object> TutorialObject;   ///< the start panel
    Ref<Object> TutorialWarring;  ///< confirms a skip
    Ref<Object> TutoEnd;
    List<Ref<TutorialStep>> tutorialStep;
    List<Ref<Object>> TutorialDefineObject;  ///< the lobby controls that it hides and reveals
    Ref<Object> SkipButton;                  ///< the lesson's Skip, which gives way to the large windows
    int Step = 0;

private:
    Routine playPrologue();
    Routine typePage(int firstLetters);
    Routine guideClicks();
    Routine guideMovement();
    Routine waitForWalk();
    void markAsOver() const;
    void finish(int gems, float doubleSpeedSeconds);

    RoutineHandle running_;
};

}  // namespace hw
