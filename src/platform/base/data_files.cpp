/*
 * Locates the data folder once per process, then serves the JSON files under it by name. A read
 * looks first among the parsed trees, then among the texts supplied from memory, and last on disk.
 * One mutex guards both maps; the public functions take it, and the helpers that run under it must
 * not, since it is not recursive.
 */
#include "platform/base/data_files.hpp"

#include <filesystem>
#include <fstream>
#include <mutex>

namespace hw::DataFiles {
namespace {

namespace fs = std::filesystem;

struct Cache {
    std::mutex mutex;
    // A map keeps its nodes in place, so a reference handed out by `read` survives the reading of
    // other files.
    std::map<std::string, Json, std::less<>> parsed;
    std::map<std::string, std::string, std::less<>> provided;
};

Cache& cache() {
    static Cache instance;
    return instance;
}

fs::path findRoot() {
    if (const char* chosen = std::getenv("HEARTHWALL_DATA")) return chosen;
    std::error_code ignored;
    // Climbs from the running program: /a/build/game tries /a/build/data, then /a/data. An
    // unreadable link gives an empty path, which skips the loop.
    for (fs::path folder = fs::read_symlink("/proc/self/exe", ignored).parent_path(); folder.has_relative_path();
         folder = folder.parent_path()) {
        if (fs::is_directory(folder / "data", ignored)) return folder / "data";
    }
    return "data";
}

const fs::path& root() {
    static const fs::path found = findRoot();
    return found;
}

// Reads the cache without locking, so the caller must hold the mutex.
std::string textOf(std::string_view name) {
    if (const auto found = cache().provided.find(name); found != cache().provided.end()) return found->second;
    std::ifstream file(path(name) + ".json", std::ios::binary);
    if (!file) throw DataError(fmt::format("data/{}.json: no such file", name));
    return {std::istreambuf_iterator<char>(file), {}};
}

/// A key given twice would silently lose one of its values.
void rejectRepeatedKeys(const Json& value) {
    std::set<std::string_view> keys;
    for (const auto& [key, member] : value.members()) {
        if (!keys.insert(key).second) throw JsonError(fmt::format("the key \"{}\" is given twice", key));
        rejectRepeatedKeys(member);
    }
    for (const Json& item : value.items()) rejectRepeatedKeys(item);
}

}  // namespace

std::string path(std::string_view relative) {
    return root() / relative;
}

bool exists(std::string_view name) {
    const std::scoped_lock lock(cache().mutex);
    return cache().parsed.contains(name) || cache().provided.contains(name) || fs::exists(path(name) + ".json");
}

// The reference holds until `provide` replaces this name or `forgetProvided` drops it. A file that
// fails to parse is not kept, so the next read tries it again.
const Json& read(std::string_view name) {
    const std::scoped_lock lock(cache().mutex);
    if (const auto found = cache().parsed.find(name); found != cache().parsed.end()) return found->second;
    try {
        Json parsed = Json::parse(textOf(name));
        rejectRepeatedKeys(parsed);
        return cache().parsed.emplace(name, std::move(parsed)).first->second;
    } catch (const JsonError& error) {
        throw DataError(fmt::format("data/{}.json: {}", name, error.what()));
    }
}

std::vector<std::string> list(std::string_view folder, std::string_view ending) {
    std::vector<std::string> names;
    std::error_code absent;
    // A missing folder gives the end iterator and so an empty list. Only the disk is searched, not
    // the provided texts.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root() / folder, absent)) {
        if (entry.path().extension() == ending)
            names.push_back(entry.path().lexically_relative(root()).replace_extension());
    }
    std::ranges::sort(names);
    return names;
}

void provide(std::string name, std::string text) {
    const std::scoped_lock lock(cache().mutex);
    // Without this, `read` would go on returning the tree of the earlier text.
    cache().parsed.erase(name);
    cache().provided[std::move(name)] = std::move(text);
}

void forgetProvided() {
    const std::scoped_lock lock(cache().mutex);
    // The names are needed to drop their trees, so this comes before the clearing.
    for (const auto& [name, text] : cache().provided) cache().parsed.erase(name);
    cache().provided.clear();
}

}  // namespace hw::DataFiles
