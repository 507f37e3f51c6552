#pragma once

#include "platform/scene/component.hpp"

namespace hw {

/// For a button that replaces every loaded scene with another.
class changeScene : public Component {
public:
    std::string sceneName;

    void describe(Fields& fields) override;
    void button();
};

/// For a button that quits the game.
class quitButton : public Component {
public:
    void describe(Fields& fields) override;
    void quit();
};

}  // namespace hw
