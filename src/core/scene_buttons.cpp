/*
 * Gives buttons two operations, one loading the scene named in a field and one quitting, both
 * registered in describe so that a button can reach them.
 */
#include "core/scene_buttons.hpp"

#include "platform/scene/fields.hpp"
#include "platform/scene/scenes.hpp"

namespace hw {

HW_COMPONENT(changeScene);
HW_COMPONENT(quitButton);

void changeScene::describe(Fields& fields) {
    HW_FIELDS(sceneName);
    HW_OPERATIONS(button);
}

void changeScene::button() {
    scenes().load(sceneName, LoadMode::Replace);
}

void quitButton::describe(Fields& fields) {
    HW_OPERATIONS(quit);
}

void quitButton::quit() {
    world().quit();
}

}  // namespace hw
