/*
 * Resolves the references in JSON data to objects, components and shared data records, and reports
 * problems with their place. Each Step pushes a key for as long as it lives, and fail joins those
 * keys into a path. A strict loader throws DataError, while a lenient one yields empty results.
 * asset reads each file with a strict loader of its own, so an error carries the place inside the
 * file as well as the place that asked for it.
 */
#include "platform/scene/loader.hpp"

#include <typeindex>

#include "platform/base/data_files.hpp"
#include "platform/scene/guard.hpp"
#include "platform/scene/link_finder.hpp"
#include "platform/scene/world.hpp"

namespace hw {
namespace {

struct LoadedAssets : System {
    // The type is part of the key, so one name read as two types gives two records.
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> records;
};

}  // namespace

Loader::Loader(std::function<std::string()> place, Object* self, const LinkFinder* links)
    : place_(std::move(place)), self_(self), links_(links) {}

Loader::Step::Step(Loader& loader, std::string_view key) : loader_(loader) {
    loader.keys_.push_back({key, -1});
}
Loader::Step::Step(Loader& loader, int index) : loader_(loader) {
    loader.keys_.push_back({{}, index});
}
Loader::Step::~Step() {
    loader_.keys_.pop_back();
}

void Loader::fail(std::string_view problem) const {
    if (!isStrict()) return;
    std::string path;
    for (const Key& key : keys_) {
        // The keys items, 2 and icon give items[2].icon.
        path +=
            key.index >= 0 ? fmt::format("[{}]", key.index) : fmt::format("{}{}", path.empty() ? "" : ".", key.name);
    }
    throw DataError(fmt::format("{}: {}{}{}", place_(), path, path.empty() ? "" : ": ", problem));
}

bool Loader::expect(bool holds, std::string_view what, const Json& found) const {
    if (!holds && isStrict()) fail(fmt::format("expected {}, found {:.60}", what, found.dump()));
    return holds;
}

Ref<Object> Loader::object(const Json& link) const {
    if (!isStrict() || link.isNull()) return {};
    const std::string& text = link.asString();
    expect(!text.empty(), "a link", link);
    // The loader is strict here, so a failed check throws, and links_ is set whenever follow is
    // reached below.
    expect(links_ || text.starts_with('@'), "a link to a template (\"@name\")", link);
    try {
        return text.starts_with('@') ? loadTemplate(text.substr(1)) : Ref<Object>(links_->follow(*self_, text));
    } catch (const DataError& error) {
        fail(fmt::format("link \"{}\": {}", text, error.what()));
        return {};
    }
}

ComponentMatch Loader::component(const Json& link, const ComponentQuery& query, const std::type_info& type) const {
    const Ref<Object> target = object(link);
    if (!target) return {};
    const ComponentMatch match = target->findComponent(query);
    if (!match.address) fail(fmt::format("\"{}\" has no {}", target->path(), readableName(type)));
    return match;
}

Json Loader::childLinks(const Json& link) const {
    const std::size_t star = link.asString().find('*');
    const std::string prefix = link.asString().substr(0, star);
    const std::string rest = link.asString().substr(star + 1);
    Json links = Json::array();
    // An empty prefix, from a link that begins with the star, means the object itself; object
    // would reject empty text.
    if (const Ref<Object> parent = object(prefix.empty() ? "." : prefix)) {
        for (int i = 0; i < parent->childCount(); ++i) {
            const Json child = fmt::format("{}[{}]{}", prefix, i, rest);
            // With two children under Slots, the links become Slots/[0] and Slots/[1]; a further
            // star in the rest is expanded by recursion.
            const Json found = rest.find('*') == std::string::npos ? Json::array({child}) : childLinks(child);
            for (const Json& each : found.items()) links.push(each);
        }
    }
    return links;
}

std::shared_ptr<void> Loader::asset(const Json& name, const std::type_info& type, std::shared_ptr<void> (*make)(),
                                    void (*fill)(void*, const Json&, Loader&)) const {
    if (!isStrict() || name.isNull()) return nullptr;
    const std::string& text = name.asString();
    expect(!text.empty(), "the name of a data file", name);
    auto& records = world().system<LoadedAssets>().records;
    const auto [entry, isNew] = records.try_emplace({type, text});
    if (!isNew) return entry->second;

    // The record is in the map before fill runs, so data that refers back to itself finds it
    // instead of loading forever. Map iterators stay valid while nested assets are added.
    entry->second = make();
    try {
        // waves:boss means the key boss in data/waves.json; without a colon the whole file is the
        // record.
        const std::size_t colon = text.find(':');
        const std::string file = text.substr(0, colon);
        Loader inner([&file] { return fmt::format("data/{}.json", file); });
        const Json* source = &DataFiles::read(file);
        if (colon != std::string::npos) {
            inner.keys_.push_back({std::string_view(text).substr(colon + 1), -1});
            source = source->find(inner.keys_.back().name);
            if (!source) inner.fail("no such key");
        }
        fill(entry->second.get(), *source, inner);
        return entry->second;
    } catch (const DataError& error) {
        // A failed record must not stay, or the next request would get it half filled.
        records.erase(entry);
        fail(error.what());
        return nullptr;
    }
}

Tracked* Relinker::copyOf(Lifetime target) const {
    // The cell is the key, so a copy is found without touching the target itself.
    const auto found = target.lasts() ? copies_.find(target.cell) : copies_.end();
    return found == copies_.end() ? nullptr : found->second;
}

}  // namespace hw
