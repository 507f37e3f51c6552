#pragma once

#include <memory>

#include "platform/render/camera_filter.hpp"
#include "platform/render/interface_painter.hpp"
#include "platform/render/picture.hpp"
#include "platform/render/world_painter.hpp"

namespace hw {

/// Makes the whole picture of the world that exists, at the Screen's size: the cameras' textures, the main
/// camera's view with its effects, and the interface. Its context must be current throughout its life.
class Renderer {
public:
    DrawStatistics draw();

    /// Copies the last picture to the window, with its bottom left corner there and black around it.
    void present(Vec2 corner = Vec2{0}) const;
    Picture read() const;

private:
    using Target = std::unique_ptr<gl::Framebuffer>;

    void drawTexture(Camera& camera);
    void drawMainView(const Camera& camera);

    WorldPainter world_;
    CameraFilter filter_;
    InterfacePainter interface_;
    Target picture_, scene_, resolved_;
    Target subject_, resolvedSubject_;
    DrawStatistics statistics_;
};

}  // namespace hw
