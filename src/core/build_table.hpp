#pragma once

#include "core/table.hpp"
#include "platform/scene/ref.hpp"

namespace hw {

class Object;

/// A count of one material.
struct Sourceinfo {
    std::string ETC_NAME;  ///< a row of the material table
    int Number = 0;
    HW_RECORD(Sourceinfo, ETC_NAME, Number);
};

/// What one level of a building costs.
struct BuildSource {
    List<Sourceinfo> buildSource;
    HW_RECORD(BuildSource, buildSource);
};

/// The look and build time of one level.
struct BuildingLevel {
    Ref<Object> Construction;      ///< the template of the building site
    Ref<Object> CompleteBuilding;  ///< and of the finished building
    int BuildingTimes = 0;         ///< seconds
    HW_RECORD(BuildingLevel, Construction, CompleteBuilding, BuildingTimes);
};

/// One building of the kingdom. Both lists are indexed by its current level.
struct BuildInfo {
    std::string Name;
    int MaxLevel = 0;
    std::string DescriptSkill;  ///< the term of its ability
    std::string BuildIcon;
    Rows<BuildSource> buildSource;
    Rows<BuildingLevel> buildingLevels;
    HW_RECORD(BuildInfo, Name, MaxLevel, DescriptSkill, BuildIcon, buildSource, buildingLevels);
};

/// "tables/buildings", by building number.
struct BuildDatabase {
    Rows<BuildInfo> Build;
    HW_RECORD(BuildDatabase, Build);

    const BuildInfo& Get(int index) const { return Build[index]; }
};

}  // namespace hw
