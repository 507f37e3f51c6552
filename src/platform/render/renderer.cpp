/*
 * Builds each picture in layers: first the textures that cameras fill, then the main view, then
 * the interface on top. The result stays in `picture_`, from which `present` and `read` take it,
 * so `draw` must have run before either. The other targets are kept between pictures and remade
 * when their size or sample count changes.
 */
#include "platform/render/renderer.hpp"

#include "platform/visuals/camera.hpp"
#include "platform/visuals/frame_rate_manager.hpp"
#include "platform/visuals/screen.hpp"

namespace hw {
namespace {

constexpr int kSmoothSamples = 4;

/// Binds the target, made anew if it is not of that kind.
const gl::Framebuffer& bound(std::unique_ptr<gl::Framebuffer>& target, glm::ivec2 size, int samples, bool withDepth) {
    // The depth buffer is not compared, so a given target has to be asked for with the same
    // `withDepth` every time.
    if (!target || target->size() != size || target->samples() != samples) {
        target = std::make_unique<gl::Framebuffer>(size, samples, withDepth);
    }
    target->bind();
    return *target;
}

/// Smoothed edges come out multiplied by their cover, which a Texture's pixels are not.
void divideByAlpha(std::span<Pixel> pixels) {
    for (Pixel& pixel : pixels) {
        if (pixel.a == 0 || pixel.a == 255) continue;
        // A half covered edge with red 64 and alpha 128 becomes 64 * 255 / 128 = 127. The cap
        // holds a channel that exceeds its alpha within a byte.
        for (std::uint8_t* channel : {&pixel.r, &pixel.g, &pixel.b}) *channel = std::min(*channel * 255 / pixel.a, 255);
    }
}

}  // namespace

DrawStatistics Renderer::draw() {
    statistics_ = {};
    // Done before the main view, so that whatever shows these textures there shows this picture's
    // content.
    for (Camera* camera : Camera::live()) {
        if (camera->hasTarget() && camera->subject) drawTexture(*camera);
    }
    // Has to exist before `drawMainView`, which compares its own size with it and copies into it.
    bound(picture_, screen().size(), 1, false);
    if (const Ref<Camera> camera = Camera::main()) {
        drawMainView(*camera);
    } else {
        glClearColor(0.05f, 0.05f, 0.08f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    world_.endPicture();

    // The main view binds targets of its own, so the picture is bound again for the interface.
    picture_->bind();
    statistics_.drawCalls += interface_.draw(world(), screen().width(), screen().height());
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    return statistics_;
}

void Renderer::drawTexture(Camera& camera) {
    Texture& texture = *camera.targetTexture();
    const glm::ivec2 size{texture.width(), texture.height()};
    bound(subject_, size, kSmoothSamples, true);
    world_.drawSubject(*camera.subject, camera.view(), statistics_);
    // GL cannot read pixels straight from a multisampled framebuffer, so the samples are first
    // merged into a plain one.
    subject_->copyTo(bound(resolvedSubject_, size, 1, false).id());

    resolvedSubject_->bind();
    const std::span<Pixel> pixels = texture.edit();
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    divideByAlpha(pixels);
}

void Renderer::drawMainView(const Camera& camera) {
    const PictureQuality quality = world().system<FrameRateManager>().quality();
    // Rounded up, so that a small share never gives a side of zero: 1366 * 0.75 = 1024.5 becomes
    // 1025.
    const glm::ivec2 size = glm::ceil(screen().size() * quality.resolution);
    const gl::Framebuffer* view = &bound(scene_, size, quality.smoothEdges ? kSmoothSamples : 1, true);
    // Aimed at the chest, so that a low wall in front of the feet stays solid.
    constexpr float kSightHeight = 1.2f;
    std::optional<Vec3> sight;
    if (camera.keepsInSight) sight = camera.keepsInSight->position() + kUp * kSightHeight;
    world_.drawWorld(camera.view(), statistics_, sight);

    // At full size and with no effects, a copy is enough and the filter's draw call is saved.
    if (size == picture_->size() && !CameraFilter::hasEffects(camera)) {
        filter_.skip();
        return view->copyTo(picture_->id());
    }
    // The filter is given a target with one sample per pixel, so a smoothed scene is merged first.
    if (quality.smoothEdges) {
        view = &bound(resolved_, size, 1, false);
        scene_->copyTo(view->id());
    }
    filter_.apply(camera, *view, *picture_);
    ++statistics_.drawCalls;
}

void Renderer::present(Vec2 corner) const {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    picture_->copyTo(0, glm::ivec2(corner));
}

Picture Renderer::read() const {
    picture_->bind();
    return Picture::read(picture_->size().x, picture_->size().y);
}

}  // namespace hw
