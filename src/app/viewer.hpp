#pragma once

#include <optional>

#include "platform/base/list.hpp"
#include "platform/render/offscreen.hpp"
#include "platform/scene/object.hpp"

namespace hw {

/// What `hearthwall-view` is asked to show; its help text explains each field.
struct ViewRequest {
    std::vector<std::string> items, scenes;
    std::vector<std::string> show, hide;
    std::vector<std::string> clips;
    std::vector<float> phases, times, yaws;
    std::vector<float> camera, look;
    std::optional<float> fieldOfView;
    float pitch = 22;
    float zoom = 1;
    std::string biome = "meadow";
    bool together = false;
    int width = 1280, height = 720;
};

/// Takes pictures of authored data in the world that exists, which it fills. Wrong requests throw.
class Viewer {
public:
    explicit Viewer(ViewRequest request);

    Picture takePicture();

private:
    /// One cell of a contact sheet.
    struct Cell {
        std::string item, clip;
        float phase, time, yaw;
    };

    Picture showScenes();
    Picture showTogether();
    Picture showSheet(const std::vector<Cell>& cells);
    Picture showCell(const Cell& cell);

    std::vector<Cell> cells() const;
    void buildStage();
    Ref<Object> place(const Cell& cell);
    void frame(Vec3 lower, Vec3 upper, float pitch);
    void overrideCamera();
    void switchObjects();
    Picture finish();

    ViewRequest request_;
    Offscreen offscreen_;
    Ref<Object> stage_;
};

}  // namespace hw
