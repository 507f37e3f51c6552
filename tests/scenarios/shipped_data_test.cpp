// Wrong data is silent at run time, so this loads all of it and looks up every name that data or code uses.
// Loading itself rejects unknown fields, links, operations, clips, clip events and `Sound` fields.

#include <filesystem>
#include <fstream>

#include "backend/camera_rail.hpp"
#include "core/build_table.hpp"
#include "core/costume_table.hpp"
#include "core/item_tables.hpp"
#include "core/relic_table.hpp"
#include "core/spell_table.hpp"
#include "core/stage_table.hpp"
#include "core/tower_table.hpp"
#include "core/unit_table.hpp"
#include "platform/animation/animator.hpp"
#include "platform/animation/controller.hpp"
#include "platform/animation/definition.hpp"
#include "platform/base/data_files.hpp"
#include "platform/models/bundle.hpp"
#include "platform/models/model_shape.hpp"
#include "platform/models/painted_texture.hpp"
#include "platform/scene/fields.hpp"
#include "platform/scene/guard.hpp"
#include "platform/scene/scenes.hpp"
#include "platform/scene/tree_builder.hpp"
#include "platform/sound/sound.hpp"
#include "platform/text/strings.hpp"
#include "platform/text/terms.hpp"
#include "platform/ui/theme.hpp"
#include "support/world_test.hpp"

namespace hw {
namespace {

// The test at the end walks this enum and fails for a kind without any recorded use. A new kind
// therefore needs a source of names, such as kTakers or kHolders, and a case in exists().
HW_ENUM(NameKind, Term, Sprite, Sound, Trigger, Material, Unit, Operation, Template, DataFile);

/// Functions whose first argument is a name of that kind.
const std::map<NameKind, List<std::string>> kTakers{
    {NameKind::Term,
     {"term", "toast", "setTerm", "getLangage", "refuse", "showDialog", "confirmAtRest", "whyNotAtRest", "sumText",
      "PopupShoot", "showSearchStatus"}},
    {NameKind::Sound,
     {"playSound", "getUiFx", "getGeneral", "getSpellFX", "MusicStart", "playForHero", "playIfBound", "offerNextWave"}},
    {NameKind::Trigger, {"setTrigger", "resetTrigger", "setBool", "getBool", "setFloat", "AniMatorManager"}},
    {NameKind::Material, {"addMaterial", "materialCount", "amountHeld", "award", "credit", "eTCDatabase->GetByID"}},
    {NameKind::Operation, {"invokeLater", "cancelInvoke", "isInvoking", "call"}},
    {NameKind::Template, {"loadTemplate"}},
    {NameKind::DataFile, {"DataFiles::read"}},
};

/// Text fields of components and tables that hold a name of that kind: by the field's name, wherever it is, or
/// as "Class.field". Fields whose names end in "term", "icon" or "sprite" count without being listed.
const std::map<NameKind, List<std::string>> kHolders{
    {NameKind::Term,
     {"UIItemInfo.Name",
      "UIItemInfo.Description",
      "itemETCinfo.Name",
      "itemETCinfo.Description",
      "RelicsInfo.Name",
      "CostumeInfo.Name",
      "CostumeInfo.Description",
      "PlayerSpellInfo.Name",
      "PlayerSpellInfo.Description",
      "TowerStat.Name",
      "BuildInfo.Name",
      "BuildInfo.DescriptSkill",
      "StageSmallInfo.Title",
      "StageSmallInfo.Context",
      "ChageAndLocaliz.Key",
      "Partal.Name",
      "skillName",
      "Context_str",
      "Nothing",
      "BossName"}},
    {NameKind::Sprite, {"StageInfo.maps", "WaveMaps", "Able", "disAble"}},
    {NameKind::Sound, {"sound", "AudioClip"}},
    {NameKind::Material, {"ETC_NAME", "RequestItem"}},
    {NameKind::Unit, {"BossName"}},
};

/// The string literals that are a whole first argument of the function, or a whole branch of a choice in it.
List<std::string> literalArguments(const std::string& source, const std::string& function) {
    List<std::string> literals;
    const std::string call = function + "(";
    for (std::size_t found = source.find(call); found != std::string::npos; found = source.find(call, found + 1)) {
        // Skips a match inside a longer identifier: looking for "call(" passes over "recall(" but
        // takes "object.call(".
        if (found > 0 && (std::isalnum(static_cast<unsigned char>(source[found - 1])) || source[found - 1] == '_'))
            continue;
        // The first character from `at` on that is neither a space nor a newline.
        const auto significant = [&](std::size_t at) { return source[source.find_first_not_of(" \n", at)]; };
        char before = '(';
        // Walks the first argument up to its closing parenthesis or comma. Those inside nested
        // calls do not end it, as `depth` is above zero there.
        for (std::size_t at = found + call.size(), depth = 0; depth > 0 || (source[at] != ')' && source[at] != ',');
             ++at) {
            if (source[at] == '"') {
                const std::size_t end = source.find('"', at + 1);
                // A literal counts when it follows "(", "?" or ":" and is followed by ")", "," or
                // ":". So `term(won ? "Victory" : "Defeat")` gives both words, while `term("D_" +
                // name)` gives none, since "+" follows. Literals in nested calls are left out by
                // the depth.
                if (depth == 0 && containsText("(?:", {&before, 1}) &&
                    containsText("),:", std::string(1, significant(end + 1))))
                    literals.push_back(source.substr(at + 1, end - at - 1));
                // Jumps to the closing quote, so that commas and parentheses in the text are not
                // taken for code.
                at = end;
            }
            // `depth` is unsigned, but cannot fall below zero: a ")" at depth zero ends the loop
            // first.
            depth += (source[at] == '(') - (source[at] == ')');
            if (!std::isspace(static_cast<unsigned char>(source[at]))) before = source[at];
        }
    }
    return literals;
}

// Gathers every text in the data that does not start with "@", cut before its first ":", so
// "effects/spark:blue" leaves "effects/spark". Most of these need not be files; the set is only
// asked whether it contains a given file's name.
void collectBases(const Json& value, std::set<std::string>& bases) {
    if (value.isString() && !value.asString().starts_with('@')) bases.insert(split(value.asString(), ':').front());
    for (const Json& item : value.items()) collectBases(item, bases);
    for (const Json::Member& member : value.members()) collectBases(member.second, bases);
}

// Gathers names into `uses_` from sources, object trees, tables and server data, and fills the
// sets that exists() compares them with. Names can be recorded before their counterparts are
// loaded, because exists() is asked only after everything has been read.
class ShippedData : public WorldTest {
protected:
    void loadScenesAndTemplates() {
        std::set<std::string> bases;
        for (const std::string& file : DataFiles::list("")) collectBases(DataFiles::read(file), bases);
        for (const std::string& file : DataFiles::list("scenes")) {
            // A scene that other data names as its base, or whose file has more than one top-level
            // entry, is not built on its own.
            const bool isWhole = !bases.contains(file) && DataFiles::read(file).size() == 1;
            if (isWhole) scenes_.emplace_back(&TreeBuilder::buildScene(file.substr(file.find('/') + 1)));
        }
        // The templates named in code are known only after readSources(); before it, this loop
        // would have nothing to load.
        for (const auto& [name, place] : uses_[NameKind::Template]) loadTemplate(name);
        for (const char* folder : {"templates", "effects", "ui"}) {
            for (const std::string& file : DataFiles::list(folder)) {
                // A base may need parameters or surroundings, and is loaded with what is made from it.
                if (bases.contains(file) || file == "ui/theme") continue;
                const Json& variants = DataFiles::read(file)["variants"];
                // A file with variants is loaded once for each, as "file:variant", and not by its
                // bare name.
                if (variants.size() == 0) loadTemplate(file);
                for (const Json::Member& variant : variants.members()) loadTemplate(file + ":" + variant.first);
            }
        }
    }

