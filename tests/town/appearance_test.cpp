/*
 * Checks that the appearance, item and costume tables name models and textures the bundles really
 * hold, and that a town figure wears what it is given. The table tests load a shared bundle and
 * look up the names one by one. The figure tests start from bareFigure, dress it through its slot
 * methods and read back the merged skin texture or the children of its slots. Slot counts are
 * taken after a world step, so that replaced parts have left by then.
 */
#include "core/costume_table.hpp"
#include "core/item_tables.hpp"
#include "platform/animation/definition.hpp"
#include "platform/models/bundle.hpp"
#include "platform/models/model.hpp"
#include "platform/scene/fields.hpp"
#include "support/world_test.hpp"
#include "town/appearance_tables.hpp"
#include "town/charater.hpp"

namespace hw {
namespace {

using Appearance = WorldTest;

Ref<Charater> bareFigure() {
    return instantiate(loadTemplate("templates/town/body:HumanMale"))->get<Charater>();
}

TEST_F(Appearance, BundlesHoldAllThatTheTablesName) {
    for (const CharacterAttriBute look : {CharacterAttriBute{}, {.Gender = 2}, {.Tribe = 2}}) {
        const AppearanceTables& tables = AppearanceTables::of(look);
        const auto bundle = sharedNamed<Bundle>(tables.BundleName);
        // The colour lists are flat, with HairColor_Period entries for each style, so a list of
        // any other length would put styles and colours out of step.
        EXPECT_EQ(tables.HairColor.count(), tables.HairStr.count() * tables.HairColor_Period);
        EXPECT_EQ(tables.BeardColor.count(), tables.Beardstr.count() * tables.HairColor_Period);
        for (const auto& names : {tables.HairStr, tables.Beardstr}) {
            for (const std::string& name : names) EXPECT_TRUE(bundle->model(name)) << name;
        }
        for (const auto& names : {tables.Facestr, tables.HairColor, tables.BeardColor}) {
            for (const std::string& name : names) EXPECT_TRUE(bundle->texture(name)) << name;
        }
    }
    // Matching lengths don't reveal a wrong order, so a few single entries are pinned by name.
    EXPECT_EQ(AppearanceTables::of({.Gender = 2}).HairColor[21], "Human_Female_Hair_03_color5");
    EXPECT_EQ(AppearanceTables::of({}).BeardColor[22], "Beard_52_m");
    EXPECT_EQ(AppearanceTables::of({}).HairColor[24], "Hair_70_m");
}

TEST_F(Appearance, EveryWeaponAndCostumePartHasItsModel) {
    const auto bundle = sharedNamed<Bundle>("humanfemale_item");
    const auto items = loadAsset<UIItemDatabase>("tables/items");
    for (const UIItemInfo& item : items->items) {
        if (item.EquipType != ItemType::WEAPONE || item.PVP) continue;
        // A one-handed weapon has a model for each hand, marked by a suffix; other weapons go by
        // the plain description.
        const bool isPair = item.weaponType == WeaponType::ONEHAND;
        for (const char* side : {"_R", "_L"})
            EXPECT_TRUE(bundle->model(item.Description + (isPair ? side : ""))) << item.Name;
    }
    const auto costumes = loadAsset<CostumeDatabase>("tables/costumes");
    for (const auto& costume : costumes->costume) {
        for (const auto& part : costume.Costume) EXPECT_TRUE(bundle->model(part.ObjectName)) << part.ObjectName;
    }
}

TEST_F(Appearance, NumbersOutOfRangeFallBackToTheirDefaults) {
    const CharacterAttriBute wild{
        .Job = 9, .Gender = -3, .Tribe = 0, .Hair = 10, .Beard = -2, .HairColor = 4, .Impression = 20};
    // Compared as JSON, so that all fields are covered in one check.
    EXPECT_EQ(toJson(validLook(wild)), toJson(CharacterAttriBute{}));

    const CharacterAttriBute carried = validLook({.Gender = 2, .Hair = 6, .Beard = 1, .HairColor = 7});
    EXPECT_EQ(carried.Hair, -1);
    EXPECT_EQ(carried.Beard, 1);
    // Colour 7 is kept here although 4 was refused above: the limit depends on the rest of the
    // look.
    EXPECT_EQ(carried.HairColor, 7);
}

TEST_F(Appearance, ClothesAreMergedByTheirAlphaAndComeOffAgain) {
    const Ref<Charater> figure = bareFigure();
    const auto shown = [&](int x, int y) { return figure->CurrentSkinRender->texture()->pixel(x, y); };
    const Pixel skin{100, 100, 100, 255}, red{255, 0, 0, 255};
    figure->FaceTexture(std::make_shared<Texture>(512, 512, skin));
    figure->TorsoTexure_C(std::make_shared<Texture>(512, 256, red));
    // Half transparent, so it mixes with the skin: 100 + (200 - 100) * 128 / 255 gives a red of
    // about 150.
    figure->ShoeTexture(std::make_shared<Texture>(192, 10, Pixel{200, 0, 100, 128}));
    figure->GloveTexture(std::make_shared<Texture>(256, 224, Pixel{9, 9, 9, 0}));
    EXPECT_EQ(shown(300, 256), red);
    EXPECT_EQ(shown(300, 255), skin);
    EXPECT_NEAR(shown(0, 0).r, 150, 1);

    // Taking the torso off must bring back the skin beneath it and leave the shoes' mixed pixel as
    // it was, neither lost nor blended a second time.
    figure->TorsoTexure_C(nullptr);
    EXPECT_EQ(shown(300, 256), skin);
    EXPECT_NEAR(shown(0, 0).r, 150, 1);
}

TEST_F(Appearance, ASlotHoldsOnlyItsLastPart) {
    const Ref<Charater> figure = bareFigure();
    const auto bundle = sharedNamed<Bundle>("humanmale_item");
    const ModelShapePtr gun = bundle->model("Weapon_GunPoor_R"), sword = bundle->model("Weapon_SwordPoor");
    figure->Rifle(gun, gun);
    figure->HAND_R(sword);
    figure->BELT_C(sword);
    world().step();
    ASSERT_EQ(figure->HandR->childCount(), 1);
    EXPECT_EQ(figure->HandR->child(0)->get<Model>()->shape(), sword);

    // A null first model empties both hands, even though a second model is passed.
    figure->Rifle(nullptr, gun);
    world().step();
    EXPECT_EQ(figure->HandR->childCount() + figure->HandL->childCount(), 0);
    figure->DestroyItems();
    world().step();
    EXPECT_EQ(figure->BELT->childCount(), 0);
}

}  // namespace
}  // namespace hw
