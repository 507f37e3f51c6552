#pragma once

#include "core/costume_table.hpp"
#include "core/relic_table.hpp"
#include "platform/scene/component.hpp"

namespace hw {

class CostumeManager;
class Image;
class Text;

/// A slot's costume, shared so that a part won later counts for the costume that is worn.
using CostumePtr = std::shared_ptr<LightCostumeInfo>;

int ownedParts(const LightCostumeInfo& costume);

/// One costume of the collection.
class SlotCostume : public Component {
public:
    CostumePtr LightCostumeInfo;  ///< null until set up
    Ref<Image> Icons;
    Ref<Text> Title, NumberText;

    void describe(Fields& fields) override;
    void InitCostume(Ref<CostumeManager> owner);
    /// Takes the named costume if it has none, and marks the part of that kind as owned.
    void AddItem(const std::string& name, CostumeType kind);
    void ShowWindow();

private:
    void refresh();

    Ref<CostumeManager> costumeManager;
};

/// One relic of the collection.
class SlotRelics : public Component {
public:
    static constexpr int kMostRelics = 100;

    LightRelicsinfo relicsInfo;  ///< its name is empty until set up
    Ref<Image> Icons;
    Ref<Text> Title, NumberText;

    void describe(Fields& fields) override;
    void InitRelics(Ref<CostumeManager> owner);
    /// Saves. What exceeds the cap becomes "Justice".
    void AddRelics(const RelicsInfo& row, int count);
    void ShowRelics();

private:
    Ref<CostumeManager> costumeManager;
};

}  // namespace hw