    // The results are dropped: the point is that each catalogued name loads and each mesh gets
    // built, so a failure has to show in the loading itself.
    void buildArt() {
        for (const std::string& name : ModelShape::catalogue().names()) ModelShape::named(name)->mesh();
        for (const std::string& name : PaintedTexture::catalogue().names()) PaintedTexture::named(name);
        for (const std::string& name : Controller::catalogue().names()) sharedNamed<Controller>(name);
        for (const std::string& name : Bundle::catalogue().names()) {
            const auto bundle = sharedNamed<Bundle>(name);
            for (const std::string& model : bundle->modelNames()) bundle->model(model)->mesh();
        }
    }

    void readTree(const Object& object) {
        for (Component* component : object.components()) {
            // Saving a component to JSON lets the same field rules serve for objects and tables.
            readFields(fieldsOf(*component).save(readableName(typeid(*component))), object.path());
            if (const auto* animator = dynamic_cast<AnimationPlayer*>(component)) readController(*animator);
        }
        if (const Ref<CameraRail> rail = object.get<CameraRail>()) {
            // exists() accepts the names of camera shots as triggers, next to the controllers'
            // parameters.
            for (const auto& shot : rail->shots) cameraShots_.insert(shot.first);
        }
        // The pointers stay in use until the final checks, so the trees must not be destroyed or
        // rebuilt after this.
        if (!object.components().empty()) objects_.push_back(const_cast<Object*>(&object));
        for (const Object* child : object.childList()) readTree(*child);
    }

