#pragma once

#include "platform/scene/component.hpp"

namespace hw {

class Gamemanger;

/// Keeps one content scene loaded beside the main scene, and exchanges it behind a fade.
class SceneManagers : public Component {
public:
    std::string CurrentScene;  ///< the one last asked for
    Ref<Object> Player;
    Ref<Gamemanger> gameManager;
    float fadeSpeed = 0.5f;
    Ref<Object> inits;  ///< covers the screen until the first scene has loaded
    Ref<Object> Fade;   ///< shown during the fade

    void describe(Fields& fields) override;
    void init();
    void LoadScene(const std::string& Name);
    void LoadingOn();
    void LoadingOff();
    /// Shows a notice once the journey's fade is over, so that it is not lost behind it; at once if there is none.
    void tellOnArrival(std::string termKey);

private:
    Routine loadOnceGone(std::string name);
    void SceneLoadEvent();

    RoutineHandle loading_;
    std::vector<std::string> arrivalNotices_;
};

}  // namespace hw
