/*
 * Expands a bundle's definition into a flat list of named entries and makes the models and
 * textures from it on request. The constructor reads the layers from the base upwards, and
 * addEntries() lets a later entry replace an earlier one of the same name and kind. An entry keeps
 * only its source; model() and texture() hand that to sharedFrom. BundleLoad goes through the same
 * list a share at a time, so that the cost is spread over several calls.
 */
#include "platform/models/bundle.hpp"

#include "platform/animation/definition.hpp"
#include "platform/base/data_files.hpp"
#include "platform/models/model_shape.hpp"
#include "platform/models/painted_texture.hpp"

namespace hw {
namespace {

/// The definitions of "each", once in each of "palettes" if there are any.
std::vector<Json> membersOfSeries(const Definition& series) {
    std::vector<Json> members;
    // The palettes are the outer loop: bases A and B with palettes 1 and 2 give A1, B1, A2, B2,
    // and the numbering in seriesOf() follows that order.
    for (const Definition& palette : series["palettes"].items()) {
        for (const Definition& base : series["each"].items())
            members.push_back(Json::object({{"base", base.json()}, {"palette", palette.json()}}));
    }
    // A list of palettes that is given but empty yields no members at all.
    if (!series["palettes"].given()) {
        for (const Definition& member : series["each"].items()) members.push_back(member.json());
    }
    return members;
}

/// Names the members by a pattern, in which "#" counts them from "from" and "$" is each number of "for".
std::vector<std::pair<std::string, Json>> seriesOf(const Definition& series) {
    series.allow({"series", "for", "from", "each", "palettes"});
    const std::vector<Json> members = membersOfSeries(series);
    std::vector<std::pair<std::string, Json>> entries;
    for (const float group : series["for"].given() ? series["for"].numbers(1, 100) : std::vector{0.f}) {
        // The count restarts for each group: "orc$_#" with "for" 1 and 2, "from" 1 and two members
        // gives orc1_1, orc1_2, orc2_1 and orc2_2. Without "for" there is a single group, and "$"
        // becomes 0.
        int number = toInt(series["from"].number());
        for (const Json& member : members) {
            std::string name;
            for (const char letter : series["series"].text())
                name += letter == '#'   ? std::to_string(number)
                        : letter == '$' ? std::to_string(toInt(group))
                                        : std::string{letter};
            entries.emplace_back(name, member);
            ++number;
        }
    }
    return entries;
}

}  // namespace

struct Bundle::Entry {
    std::string name;
    bool isTexture;
    Json source;
    std::string place;

    Definition definition() const { return {source, place}; }
};

const Catalogue& Bundle::catalogue() {
    static const Catalogue bundles("bundles");
    return bundles;
}

Bundle::Bundle(const Definition& definition) {
    for (const Definition& layer : catalogue().lineage(definition)) {
        layer.allow({"base", "models", "textures"});
        addEntries(layer["models"], false);
        addEntries(layer["textures"], true);
    }
}

void Bundle::addEntries(const Definition& list, bool areTextures) {
    const Catalogue& library = areTextures ? PaintedTexture::catalogue() : ModelShape::catalogue();
    const auto add = [&](const std::string& name, const Json& source) {
        // A model and a texture may share a name. The replacement goes to the end of the list, so
        // overriding an entry also changes its place in names().
        std::erase_if(entries_,
                      [&](const auto& entry) { return entry->name == name && entry->isTexture == areTextures; });
        entries_.push_back(std::make_shared<Entry>(Entry{name, areTextures, source, list.place() + "/" + name}));
    };
    for (const Definition& item : list.items()) {
        const std::string& name = item.json().asString();
        if (name.ends_with('*')) {
            for (const std::string& match : library.names()) {
                // The prefix is what stands before the star, so "*" alone takes the whole library,
                // and a prefix that matches nothing adds nothing.
                if (match.starts_with(name.substr(0, name.size() - 1))) add(match, match);
            }
        } else if (!name.empty()) {
            library.find(name, item);
            // The name itself is stored as the source, to be resolved when the model or texture is
            // asked for.
            add(name, name);
        } else if (item["series"].given()) {
            for (const auto& [key, source] : seriesOf(item)) add(key, source);
        } else {
            for (const auto& [key, source] : item.members()) add(key, source.json());
        }
    }
}

const Bundle::Entry* Bundle::find(std::string_view name, bool isTexture) const {
    for (const auto& entry : entries_) {
        // addEntries() keeps name and kind unique together, so the first match is the only one.
        if (entry->isTexture == isTexture && entry->name == name) return entry.get();
    }
    return nullptr;
}

ModelShapePtr Bundle::model(std::string_view name) const {
    const Entry* entry = find(name, false);
    return entry ? sharedFrom<ModelShape>(entry->definition()) : nullptr;
}

TexturePtr Bundle::texture(std::string_view name) const {
    const Entry* entry = find(name, true);
    return entry ? sharedFrom<PaintedTexture>(entry->definition()) : nullptr;
}

std::vector<std::string> Bundle::names(bool ofTextures) const {
    std::vector<std::string> result;
    for (const auto& entry : entries_) {
        if (entry->isTexture == ofTextures) result.push_back(entry->name);
    }
    return result;
}

std::vector<std::string> Bundle::modelNames() const {
    return names(false);
}

std::vector<std::string> Bundle::textureNames() const {
    return names(true);
}

void BundleLoad::advance() {
    constexpr std::size_t kSteps = 5;
    if (done()) return;
    try {
        // The bundle itself is read in the first call, which then goes on to build the first
        // share.
        if (!bundle_) bundle_ = sharedNamed<Bundle>(name_);
        // A share is a fifth of the entries, rounded down, plus one: 12 entries are done in four
        // calls of 3. The added one keeps a list of fewer than five moving. Textures count towards
        // the share although they are skipped.
        const auto& entries = bundle_->entries_;
        // Textures are painted on first use: a skin takes a megabyte, and most are never worn.
        for (const std::size_t end = std::min(entries.size(), built_ + entries.size() / kSteps + 1); built_ < end;
             ++built_) {
            if (!entries[built_]->isTexture) bundle_->model(entries[built_]->name);
        }
        // An empty bundle is complete at once, which also avoids dividing by zero.
        progress_ = built_ == entries.size() ? 1 : static_cast<float>(built_) / static_cast<float>(entries.size());
    } catch (const DataError& failure) {
        // The error makes done() true while progress_ stays below 1, so bundle() remains null and
        // later calls return at once.
        error_ = failure.what();
    }
}

}  // namespace hw
