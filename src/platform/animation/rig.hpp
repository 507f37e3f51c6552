#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/clip.hpp"

namespace hw {

class Catalogue;
class Definition;

struct Bone {
    std::string name;
    int parent = -1;     ///< Always an earlier bone.
    int twin = 0;        ///< The same bone on the other side, or itself.
    Vec3 joint{};        ///< From the parent's joint.
    bool upper = false;  ///< Moved by an animator's second layer.
};

/// A small skeleton and the clips that all models built on it share; authored in data/rigs.
class Rig {
public:
    /// The bones that a pose mentions.
    using PartialPose = std::array<std::optional<Clip::Channels>, kMaxBones>;

    explicit Rig(const Definition& definition);
    static const Catalogue& catalogue();

    const std::vector<Bone>& bones() const { return bones_; }
    /// The bone's index, or -1.
    int findBone(std::string_view name) const;
    /// The bone whose height above the ground sets how far clips move a model, or -1.
    int measure() const { return measure_; }
    const std::map<std::string, std::shared_ptr<const Clip>, std::less<>>& clips() const { return clips_; }
    PartialPose readPose(const Definition& definition) const;

private:
    void addBone(const std::string& name, const Definition& definition);
    void addClip(const std::string& name, const Definition& definition);
    Clip::Key readKey(const std::string& phase, const Definition& definition,
                      const std::vector<Clip::Key>& earlier) const;

    std::vector<Bone> bones_;
    int measure_ = -1;
    std::map<std::string, PartialPose, std::less<>> poses_;
    std::map<std::string, std::shared_ptr<const Clip>, std::less<>> clips_;
};

}  // namespace hw
