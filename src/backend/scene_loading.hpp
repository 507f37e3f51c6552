#pragma once

#include "platform/scene/component.hpp"

namespace hw {

class Image;
class PushMessage;
class Text;

/// Takes the selected character from the login scene into the main scene, behind a loading screen.
class SceneLoading : public Component {
public:
    void describe(Fields& fields) override;
    void ChangeScene(const std::string& SceneName);

    Ref<PushMessage> push;
    Ref<Object> SelectCanvas, LoadingCanvas;
    Ref<Text> Percent;
    Ref<Image> progressBar;

private:
    Routine load(std::string nextScene);
};

}  // namespace hw
