/*
 * Draws the world's picture over the whole target with one of two shaders: a plain stretch, or one
 * that adds colour fringes and darkness. Motion blur works with either, by drawing into a history
 * framebuffer that still holds the previous result and copying that to the target. The history
 * counts only if the previous picture was blurred too, so apply and skip both keep that flag
 * current.
 */
#include "platform/render/camera_filter.hpp"

#include "platform/render/world_shaders.hpp"
#include "platform/visuals/camera.hpp"
#include "platform/visuals/camera_effects.hpp"

namespace hw {
namespace {

constexpr const char* kStretchFragment = R"(
uniform sampler2D picture;
in vec2 place;
out vec4 result;
void main() { result = texture(picture, place * 0.5 + 0.5); })";

// Red is read a little nearer the centre than green and blue a little farther out. With fringe 0
// the three coincide.
constexpr const char* kEffectsFragment = R"(
uniform sampler2D picture;
uniform float fringe, blindness;
uniform vec2 toClearRadii;
in vec2 place;
out vec4 result;
vec4 at(float stretch) { return texture(picture, place * 0.5 * stretch + 0.5); }
void main() {
    vec3 color = vec3(at(1.0 - fringe).r, at(1.0).g, at(1.0 + fringe).b);
    float dark = blindness * smoothstep(0.4, 1.5, length(place * toClearRadii));
    result = vec4(mix(color, vec3(0.03, 0.01, 0.06), dark), 1.0);
})";

template <class Effect>
const Effect* liveEffect(const Camera& camera) {
    const Ref<Effect> effect = camera.get<Effect>();
    return effect && effect->isLive() ? &*effect : nullptr;
}

}  // namespace

CameraFilter::CameraFilter()
    : stretch_(kCoverVertexShader, kStretchFragment), effects_(kCoverVertexShader, kEffectsFragment) {}

bool CameraFilter::hasEffects(const Camera& camera) {
    return liveEffect<MotionBlur>(camera) || liveEffect<ColorFringe>(camera) || liveEffect<Blindness>(camera);
}

void CameraFilter::apply(const Camera& camera, const gl::Framebuffer& source, const gl::Framebuffer& target) {
    const MotionBlur* blur = liveEffect<MotionBlur>(camera);
    const ColorFringe* fringe = liveEffect<ColorFringe>(camera);
    const Blindness* blindness = liveEffect<Blindness>(camera);
    const Vec2 size = target.size();

    if (blur && (!history_ || history_->size() != target.size())) {
        // A new framebuffer has undefined contents, so the first picture after a change of size
        // must not be blended with it.
        history_ = std::make_unique<gl::Framebuffer>(target.size(), 1, false);
        lingers_ = false;
    }
    (blur ? *history_ : target).bind();
    if (blur && lingers_) {
        glEnable(GL_BLEND);
        glBlendColor(0, 0, 0, blur->amount);
        // The result is new * (1 - amount) + old * amount: with an amount of 0.75, a quarter comes
        // from the new picture.
        glBlendFunc(GL_ONE_MINUS_CONSTANT_ALPHA, GL_CONSTANT_ALPHA);
    }
    if (fringe || blindness) {
        effects_.use();
        effects_.set("fringe", fringe ? fringe->intensity / 100 : 0.f);
        effects_.set("blindness", blindness ? 0.97f : 0.f);
        // Turns a place of -1 to 1 into multiples of the clear radius, itself a share of the
        // shorter side. For 1920 by 1080 and a clearRadius of 0.25 this is about (3.56, 2): the
        // radius is 270 pixels and the top edge lies 2 radii from the centre.
        effects_.set("toClearRadii", size / (2 * std::min(size.x, size.y) * (blindness ? blindness->clearRadius : 1)));
    } else {
        stretch_.use();
    }
    source.color().bind();
    glBindVertexArray(0);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDisable(GL_BLEND);

    if (blur) history_->copyTo(target.id());
    lingers_ = blur != nullptr;
}

}  // namespace hw
