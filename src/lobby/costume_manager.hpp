#pragma once

#include "platform/scene/asset.hpp"
#include "platform/scene/component.hpp"

namespace hw {

class CostumeDatabase;
class RelicsDatabase;
struct CostumeInfo;

struct CostumeWindow {
    Ref<Object> OBJ;
};

struct RelicsWindow {
    Ref<Object> OBJ;
};

/// The collection of costumes and relics.
class CostumeManager : public Component {
public:
    void AddCostume(int row, int part);
    void AddRulics(const std::string& name, int count);

    Asset<CostumeDatabase> costumeDatabase;
    Asset<RelicsDatabase> relicsDatabase;
    CostumeWindow costumeWindow;
    RelicsWindow relicsWindow;
    std::shared_ptr<CostumeInfo> CurrentEqauipCostume;
};

}  // namespace hw
