/*
 * Builds object trees from JSON templates and checks what the loader makes of them. Coin and Chest
 * give it one field of each kind to fill: number, enum, link, list, map, asset and event. The
 * tests feed text to DataFiles::provide under a name, then load or build from that name and read
 * the resulting Chest. Later ones check the wording of load errors and the more lenient path by
 * which a Coin goes to JSON and back.
 */
#include "platform/base/data_files.hpp"
#include "platform/scene/fields.hpp"
#include "support/world_test.hpp"

namespace hw {
namespace {

HW_ENUM(Metal, Iron, Gold = 5);

struct Coin {
    std::string mint = "royal";
    float weight = 0;
    List<int> years;
    std::optional<std::string> motto;
    HW_RECORD(Coin, mint, weight, years, motto);
};

struct Chest : Component {
    int count = 1;
    Metal metal = Metal::Iron;
    Ref<Object> lid;
    Ref<Chest> twin;
    List<Ref<Object>> slots;
    std::map<int, Coin> coins;
    Asset<Coin> sample;
    Event<int> opened;

    void describe(Fields& fields) override {
        HW_FIELDS(count, metal, lid, twin, slots, coins, sample, opened);
        HW_OPERATIONS(add, pick);
    }
    // Adds to the count, so the result shows which argument an event passed: a bare "add" takes
    // the raised value.
    void add(int more) { count += more; }
    void pick(Ref<Object> picked) { lid = picked; }
};
HW_COMPONENT(Chest);

using Data = WorldTest;

TEST_F(Data, CopyLinksIntoItselfAndSharesTemplatesAndAssets) {
    DataFiles::provide("coins", R"({"penny": {"weight": 2}})");
    // The delimiter x is needed because the text holds a parenthesis followed by a quote, as in
    // "Lid.setActive(false)", which would end a plain raw string.
    DataFiles::provide("chest", R"x({
        "Chest": {"metal": "Gold", "lid": "#Lid", "twin": "@chest", "slots": "Slots/*", "sample": "coins:penny",
                  "coins": {"7": {"years": [1, 2]}}, "opened": ["add", "Lid.setActive(false)", "pick(./Slots)"]},
        "children": [{"name": "Lid"}, {"name": "Slots", "children": [{"repeat": 3, "name": "Slot"}]}]})x");
    const Ref<Chest> original = loadTemplate("chest")->get<Chest>();
    // Links must point into the copy, so the expectations below compare with the copy's own
    // children and not with those of the original.
    const Ref<Chest> copy = instantiate(original);
    EXPECT_EQ(copy->metal, Metal::Gold);
    EXPECT_EQ(copy->lid, copy->object().child(0));
    EXPECT_EQ(copy->slots, copy->object().find("Slots")->children());
    EXPECT_EQ(copy->coins.at(7).years[1], 2);
    EXPECT_EQ(copy->sample, loadAsset<Coin>("coins:penny"));

    // The three operations run on the copy: count goes from its default 1 to 1 + 4 = 5, Lid is
    // switched off, and pick makes lid point to Slots, which is child 1.
    copy->opened.raise(4);
    EXPECT_EQ(copy->count, 5);
    EXPECT_EQ(copy->lid, copy->object().child(1));
    EXPECT_FALSE(copy->object().child(0)->activeSelf());
    // The original must not notice the event, or the copy would still be sharing state with its
    // template.
    EXPECT_EQ(original->count, 1);
    EXPECT_TRUE(original->lid->activeSelf());
}

TEST_F(Data, TemplatesDeriveThroughBasesVariantsLoopsAndOverrides) {
    DataFiles::provide("box", R"({
        "params": {"count": 2, "double": "=$count*2", "metal": null},
        "Chest": {"count": "$double", "metal": "$metal"},
        "children": [{"repeat": "$count", "name": "Row$n", "position": ["=$i*1.5", 0, 0],
                      "children": [{"each": ["a", "b"], "name": "${item}$i"}]},
                     {"if": "$metal", "name": "Plate"}],
        "variants": {"Rich": {"params": {"metal": "Gold"}}}})");
    // Without a variant metal is null, so the "if" drops Plate and just the two rows remain.
    EXPECT_EQ(loadTemplate("box")->childCount(), 2);
    EXPECT_EQ(loadTemplate("box:Rich")->name, "Rich");