    void readController(const AnimationPlayer& animator) {
        if (!animator.controller) return;
        controllers_.insert(animator.controller.get());
        // Clip events are recorded only for an animator with `optionalEvents`; for any other the
        // loop ends before its first layer.
        for (int layer = 0; animator.optionalEvents && layer < Controller::kLayers; ++layer) {
            for (const AnimationState& state : animator.controller->states(layer)) {
                for (const ClipEvent& event : state.events) use(NameKind::Operation, event.operation, state.name);
            }
        }
    }

    // The record's own "type" becomes the class part of "Class.field", so a nested record is
    // matched by its own class and not by the one around it.
    void readFields(const Json& record, const std::string& place) {
        for (const auto& [field, value] : record.members()) readField(record["type"].asString(), field, value, place);
    }

    void readField(const std::string& type, const std::string& field, const Json& value, const std::string& place) {
        // Items of a list keep the list's type and field, so each entry of `maps` in a StageInfo
        // is matched as "StageInfo.maps".
        for (const Json& item : value.items()) readField(type, field, item, place);
        readFields(value, place);
        if (value.asString().empty()) return;
        const auto useAs = [&](NameKind kind) {
            use(kind, value.asString(), fmt::format("{} {}.{}", place, type, field));
        };
        // There is no early exit, since one field can hold names of several kinds: BossName has to
        // be both a term and a unit.
        for (const auto& [kind, holders] : kHolders) {
            if (holders.contains(field) || holders.contains(type + "." + field)) useAs(kind);
        }
        // The suffix is case-sensitive: "titleTerm" counts, "determ" does not.
        if (field == "term" || field.ends_with("Term")) useAs(NameKind::Term);
        if (field == "icon" || field == "sprite" || field.ends_with("Icon") || field.ends_with("Sprite"))
            useAs(NameKind::Sprite);
    }

    // The reference is used after the local handle is gone, and `materials_` keeps one until the
    // final checks, so the table has to stay loaded beyond this call.
    template <class Table>
    const Table& readTable(const std::string& name) {
        const Asset<Table> table = loadAsset<Table>(name);
        readFields(toJson(*table), name);
        return *table;
    }

    // Besides recording uses, this fills `materials_` and `units_`, so it must run before exists()
    // is asked about materials or units.
    void readTables() {
        readTable<BuildDatabase>("tables/buildings");
        readTable<RelicsDatabase>("tables/relics");
        readTable<StageDatabase>("tables/hunts");
        materials_ = &readTable<UIItemETCDatabase>("tables/materials");
        for (const char* name : {"tables/enemies", "tables/elites", "tables/humans", "tables/units"}) {
            for (const unitstats& row : readTable<UIUnitDataBase>(name).items) units_.insert(row.Name);
        }
        // literalArguments() skips names joined from parts, so these are recorded here: a tower
        // named "Cannon" needs the term "D_Cannon".
        for (const TowerStat& row : readTable<TowerDataBase>("tables/towers").items)
            use(NameKind::Term, "D_" + row.Name, "tables/towers");
        for (const char* job : {"warrior", "archer", "gunner", "wizard"}) checkSpells(job);
        checkWardrobe();
    }

    // For "archer" this pairs the controller "hero_archer" with the table "tables/spells:archer".
    // A negative index from findParameter() means that the controller lacks the spell's animation
    // parameter.
    void checkSpells(const std::string& job) {
        const auto controller = sharedNamed<Controller>("hero_" + job);
        for (const PlayerSpellInfo& spell : readTable<PlayerSpellDatabase>("tables/spells:" + job).spells) {
            // Compares addresses, which relies on a second load of the same name giving the same
            // table.
            if (&spell == &loadAsset<PlayerSpellDatabase>("tables/spells:" + job)->Get(0)) continue;  // never cast
            EXPECT_GE(controller->findParameter(enumName(spell.HowAnimation)), 0) << job << " " << spell.Name;
        }
    }

    // Collects the model names of weapons outside PVP and of costume parts, and expects both the
    // male and the female bundle to hold each of them.
    void checkWardrobe() {
        List<std::string> models;
        for (const UIItemInfo& item : readTable<UIItemDatabase>("tables/items").items) {
            if (item.EquipType != ItemType::WEAPONE || item.PVP) continue;
            if (item.weaponType != WeaponType::ONEHAND) models.push_back(item.Description);
            // One-handed weapons have a model for each hand: the description "Sword" needs
            // "Sword_R" and "Sword_L", while any other weapon needs just the description itself.
            if (item.weaponType == WeaponType::ONEHAND)
                models.insert(models.end(), {item.Description + "_R", item.Description + "_L"});
        }
        for (const CostumeInfo& costume : readTable<CostumeDatabase>("tables/costumes").costume) {
            for (const CostumeObject& part : costume.Costume) models.push_back(part.ObjectName);
        }
        for (const char* bundle : {"humanmale_item", "humanfemale_item"}) {
            for (const std::string& model : models)
                EXPECT_TRUE(sharedNamed<Bundle>(bundle)->model(model)) << bundle << " " << model;
        }
    }

