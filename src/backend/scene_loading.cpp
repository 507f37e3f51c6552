/*
 * Leads from the character selection to the next scene. update() keeps the start button in step
 * with the selection, ChangeScene checks the hero and makes the model, and load() fills the bar
 * while the scene loads, activating it only once the bar is full.
 */
#include "backend/scene_loading.hpp"

#include "backend/camera_rail.hpp"
#include "backend/login_script.hpp"
#include "backend/push_message.hpp"
#include "platform/scene/fields.hpp"
#include "platform/scene/scenes.hpp"
#include "platform/scene/time.hpp"
#include "platform/storage/localization.hpp"
#include "platform/text/number_format.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/interface.hpp"
#include "platform/ui/text.hpp"

namespace hw {
namespace {

const std::string kNoneChosen = "선택된 케릭터가 없습니다.";

}  // namespace

HW_COMPONENT(SceneLoading);

void SceneLoading::describe(Fields& fields) {
    HW_FIELDS(push, StartButton, SelectCanvas, LoadingCanvas, Percent, progressBar);
    HW_OPERATIONS(ChangeScene);
}

void SceneLoading::update() {
    // Play looks ready only while a hero is chosen, and says so when none is.
    const bool chosen = !push->StringNumber.empty();
    // The exchange sets the button in every frame and yields its former state, so the label is
    // touched only on a change or the first time.
    if (std::exchange(StartButton->interactable, chosen) == chosen && labelled_) return;
    labelled_ = true;
    StartButton->object().findDescendant("Label")->get<Text>()->setTerm(chosen ? "Select.Start" : kNoneChosen);
}

void SceneLoading::ChangeScene(const std::string& SceneName) {
    if (push->StringNumber.empty()) {
        world().system<Interface>().noteRefusal(term(kNoneChosen));
        return push->LoginScript->toast(kNoneChosen);
    }
    // The model is made before the canvases are switched, so that a failure leaves the player on
    // the selection screen.
    push->CharactersSpwan();
    if (!push->Character) return push->LoginScript->toast("NO_HERO_MODEL");
    SelectCanvas->setActive(false);
    LoadingCanvas->setActive(true);
    run(load(SceneName));
}

// The name is taken by value, because the routine outlives the caller's string.
Routine SceneLoading::load(std::string nextScene) {
    constexpr float kHeldBack = 0.9f;
    push->LoginScript->CameraMoving->setTrigger("Run2");
    co_await seconds(1);

    const std::shared_ptr<SceneLoad> scene = scenes().load(std::move(nextScene));
    scene->allowActivation = false;
    for (float timer = 0; !scene->allowActivation;) {
        co_await nextFrame();
        timer += Time::deltaTime();
        const bool ready = scene->progress >= kHeldBack;
        progressBar->setFill(lerp(progressBar->fill(), ready ? 1.f : scene->progress, timer));
        // Once the bar has caught up, the easing starts afresh for the next stretch. When the
        // scene is ready, the timer runs on, so the bar can reach 1.
        if (!ready && progressBar->fill() >= scene->progress) timer = 0;
        scene->allowActivation = ready && progressBar->fill() == 1;
        // Shows the load and not the bar: a progress of 0.45 reads "45.0%", and 100.0% appears
        // only on activation.
        Percent->setText(formatFixed(scene->allowActivation ? 100.f : scene->progress * 100, 1) + "%");
    }
}

}  // namespace hw
