#pragma once

#include "platform/scene/component.hpp"

namespace hw {

class Button;
class Image;
class PushMessage;
class Text;

/// Takes the selected character from the login scene into the main scene, behind a loading screen.
class SceneLoading : public Component {
public:
    void describe(Fields& fields) override;
    void update() override;
    void ChangeScene(const std::string& SceneName);

    Ref<PushMessage> push;
    Ref<Object> SelectCanvas, LoadingCanvas;
    Ref<Button> StartButton;  ///< greyed while no hero is chosen
    Ref<Text> Percent;
    Ref<Image> progressBar;

private:
    Routine load(std::string nextScene);

    bool labelled_ = false;  ///< whether Play's label has been set once
};

}  // namespace hw
