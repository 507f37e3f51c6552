/*
 * Builds the lists of face, beard and hair names for the four pairs of gender and tribe, and
 * checks a look against them. A look holds indices into these lists, so their order and length
 * give the numbers their meaning. Lookup picks a table by gender and tribe, and validation uses
 * that table's sizes as limits.
 */
#include "town/appearance_tables.hpp"

#include <fmt/format.h>

namespace hw {
namespace {

using Names = List<std::string>;

constexpr int kMaleColors = 4;
constexpr int kFemaleColors = 8;

Names numbered(std::string_view stem, int first, int last) {
    Names names;
    // Both ends are included: from 2 to 7 gives six names, and a last below the first gives none.
    for (int number = first; number <= last; ++number) names.push_back(fmt::format("{}{}", stem, number));
    return names;
}

/// `pattern` takes the model's number and the colour's.
Names colored(std::string_view pattern, int firstModel, int lastModel, int colors) {
    Names names;
    for (int model = firstModel; model <= lastModel; ++model) {
        // The colour runs fastest, so a texture's index is the model's index times the number of
        // colours, plus the colour. With four colours, model index 2 and colour 3 give index 11.
        for (int color = 0; color < colors; ++color) names.push_back(fmt::format(fmt::runtime(pattern), model, color));
    }
    return names;
}

Names joined(Names first, const Names& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// The tables below copy these lists as they are built, and initialisation runs from top to bottom,
// so the lists must stay above them.
const Names HumanMaleFace = numbered("HumanMale_", 1, 20);
const Names HumanMaleBeardstr = numbered("HumanMale_Beard", 0, 5);
const Names HumanMaleBeardColor =
    joined(colored("Beard_{}{}", 0, 4, kMaleColors), colored("Beard_{}{}_m", 5, 5, kMaleColors));
const Names HumanMaleHairStr = numbered("HumanMale_Hair", 1, 10);
// Ten models need ten runs of four colours: 6 + 4 numbers give 40 names. Index 6 is the model
// HumanMale_Hair7, and its colours start at 24 with Hair_70_m.
const Names HumanMaleHairColor =  // there is no number 6
    joined(colored("Hair_{}{}_m", 0, 5, kMaleColors), colored("Hair_{}{}_m", 7, 10, kMaleColors));

const Names OrcMaleBeardstr = numbered("Beard", 1, 6);
const Names OrcMaleBeardColor =
    joined(colored("Beard_{}{}", 0, 4, kMaleColors), colored("Beard_{}{}_o", 5, 5, kMaleColors));
// The first model has no number, which makes seven in all, matching the seven runs of colours
// below.
const Names OrcMaleHairStr = joined({"Hair"}, numbered("Hair", 2, 7));
const Names OrcMaleHairColor = colored("Hair_{}{}_m", 0, 6, kMaleColors);

const Names HumanFeMaleFace = numbered("HumanFeMale_", 1, 20);
const Names HumanMaleFeBeardstr = {"A_HumanFemale_EarRings_1", "A_HumanFemale_TorsoAddChaman_1"};
// Indices 0 to 7 colour the earrings and 8 to 15 the second accessory, in the order of the models
// above.
const Names HumanMaleFeBeardColor =
    joined(numbered("Earring_0", 0, kFemaleColors - 1), numbered("Chaman_0", 0, kFemaleColors - 1));
const Names HumanMaleFeHairStr = numbered("HairModel", 1, 6);
const Names HumanMaleHairFeColor = colored("Human_Female_Hair_0{}_color{}", 1, 6, kFemaleColors);

// Values go by the order of the struct's members. The lists share one type, so two swapped by
// mistake would still compile.
const AppearanceTables kHumanMale{
    "humanmale_impression", kMaleColors, HumanMaleFace, HumanMaleBeardstr, HumanMaleBeardColor, HumanMaleHairStr,
    HumanMaleHairColor,     "BEARD",     "beard"};
// Faces have the same names as the human man's but come from the orcs' bundle.
const AppearanceTables kOrcMale{"orcmale_impression", kMaleColors,       HumanMaleFace,
                                OrcMaleBeardstr,      OrcMaleBeardColor, OrcMaleHairStr,
                                OrcMaleHairColor,     "BEARD",           "beard"};
const AppearanceTables kHumanFemale{
    "humanfemale_impression", kFemaleColors,        HumanFeMaleFace, HumanMaleFeBeardstr, HumanMaleFeBeardColor,
    HumanMaleFeHairStr,       HumanMaleHairFeColor, "ACCE",          "equipment_earring"};
// A female orc chooses what a human woman may, from faces on an orc's skin.
const AppearanceTables kOrcFemale{"orcmale_impression",  kFemaleColors,      HumanFeMaleFace,      HumanMaleFeBeardstr,
                                  HumanMaleFeBeardColor, HumanMaleFeHairStr, HumanMaleHairFeColor, "ACCE",
                                  "equipment_earring"};

/// The lowest value of each field of a look is also its default.
void keepWithin(int& value, int lowest, int highest) {
    if (value < lowest || value > highest) value = lowest;
}

}  // namespace

const AppearanceTables& AppearanceTables::of(const CharacterAttriBute& look) {
    // Any number other than 2 counts as male or as human, so even an unchecked look gets a table.
    if (look.Gender == 2) return look.Tribe == 2 ? kOrcFemale : kHumanFemale;
    return look.Tribe == 2 ? kOrcMale : kHumanMale;
}

CharacterAttriBute validLook(CharacterAttriBute look) {
    keepWithin(look.Job, 1, 4);
    keepWithin(look.Gender, 1, 2);
    keepWithin(look.Tribe, 1, 2);
    // Gender and tribe must be put right before this, since they choose the table that limits the
    // rest.
    const AppearanceTables& tables = AppearanceTables::of(look);
    keepWithin(look.Impression, 0, tables.Facestr.count() - 1);
    // Hair and beard may be -1, which is also their default. Hair 8 suits a human man with ten
    // styles, but for an orc man with seven it becomes -1.
    keepWithin(look.Hair, -1, tables.HairStr.count() - 1);
    keepWithin(look.Beard, -1, tables.Beardstr.count() - 1);
    keepWithin(look.HairColor, 0, tables.HairColor_Period - 1);
    return look;
}

}  // namespace hw
