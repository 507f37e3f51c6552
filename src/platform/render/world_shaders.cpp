/*
 * Holds the GLSL sources of the world's programs and feeds them the camera, light, fog and time.
 * Most vertex shaders share one block of inputs and one fog function, and pass their result on as
 * `tone`, which the fragment shaders write out or combine with a texture. setScene() has to run
 * before a picture is drawn, because the uniforms keep the values of the last view.
 */
#include "platform/render/world_shaders.hpp"

#include "platform/render/batch.hpp"
#include "platform/scene/time.hpp"

namespace hw {

// Vertices 0, 1 and 2 land on (-1, -1), (3, -1) and (-1, 3), a triangle that contains the whole
// clip square. With z equal to w its depth is that of the far plane.
const char* const kCoverVertexShader = R"(
out vec2 place;
void main() {
    place = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    gl_Position = vec4(place, 1.0, 1.0);
})";

namespace {

// The locations have to agree with the layout of the vertices in a batch. fog() is 0 up to
// fogRange.x and 1 from fogRange.y on: with a range of 100 to 300, a distance of 200 gives 0.5.
const std::string kInputs = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec4 color;
layout(location = 2) in vec4 surface;
layout(location = 3) in vec4 rim;
layout(location = 4) in vec2 uv;
uniform mat4 viewProjection;
uniform vec3 eye;
uniform vec2 fogRange;
out vec4 tone;
float fog() { return smoothstep(fogRange.x, fogRange.y, distance(position, eye)); }
)";

// surface.xyz packs the normal into 0 to 1, and surface.w = 1 replaces the worked-out light with
// full light. The pulse from rim.a is added afterwards, so it shows on such surfaces too. Haze
// fades `tone` out while `added` goes over to the horizon colour, so at full haze only the horizon
// is left. The textured variant hands `added` on separately, since the texture must not tint haze
// or rim.
const std::string kLitVertex = kInputs + R"(
uniform vec3 toSun, sun, skyLight, groundLight, horizon;
uniform float time;
out vec3 added;
out vec2 texel;
void main() {
    gl_Position = viewProjection * vec4(position, 1.0);
    vec3 normal = surface.xyz * 2.0 - 1.0;
    float facing = abs(dot(normal, normalize(eye - position)));
    vec3 light = mix(groundLight, skyLight, normal.y * 0.5 + 0.5) + sun * max(dot(normal, toSun), 0.0);
    light += 0.2 * facing * (1.0 - abs(normal.y));  // Keeps upright sides that face the camera readable.
    light = mix(light, vec3(1.0), surface.w);
    light += rim.a * sin(time * 1.4 + dot(position.xz, vec2(1.7, 2.9)));

    float haze = fog();
    tone = vec4(color.rgb * light * (1.0 - haze), color.a);
    added = mix(rim.rgb * (1.0 - 0.7 * facing), horizon, haze);
#ifdef TEXTURED
    texel = uv;
#else
    tone.rgb += added;
#endif
})";

// The pull runs along the line of sight, so the shadow keeps its place in the picture but wins the
// depth test against the surface it lies on. Fog takes the factor to 1, which darkens nothing.
const std::string kShadowVertex = kInputs + R"(
uniform vec3 shade;
void main() {
    gl_Position = viewProjection * vec4(position + normalize(eye - position) * uv.x, 1.0);
    tone = vec4(mix(shade, vec3(1.0), fog()), 1.0);
})";

// Alpha is scaled along with the colour, so a premultiplied mark fades into whatever is behind it
// instead of turning black.
const std::string kPlainVertex = kInputs + R"(
out vec2 texel;
void main() {
    gl_Position = viewProjection * vec4(position, 1.0);
    tone = color * (1.0 - fog());
    texel = uv;
})";

constexpr const char* kToneFragment = R"(
in vec4 tone;
out vec4 result;
void main() { result = tone; })";