    void readServerData() {
        for (const auto& [code, coupon] : DataFiles::read("server/coupons").members()) {
            for (const Json::Member& reward : coupon["rewards"].members()) use(NameKind::Material, reward.first, code);
        }
        for (const Json& mail : DataFiles::read("server/mail")["welcome"].items()) {
            // Only mail of type "ETC" is checked as a material; other types are passed over.
            if (mail["type"] == "ETC") use(NameKind::Material, mail["name"].asString(), "server/mail");
        }
    }

    void readSources() {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(DataFiles::path("../src"))) {
            // Only .cpp files are scanned, so a name used solely in a header is not recorded.
            if (entry.path().extension() != ".cpp" || entry.path().filename() == "viewer.cpp") continue;
            std::ifstream file(entry.path());
            const std::string source{std::istreambuf_iterator<char>(file), {}};
            for (const auto& [kind, functions] : kTakers) {
                for (const std::string& function : functions) {
                    for (const std::string& name : literalArguments(source, function))
                        use(kind, name, entry.path().filename());
                }
            }
        }
    }

    void use(NameKind kind, const std::string& name, const std::string& place) {
        // emplace() leaves an existing entry alone, so a failure reports the first place found.
        // Empty names are dropped here and never looked up.
        if (!name.empty()) uses_[kind].emplace(name, place);
    }

    bool exists(NameKind kind, const std::string& name) {
        switch (kind) {
            case NameKind::Term:
                // A name with "/" also passes when every part is a term of its own, so
                // "Victory/Defeat" needs both "Victory" and "Defeat". The parts hold no "/", which
                // ends the recursion.
                return TermTable::shipped().contains(name) ||
                       (containsText(name, "/") &&
                        std::ranges::all_of(split(name, '/'), [&](const auto& half) { return exists(kind, half); }));
            case NameKind::Sprite: return Theme::get().hasSprite(name);
            case NameKind::Sound: return Sound(name).exists();
            case NameKind::Trigger:
                // One match in any controller is enough; whether the animator that gets the
                // trigger has it is not checked.
                return cameraShots_.contains(name) || std::ranges::any_of(controllers_, [&](const Controller* each) {
                           return each->findParameter(name) >= 0;
                       });
            case NameKind::Material: return materials_->GetByID(name) != nullptr;
            case NameKind::Unit: return units_.contains(name);
            case NameKind::Operation:
                return std::ranges::any_of(objects_, [&](Object* object) { return object->hasOperation(name); });
            case NameKind::Template:
            // The variant is cut off first, so "effects/spark:blue" asks only for the file
            // "effects/spark".
            case NameKind::DataFile: return DataFiles::exists(split(name, ':').front());
        }
        return false;
    }

    // Owns the scenes that many of the pointers in `objects_` lead into; the others lead into the
    // shared templates.
    std::vector<std::unique_ptr<Object>> scenes_;
    std::vector<Object*> objects_;
    std::set<const Controller*> controllers_;
    std::set<std::string> units_, cameraShots_;
    const UIItemETCDatabase* materials_ = nullptr;
    std::map<NameKind, std::map<std::string, std::string>> uses_;  ///< with the first place that uses each name
};

// Sources come first because loading needs the template names found in them, and trees are read
// once everything that builds them has been loaded.
TEST_F(ShippedData, LoadsAndEveryNameThatIsUsedExists) {
    EXPECT_EQ(TermTable::shipped().problems(), std::vector<std::string>());
    readSources();
    loadScenesAndTemplates();
    buildArt();
    for (const auto& scene : scenes_) readTree(*scene);
    readTree(scenes().templates());
    readTables();
    readServerData();

    for (const EnumTable::Entry& entry : enumTable<NameKind>().entries) {
        const auto kind = static_cast<NameKind>(entry.value);
        // Guards the search itself: if a function or field were renamed and a kind lost all its
        // uses, the loop below would pass without checking anything.
        EXPECT_FALSE(uses_[kind].empty()) << "found no use of any " << entry.name;
        // EXPECT rather than ASSERT lets one run list all missing names.
        for (const auto& [name, place] : uses_[kind])
            EXPECT_TRUE(exists(kind, name)) << entry.name << " \"" << name << "\" in " << place;
    }
}

}  // namespace
}  // namespace hw