    // "with" sets count to 3 before the expressions are worked out, so double becomes 3 * 2 = 6.
    // The override then removes Row1, and its bare 9 for Chest lands in count.
    const Ref<Object> box = buildObject(R"({"base": "box:Rich", "with": {"count": 3},
                                            "override": {"Row1": null, "Row2/b1": {"Chest": 9}}})");
    EXPECT_EQ(box->get<Chest>()->count, 6);
    EXPECT_EQ(box->get<Chest>()->metal, Metal::Gold);
    // The second row left is the one built with $i = 2, so its x is 2 * 1.5 = 3. Removing Row1
    // neither renumbers nor moves the others.
    EXPECT_EQ(box->child(1)->position().x, 3);
    EXPECT_EQ(box->child(2)->name, "Plate");
    EXPECT_EQ(box->find("Row2/b1")->get<Chest>()->count, 9);
}

TEST_F(Data, BadDataSaysWhereAndWhat) {
    // Each pair holds a faulty text and a fragment that its error must contain. The last text
    // names "bad" as a base, which is a loop just because the texts are provided under that name.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"name": )", "line 1"},
        {R"({"layer": 1, "layer": 2})", "given twice"},
        {R"({"children": [{"name": "Lid", "Chets": {}}]})", "Lid: no such component or key: \"Chets\""},
        {R"({"Chest": {"coins": {"1": {"wieght": 1}}}})", "Chest.coins.1.wieght: no such field"},
        {R"({"Chest": {"count": 1.5}})", "Chest.count: expected a whole number"},
        {R"({"Chest": {"metal": "Tin"}})", "one of Iron Gold"},
        {R"({"Chest": {"slots": [".", "Lid"]}})", "Chest.slots[1]: link \"Lid\""},
        {R"({"Chest": {"lid": "#Nobody"}})", "Chest.lid: link \"#Nobody\": no object is named \"Nobody\""},
        {R"({"Chest": {"twin": "0"}, "children": [{}]})", "has no"},
        {R"({"Chest": {"lid": "#a"}, "children": [{"repeat": 2, "name": "a"}]})", "equally near"},
        {R"({"Chest": {"opened": "burst"}})", "has no operation burst"},
        {R"x({"Chest": {"opened": "add(many)"}})x", "expected a whole number"},
        {R"({"Chest": {"count": "$size"}})", "no such parameter: $size"},
        {R"({"children": [{"base": "bad"}]})", "its own base"},
    };
    for (const auto& [text, expected] : cases) {
        DataFiles::provide("bad", text);
        // Stays empty if the load does not throw, and then the check of the prefix fails.
        std::string message;
        try {
            loadTemplate("bad");
        } catch (const DataError& error) {
            message = error.what();
        }
        EXPECT_TRUE(message.starts_with("data/bad.json: ") && message.find(expected) != std::string::npos)
            << text << "\n"
            << message;
    }
}

TEST_F(Data, RecordsTravelInOrderAndForgiveWhatComesBack) {
    // Fields follow the type in the order given to HW_RECORD. The empty motto is left out, and
    // 0.1f is written as 0.1 without the digits of a widened float.
    EXPECT_EQ(toJson(Coin{"왕", 0.1f, {3}}).dump(), R"({"type":"Coin","mint":"왕","weight":0.1,"years":[3]})");
    const Coin coin =
        fromJson<Coin>(Json::parse(R"({"type": "Coin", "mint": 4, "weight": 2, "motto": "hi", "odd": 1})"));
    // A value of the wrong kind leaves the default in place, and the unknown key "odd" is skipped,
    // whereas a template with an unknown field fails to load.
    EXPECT_EQ(coin.mint, "royal");
    EXPECT_EQ(coin.weight, 2);
    EXPECT_EQ(coin.motto, "hi");
}

}  // namespace
}  // namespace hw