constexpr const char* kLitTexturedFragment = R"(
uniform sampler2D picture;
in vec4 tone;
in vec3 added;
in vec2 texel;
out vec4 result;
void main() { result = vec4(texture(picture, texel).rgb * tone.rgb + added, tone.a); })";

constexpr const char* kPlainTexturedFragment = R"(
uniform sampler2D picture;
in vec4 tone;
in vec2 texel;
out vec4 result;
void main() { result = texture(picture, texel) * tone; })";

// With 9 sectors, a turn of 0.5 gives 4.5, the middle of sector 4, where x is 0. `luck` is a
// repeatable pseudo-random number for each sector. x spans at least -1.1 to 1.1 and is cut at 1,
// which leaves a gap between neighbours. The ring drifts once around in 2000 seconds.
constexpr const char* kSkyFragment = R"(
uniform vec3 zenith, horizon, ahead, across, above;
uniform float time;
in vec2 place;
out vec4 result;
// A ring of flat-bottomed clouds around the horizon, one in each of `count` sectors.
float clouds(float turn, float height, float count, float lowest) {
    float along = fract(turn) * count, luck = fract(sin(floor(along) * 12.99 + count) * 437.5);
    float x = (fract(along) - 0.5) * (2.2 + luck * 1.6), y = (height - lowest * (1.0 + fract(luck * 7.0))) * count;
    float top = sqrt(max(1.0 - x * x, 0.0)) * (0.36 + 0.2 * abs(sin(x * 4.5 + luck * 9.0))) * (1.0 - 0.3 * abs(x));
    return smoothstep(-0.02, 0.16, y) * smoothstep(0.0, 0.03, top - y) * step(abs(x), 1.0);
}
void main() {
    vec3 ray = normalize(ahead + across * place.x + above * place.y);
    vec3 color = mix(horizon, zenith, smoothstep(0.0, 0.4, ray.y));
    float turn = atan(ray.x, ray.z) / 6.2831853 + time * 0.0005;
    float cloud = max(clouds(turn, ray.y, 9.0, 0.19) * 0.9, clouds(turn, ray.y, 17.0, 0.09) * 0.7);
    result = vec4(mix(color, mix(horizon, horizon.ggg, 0.5) * 1.12, cloud), 1.0);
})";

}  // namespace

WorldShaders::WorldShaders()
    : lit(kLitVertex, kToneFragment),
      litTextured("#define TEXTURED\n" + kLitVertex, kLitTexturedFragment),
      shadow(kShadowVertex, kToneFragment),
      plain(kPlainVertex, kToneFragment),
      plainTextured(kPlainVertex, kPlainTexturedFragment),
      sky(kCoverVertexShader, kSkyFragment) {}

void WorldShaders::setScene(const View& view, const Atmosphere& atmosphere) const {
    const Mat4 viewProjection = view.matrix();
    // A program passes over the uniforms that it does not have.
    for (const gl::Program* program : {&lit, &litTextured, &shadow, &plain, &plainTextured, &sky}) {
        program->use();
        program->set("viewProjection", viewProjection);
        program->set("eye", view.position);
        program->set("fogRange", Vec2(atmosphere.fogStart, atmosphere.fogEnd));
        program->set("toSun", -atmosphere.sunDirection());
        program->set("sun", rgb(atmosphere.sun));
        program->set("skyLight", rgb(atmosphere.skyLight));
        program->set("groundLight", rgb(atmosphere.groundLight));
        program->set("horizon", rgb(atmosphere.horizon));
        program->set("shade", rgb(atmosphere.shade));
        // Unscaled, so clouds and pulses keep their pace when game time is slowed or stopped.
        program->set("time", static_cast<float>(Time::unscaledTime()));
    }
    // The sky comes last in the list above, so it is still the program in use here.
    sky.set("zenith", rgb(atmosphere.zenith));
    sky.set("ahead", view.forward());
    sky.set("across", view.right() * view.spread().x);
    sky.set("above", view.up() * view.spread().y);
}

}  // namespace hw
