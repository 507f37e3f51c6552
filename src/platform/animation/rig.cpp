/*
 * Builds a skeleton, its named poses and its clips from a definition and the bases under it. The
 * constructor takes the layers deepest first, so a later layer can add bones and replace poses or
 * clips by name. Within a layer, bones come first because poses turn bone names into indices, and
 * poses come before clips because clip keys may refer to them. The twin links made while adding
 * bones are what poses and mirrored keys later use to fill in the other side.
 */
#include "platform/animation/rig.hpp"

#include <charconv>

#include "platform/animation/definition.hpp"

namespace hw {
namespace {

// A pose entry with fewer than nine numbers keeps the rest of its values from here, so omitted
// trailing channels stay 1, not 0.
constexpr Clip::Channels kRest{0, 0, 0, 0, 0, 0, 1, 1, 1};

// Keeps channel 0 and those from 4 up: {10, 20, 30, 4, 5, 6, 1, 1, 1} becomes {10, -20, -30, -4,
// 5, 6, 1, 1, 1}. Applying it twice restores the input.
Clip::Channels mirrored(Clip::Channels channels) {
    for (std::size_t sideways : {1u, 2u, 3u}) channels[sideways] = -channels[sideways];
    return channels;
}

// Replaces whole bones, not single channels: a bone that `over` mentions loses everything `pose`
// had for it.
void overlay(Rig::PartialPose& pose, const Rig::PartialPose& over) {
    for (std::size_t bone = 0; bone < pose.size(); ++bone) {
        if (over[bone]) pose[bone] = over[bone];
    }
}

}  // namespace

const Catalogue& Rig::catalogue() {
    static const Catalogue rigs("rigs");
    return rigs;
}

Rig::Rig(const Definition& definition) {
    for (const Definition& layer : catalogue().lineage(definition)) {
        layer.allow({"base", "bones", "measure", "upper", "poses", "clips"});
        for (const auto& [name, bone] : layer["bones"].members()) addBone(name, bone);
        if (layer["measure"].given()) measure_ = findBone(layer["measure"].text());
        const std::string upper = layer["upper"].text();
        // Parents precede their children, so one pass carries the mark from the named bone down to
        // all its descendants. The |= keeps marks from deeper layers.
        for (Bone& bone : bones_) bone.upper |= bone.name == upper || (bone.parent >= 0 && bones_[bone.parent].upper);
        // The right side is evaluated before the entry is touched, so a pose can build on a deeper
        // layer's pose of the same name.
        for (const auto& [name, pose] : layer["poses"].members()) poses_[name] = readPose(pose);
        for (const auto& [name, clip] : layer["clips"].members()) addClip(name, clip);
    }
    if (bones_.empty()) definition.fail("a rig needs bones");
}

int Rig::findBone(std::string_view name) const {
    const auto found = std::ranges::find(bones_, name, &Bone::name);
    return found == bones_.end() ? -1 : static_cast<int>(found - bones_.begin());
}

// A non-root name ending in R adds two bones. With three bones present, "armR" gets index 3 and
// twin 4, and "armL" gets index 4 and twin 3, with its joint's x negated.
void Rig::addBone(const std::string& name, const Definition& definition) {
    const auto items = definition.items();
    if (items.size() != 4) definition.fail("expected [parent, x, y, z]");
    const int parent = findBone(items[0].text()), index = static_cast<int>(bones_.size());
    if (parent < 0 && index > 0) definition.fail("its parent must be an earlier bone");
    const Vec3 joint{items[1].number(), items[2].number(), items[3].number()};
    const bool paired = parent >= 0 && name.ends_with('R');
    bones_.push_back({name, parent, paired ? index + 1 : index, joint});
    // The left bone hangs from the twin of the right one's parent, so a forearm follows the arm on
    // its own side. A parent in the middle is its own twin and carries both.
    if (paired)
        bones_.push_back({name.substr(0, name.size() - 1) + 'L', bones_[parent].twin, index, joint * Vec3(-1, 1, 1)});
    // Poses and keys are fixed arrays indexed by bone, so the skeleton must not outgrow them.
    if (bones_.size() > kMaxBones) definition.fail("too many bones");
}

Rig::PartialPose Rig::readPose(const Definition& definition) const {
    if (definition.json().isString()) {
        const auto found = poses_.find(definition.text());
        if (found == poses_.end()) definition.fail("unknown pose");
        return found->second;
    }
    PartialPose pose;
    // Bases are laid down in the order listed and the pose's own entries follow, so the later
    // value for a bone wins.
    for (const Definition& base : definition["base"].items()) overlay(pose, readPose(base));
    for (const auto& [name, value] : definition.members()) {
        if (name == "base") continue;
        Clip::Channels channels = kRest;
        std::ranges::copy(value.numbers(3, 9), channels.begin());
        // An exact bone name sets that bone alone. Otherwise "arm" with [10, 20, 30] sets armR as
        // written and armL to 10, -20, -30.
        if (const int bone = findBone(name); bone >= 0) {
            pose[bone] = channels;
        } else if (const int right = findBone(name + 'R'); right >= 0) {
            pose[right] = channels;
            pose[bones_[right].twin] = mirrored(channels);
        } else {
            value.fail("unknown bone");
        }
    }
    return pose;
}

Clip::Key Rig::readKey(const std::string& phase, const Definition& definition,
                       const std::vector<Clip::Key>& earlier) const {
    Clip::Key key;
    const char* end = phase.data() + phase.size();
    // The negated range test also rejects NaN, which a plain comparison with the limits would let
    // through.
    if (std::from_chars(phase.data(), end, key.phase).ptr != end || !(key.phase >= 0 && key.phase <= 1) ||
        (!earlier.empty() && key.phase <= earlier.back().phase)) {
        definition.fail("keys are named by rising phases from 0 to 1");
    }
    key.bones.fill(kRest);
    if (definition.json().asString() == "mirror") {
        // A key at 0.75 mirrors the one at 0.25. The tolerance is there because decimal phases are
        // seldom exact as floats.
        const auto opposite = std::ranges::find_if(
            earlier, [&](const Clip::Key& other) { return std::abs(other.phase + 0.5f - key.phase) < 1e-3f; });
        if (opposite == earlier.end()) definition.fail("there is no key half a cycle earlier to mirror");
        for (std::size_t bone = 0; bone < bones_.size(); ++bone)
            key.bones[bone] = mirrored(opposite->bones[bones_[bone].twin]);
        return key;
    }
    // A pose called "stance" lies under the key, so a key need mention just the bones that differ.
    // It is resolved now: a later layer's new stance leaves clips already built unchanged.
    const auto stance = poses_.find("stance");
    PartialPose pose = stance == poses_.end() ? PartialPose{} : stance->second;
    overlay(pose, readPose(definition));
    for (std::size_t bone = 0; bone < bones_.size(); ++bone) key.bones[bone] = pose[bone].value_or(kRest);
    return key;
}

void Rig::addClip(const std::string& name, const Definition& definition) {
    if (definition.json().isString()) {
        const auto found = clips_.find(definition.text());
        if (found == clips_.end()) definition.fail("unknown clip");
        // Both names share one clip. If a later layer replaces the first name, this one still
        // points to the older clip.
        clips_[name] = found->second;
        return;
    }
    definition.allow({"length", "blow", "loop", "linear", "keys"});
    auto clip = std::make_shared<Clip>();
    clip->length = definition["length"].number(clip->length);
    clip->blow = definition["blow"].number(clip->blow);
    clip->loops = definition["loop"].flag();
    std::vector<Clip::Key> keys;
    for (const auto& [phase, pose] : definition["keys"].members()) keys.push_back(readKey(phase, pose, keys));
    if (keys.empty() || clip->length <= 0) definition.fail("a clip needs keys and a length above zero");
    clip->setKeys(std::move(keys), definition["linear"].flag());
    clips_[name] = std::move(clip);
}

}  // namespace hw
