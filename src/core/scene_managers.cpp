/*
 * Exchanges the content scene. LoadScene starts the fade, unloads the old scene and leaves the
 * load to a routine, whose completion runs SceneLoadEvent to end the loading display and inform
 * the hub. The fade runs on its own timing, and notices wait for it, not for the load. init must
 * come first, because the other steps use gameManager.
 */
#include "core/scene_managers.hpp"

#include "core/gamemanger.hpp"
#include "platform/scene/fields.hpp"
#include "platform/scene/scenes.hpp"
#include "platform/ui/screen_fader.hpp"

namespace hw {
namespace {

constexpr float kDarkSeconds = 2;

}  // namespace

HW_COMPONENT(SceneManagers);

void SceneManagers::describe(Fields& fields) {
    HW_FIELDS(fadeSpeed, inits, Fade);
}

void SceneManagers::init() {
    gameManager = Gamemanger::gamemanger;
    Player = gameManager->Player;
}

void SceneManagers::LoadScene(const std::string& Name) {
    // CurrentScene changes before the load has finished, so a repeated request is ignored even
    // while the scene is still on its way.
    if (CurrentScene == Name) return;
    LoadingOn();
    // This also cancels the earlier load if it is still on its way.
    if (!CurrentScene.empty()) scenes().unload(CurrentScene);
    CurrentScene = Name;
    restart(loading_, loadOnceGone(Name));
}

// Going from A to B and quickly back to A can find the old A still unloading, so the load waits
// until it is gone. The name is taken by value because the routine outlives the caller's string.
Routine SceneManagers::loadOnceGone(std::string name) {
    while (scenes().isLoaded(name)) co_await nextFrame();
    scenes().load(name, LoadMode::Additive)->onLoaded = {this, [this] { SceneLoadEvent(); }};
}

void SceneManagers::SceneLoadEvent() {
    LoadingOff();
    Gamemanger::Systemtheorem();
    gameManager->SceneLoadingComplete();
}

void SceneManagers::LoadingOn() {
    gameManager->LoadingOn();
    Fade->setActive(true);
    world().system<ScreenFader>().play(fadeSpeed, kDarkSeconds, fadeSpeed,
                                       {this, [this] {
                                            // Once this is hidden, tellOnArrival shows new notices
                                            // directly. Taking the whole list out leaves it empty
                                            // for the next journey.
                                            Fade->setActive(false);
                                            for (const std::string& notice : std::exchange(arrivalNotices_, {}))
                                                gameManager->toast(notice);
                                        }});
}

void SceneManagers::tellOnArrival(std::string termKey) {
    if (!Fade->activeSelf()) return gameManager->toast(termKey);
    arrivalNotices_.push_back(std::move(termKey));
}

void SceneManagers::LoadingOff() {
    gameManager->LoadingOff();
    inits->setActive(false);
}

}  // namespace hw
