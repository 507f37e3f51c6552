// Whole pictures of data/scenes/samples/crowd.json at 1280 by 720, with whatever draws off screen here.

#include <chrono>
#include <ctime>

#include "platform/render/batch.hpp"
#include "platform/render/offscreen.hpp"
#include "platform/scene/scenes.hpp"
#include "platform/visuals/frame_rate_manager.hpp"

namespace hw {
namespace {

constexpr int kPictures = 120;

double secondsNow() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void measure(const char* name, Offscreen& offscreen) {
    for (int warmUp = 0; warmUp < 10; ++warmUp) offscreen.draw();
    const double start = secondsNow();
    const std::clock_t processorStart = std::clock();
    for (int picture = 0; picture < kPictures; ++picture) {
        world().step();
        offscreen.draw();
    }
    fmt::print("{}_rate {:.1f} pictures/s\n", name, kPictures / (secondsNow() - start));
    fmt::print("{}_processor_time {:.1f} ms/picture\n", name,
               1000.0 * (std::clock() - processorStart) / CLOCKS_PER_SEC / kPictures);
}

}  // namespace
}  // namespace hw

int main() {
    using namespace hw;
    World world;
    Offscreen offscreen;
    scenes().load("samples/crowd");
    for (int frame = 0; frame < 60; ++frame) world.step();
    if (!scenes().isLoaded("samples/crowd")) return 1;

    const double start = secondsNow();
    const DrawStatistics cost = offscreen.draw();
    fmt::print("drawing_first_picture {:.0f} ms\n", 1000 * (secondsNow() - start));
    fmt::print("drawing_triangles {} triangles\ndrawing_calls {} calls\n", cost.triangles, cost.drawCalls);
    measure("drawing", offscreen);

    FrameRateManager& manager = world.system<FrameRateManager>();
    while (manager.quality().smoothEdges) manager.reportPicture(1);
    measure("drawing_unsmoothed", offscreen);
}
