#pragma once

#include "platform/base/enums.hpp"
#include "platform/particles/effect_color.hpp"

namespace hw {

class Fields;

HW_ENUM(ParticleSprite, Glow, Dot, Streak, Star, Ring, Smoke, Flame, Arc, Patch, Rune, Cross, Shard, Lightning, Arrow,
        Swirl, Beam);

/// Which way a sprite is turned: to the camera, along its flight, lying on the object's xz plane, standing on
/// its position, or across the object's forward axis.
HW_ENUM(ParticleFacing, Camera, Velocity, Flat, Upright, Forward);

/// Where particles start: within a ball, on a level disc or ring, or in an even level fan `spread` wide.
HW_ENUM(EmitterShape, Ball, Disc, Ring, Fan);

/// What gives off the particles: the object, or the first emitter's particles as they fly or as they end.
HW_ENUM(EmitterSource, Object, Trail, Impact);

/// One layer of an effect, such as the flash, the sparks or the smoke of a blast. Lengths are in units of the
/// system's size; docs/simulation.md describes every field.
struct Emitter {
    EmitterSource from = EmitterSource::Object;
    float delay = 0;
    int burst = 0;
    float rate = 0;
    float life = 0.5f;
    bool hold = false;  ///< The burst stays at the middle of its life for as long as the system emits.
    float vary = 0;     ///< Each particle's life, speed and size is less by up to this share.

    EmitterShape shape = EmitterShape::Ball;
    float radius = 0;
    bool spans = false;  ///< It fills the system's radius: by its size if it lies flat, else by its own `radius`.
    Vec3 offset{0};
    Vec3 direction{0, 1, 0};
    float spread = 0;
    float speed = 0;
    float outward = 0;
    float gravity = 0;
    float drag = 0;
    bool attached = false;  ///< Particles move with the object.

    bool collides = false;
    bool pierces = false;
    float hitRadius = 0.4f;

    ParticleSprite sprite = ParticleSprite::Glow;
    ParticleFacing facing = ParticleFacing::Camera;
    float size = 1;
    float length = 0;  ///< Along the sprite's vertical, where that differs from `size`.
    float startScale = 1, endScale = 1;
    float angle = 0, spin = 0;
    bool tumbled = false;  ///< Starts at any angle.
    EffectColor color;
    bool tinted = true;  ///< `color` is multiplied by the system's.
    float heat = 0;      ///< How white a particle is at birth.
    float glow = 0.25f;  ///< From 0, which covers what is behind, to 1, which only adds light.
    float fadeIn = 0, fadeOut = 0.5f;

    bool scattersOverArea() const { return spans && facing != ParticleFacing::Flat; }
    void describe(Fields& fields);
};

}  // namespace hw
