#pragma once

#include <string>

#include "platform/scene/component.hpp"

namespace hw {

class AnimationPlayer;
class Model;

/// A townsperson or a pet that goes round and round its place. It waits while the hero stands in its way, and
/// walks on once he has stepped aside, so that nobody walks through him.
class Stroller : public Component {
public:
    void describe(Fields& fields) override;
    void start() override;
    void update() override;

    std::string clip = "walk";  ///< what its body shows while it goes

private:
    Ref<AnimationPlayer> lap_;
    Ref<Model> body_;
    bool waiting_ = false;
};

}  // namespace hw
