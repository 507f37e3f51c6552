#pragma once

#include <map>

#include "platform/scene/component.hpp"
#include "platform/scene/record.hpp"

namespace hw {

/// Glides the login scene's camera from one named shot to the next. It starts in the shot "Title".
class CameraRail : public Component {
public:
    struct Shot {
        Vec3 from{0};
        Vec3 at{0};
        float seconds = 1;  ///< to get there
        float sway = 0;     ///< how far the camera drifts from side to side
        HW_RECORD(Shot, from, at, seconds, sway);
    };

    void describe(Fields& fields) override;
    void awake() override;
    void update() override;

    void setTrigger(const std::string& shot);

    std::map<std::string, Shot> shots;

private:
    Shot current() const;

    Shot left_, goal_;
    float elapsed_ = 0;
};

}  // namespace hw
