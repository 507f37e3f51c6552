#include "town/tutorial.hpp"

#include "backend/double_speed.hpp"
#include "backend/local_keys.hpp"
#include "backend/network_manager.hpp"
#include "core/debug.hpp"
#include "core/gamemanger.hpp"
#include "platform/scene/fields.hpp"
#include "platform/scene/time.hpp"
#include "platform/storage/storage.hpp"
#include "platform/ui/text.hpp"

namespace hw {
namespace {

/// This step asks for manual control, and the next for a walk.
constexpr int kFirstMovementStep = 23;

void show(const List<Ref<Object>>& objects, bool shown) {
    for (const Ref<Object>& object : objects) object->setActive(shown);
}

}  // namespace

HW_COMPONENT(TutorialStep);
HW_COMPONENT(Tutorial);

void TutorialStep::describe(Fields& fields) {
    HW_FIELDS(ActiveFalse, AllwaysObejct, CurrentClick, NextClick, Obejct, ConfirmObejct, RequestObjeect, OffObject);
}

bool TutorialStep::isDone() const {
    return std::ranges::all_of(ConfirmObejct,
                               [this](const Ref<Object>& object) { return object->activeInTree() != ActiveFalse; });
}

void TutorialStep::showGuidance() const {
    show({Obejct, CurrentClick, NextClick}, true);
}

void Tutorial::describe(Fields& fields) {
    HW_FIELDS(Prologe, prolougeClass, TutorialObject, TutorialWarring, TutoEnd, tutorialStep, TutorialDefineObject,
              SkipButton);
    HW_OPERATIONS(PlougeNext, PlougeSkip, TutorialStart, SkipConfirm, Skip);
}

void Tutorial::update() {
    // The hero's, the skills' and the kingdom's windows reach down to where Skip lies, so it gives way while a large
    // window is open: each such step ends by closing it, and Skip is back.
    if (!SkipButton) return;
    const Gamemanger& game = hub();
    const bool windowIsOpen = std::ranges::any_of(
        std::array{game.InventoryWindow, game.CharacterStatWindow, game.SkillWindow, game.ArcheveWindow,
                   game.HunterWindow, game.WarCenterWindow, game.OnlineWindow, game.ShopWindow},
        [](const Ref<Object>& window) { return window && window->activeInTree(); });
    if (SkipButton->activeSelf() == windowIsOpen) SkipButton->setActive(!windowIsOpen);
}

void Tutorial::TutorialOpen(int MethodStep) {
    Step = MethodStep;
    show(TutorialDefineObject, Step < 0);
    if (Step < 0) return Debug::Log("스킵 또는 끝");
    if (Step == 0) return Plogue_Start();
    if (Step < kFirstMovementStep) Debug::Log("단계적시작");
    TutorialStart();
}

void Tutorial::initTutorial() {
    for (const Ref<Object>& control : TutorialDefineObject)
        control->setActive(tutorialStep[Step]->RequestObjeect.contains(control));
}

void Tutorial::TutorialStart() {
    initTutorial();
    TutorialObject->setActive(false);
    restart(running_, guideClicks());
}

Routine Tutorial::guideClicks() {
    while (Step < kFirstMovementStep) {
        const TutorialStep& step = *tutorialStep[Step];
        show(step.OffObject, false);
        show(step.AllwaysObejct, true);
        if (step.isDone()) {
            step.Obejct->setActive(false);
            ++Step;
            initTutorial();
        } else {
            step.showGuidance();
        }
        co_await nextFrame();
    }
    co_await guideMovement();
}

Routine Tutorial::guideMovement() {
    show(tutorialStep[Step]->RequestObjeect, true);
    tutorialStep[Step]->showGuidance();
    co_await seconds(1);
    while (!tutorialStep[Step]->ConfirmObejct[0]->activeInTree()) co_await nextFrame();
    show({tutorialStep[Step]->CurrentClick, tutorialStep[Step]->Obejct}, false);
    ++Step;
    show(tutorialStep[Step]->RequestObjeect, true);
    tutorialStep[Step]->showGuidance();

    co_await waitForWalk();
    markAsOver();
    co_await seconds(1.5f);
    finish(200, 3'600'000);
}

Routine Tutorial::waitForWalk() {
    constexpr float kSquaredStride = 2;
    constexpr float kFramesPerStride = 12;  // what one stride counts for
    constexpr float kUnderstood = 0.2f, kFarEnough = 3.5f;
    Vec3 origin = hub().Player->position();
    for (float moved = 0; moved <= kFarEnough;) {
        co_await nextFrame();
        if (squaredLength(hub().Player->position() - origin) <= kSquaredStride) continue;
        origin = hub().Player->position();
        moved += kFramesPerStride * Time::deltaTime();
        if (moved > kUnderstood) tutorialStep[Step]->Obejct->setActive(false);
    }
}

void Tutorial::Skip() {
    markAsOver();
    finish(100, 1'800'000);
}

void Tutorial::markAsOver() const {
    localSave().save(LocalKey::tutorial(gateway().MyNickname), -1);
    show(TutorialDefineObject, true);
}

void Tutorial::finish(int gems, float doubleSpeedSeconds) {
    stop(running_);
    object().setActive(false);  // and with it the skip button
    hub().setGem(gems);
    grantDoubleSpeed(doubleSpeedSeconds);
    gateway().ResourceSave();
    // The walk leaves the hero in manual control, where he strikes only when told to; a first wave needs him
    // to defend the wall by himself, and the end panel says that he does.
    if (!hub().AutoMode) hub().AutoModeS(hub().AUTOBUTTON);
    TutoEnd->setActive(true);
}

}  // namespace hw
